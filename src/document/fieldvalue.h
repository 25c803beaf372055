#pragma once

#include "text/piecedtext.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <vector>

namespace terevin {

class Catalog;

// One piece of a memo's pieced text as a writer wrote it into a file, and the lengths of its
// lines, which the writer holds to the file's limit. The piece is kept with its bytes: a text
// never changes a piece in place, so while a memo's text holds this very piece (the same
// characters, shared), the bytes are still those of its characters.
struct WrittenPiece {
    enum class Form : quint8 {
        Own,         // bytes are the piece's UTF-8 with CR LF line ends, as the file holds it
        InText,      // bytes are the UTF-8 of the text a file gave ("\n" between lines), the
                     // piece's from `from` on, `size` of them
        NotMeasured, // as InText, where they lie not known yet: such pieces follow each other
    };
    QString piece;
    QByteArray bytes;
    Form form = Form::Own;
    qsizetype from = 0;
    qsizetype size = 0;
    bool hasLineBreak = false;
    qsizetype firstLineBytes = 0;    // before the first line break; all of them without one
    qsizetype lastLineBytes = 0;     // after the last line break
    qsizetype longestInnerBytes = 0; // of the lines between two of its breaks
};
using WrittenPieces = QList<WrittenPiece>;

// The value of one field. A memo's text may be held three ways, so that a long one is never
// converted only to be passed on: as the UTF-8 a file gave it (decoded when first read as text),
// in the pieces its editor keeps up to date, or as a text. Whichever way holds it, the UTF-8 is
// kept as long as it is that text's, so that a memo nobody changed is written as it was read.
struct FieldValue {
    enum class Held : quint8 {
        Text,   // text is the value (for every field but a memo, always)
        Utf8,   // utf8 is the value, not decoded yet
        Pieces, // pieces are the value
    };
    QString text;
    QByteArray utf8;       // a memo's text as UTF-8 with "\n" between lines, when known
    PiecedText pieces;     // a memo's text as its editor holds it
    WrittenPieces written; // of a memo held in pieces: what the last writing made of its pieces
    Held held = Held::Text;
    QList<bool> checks; // check group items; a check box uses item 0
    int selected = -1;  // radio group

    // Texts compare by their characters, whichever way each is held.
    bool operator==(const FieldValue& other) const;
};

// Every field's value at one moment. Copying a value shares its texts, so a snapshot is taken in
// a moment however long the memos are, and can be written out on another thread.
struct DocumentSnapshot {
    const Catalog* catalog = nullptr;
    std::vector<FieldValue> values; // in sweep order
    std::vector<quint64> revisions; // of each value, to tell the Document what belongs to which
};

} // namespace terevin
