#pragma once

#include "document/document.h"
#include "text/ioresult.h"

#include <QIODevice>
#include <QString>

namespace terevin {

// The document file (.qbt): UTF-8 text of CR LF lines, one record per field in sweep order,
// the field's declared name and then the value lines of its kind.
namespace DocumentFile {

// Far above any real documentation; past them a file is not one (a device that never ends,
// a line of hundreds of megabytes) and reading it would only exhaust the memory.
constexpr qint64 MaxFileBytes = 256 * 1024 * 1024;
constexpr qint64 MaxLineBytes = 16 * 1024 * 1024;
// The longest value of a single-line field (edit, combo, date edit), in UTF-16 units as Qt
// counts a text's length: the fields take no more, the reader refuses more, and a value of so
// many characters always fits a line.
constexpr qsizetype MaxValueLength = MaxLineBytes / 3;

// What a reading found besides the values.
struct ReadNotes {
    // Lines that are not UTF-8 were read as Windows-1250 (a file of an older program): saved,
    // the documentation is written in UTF-8, so it differs from its file.
    bool windows1250 = false;
    // The reading stopped at a value longer than its field holds; the reason names the field.
    bool valueTooLong = false;
};

// What a writer made of a memo's text, for the Document to keep (keepEncoded): the UTF-8 of a
// text ("\n" between lines), or the pieces of a memo in pieces as the file holds them.
struct EncodedMemo {
    int field = -1;
    QByteArray utf8;
    WrittenPieces pieces;
};
using EncodedMemos = QList<EncodedMemo>;
// Gives the Document what a writer made of its snapshot's memos (the snapshot's revisions).
void keepEncoded(const Document& document, const std::vector<quint64>& revisions, EncodedMemos encoded);

// Writes every field's record, in one pass. Fails when the device does, and refuses what could not
// be read back (a line over MaxLineBytes, a file over MaxFileBytes) when it comes to it: what was
// written until then is not a document. A memo that holds no UTF-8 is made into it as it is written,
// a slice at a time; a memo in pieces piece by piece, taking the pieces that the last writing made
// and the text still holds as they were made. Asked for encoded, the writer gives there what it
// made, for the Document to keep: each piece of a memo in pieces, or a text's UTF-8 made whole
// (which takes the memory and the time of one copy more).
IoResult write(const DocumentSnapshot& snapshot, QIODevice& device, EncodedMemos* encoded = nullptr);
IoResult write(const Document& document, QIODevice& device);
// Reads records into the document, driven by the names it finds: a line that names no field
// is skipped, the later of two records wins, a record cut short reads empty lines. Stops at
// a radio-group line that is neither empty nor an index of the group, at a memo count that is
// not a number, at a value longer than MaxValueLength and at a limit; what was read until then
// stays in the document. Values are UTF-8, or Windows-1250 where a line is not UTF-8. A device
// with bytes of which no line names a field is refused: it is no documentation.
IoResult read(QIODevice& device, Document& document, ReadNotes* notes = nullptr);

// Replaces the file at path atomically: a failed save leaves the previous file as it was. A
// snapshot may be saved on any thread; a Document keeps the UTF-8 made of its memos.
IoResult save(const QString& path, const DocumentSnapshot& snapshot, EncodedMemos* encoded = nullptr);
IoResult save(const QString& path, const Document& document);
// Reads a regular file of at most MaxFileBytes.
IoResult load(const QString& path, Document& document, ReadNotes* notes = nullptr);

// A file with bytes of which no line names a field (a PDF, a program, a letter) is no
// documentation: opened, it would read as an empty one that the next save writes over it. False
// for an empty file, which opens as a new documentation, and for one that cannot be read, which
// the reading refuses with its reason.
bool isForeignFile(const QString& path);
// What the user is told of such a file.
QString foreignFileMessage(const QString& path);

} // namespace DocumentFile
} // namespace terevin
