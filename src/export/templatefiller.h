#pragma once

#include "document/document.h"
#include "text/ioresult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <optional>

namespace terevin {

// Fills an HTML template from the document. A placeholder is "$" and four characters: a
// selector digit and the three digits of an "object" field. $0NNN gives the field's whole
// text, $dNNN (d = 1…9) its d-th byte from the end (a date edit gives its whole text), and a
// few whole codes are special: the marks ("black"/"white"), the strikes ("<s>"/"</s>"), the
// composed address 0224 and the registered-letter place 0815. Every text taken from a field
// is HTML-escaped; what the filler itself produces is not. Every output line ends in CR LF.
//
// The page is written as it is filled, so a memo of any length goes out piece by piece and is
// never held twice. A failure names the template line; what was written before it is to be
// thrown away (the export writes into a file that it does not commit then).
class TemplateFiller {
public:
    explicit TemplateFiller(const Document& document)
        : m_document(document)
    {}

    IoResult fill(QByteArrayView templateBytes, QIODevice& out) const;
    // The same into bytes; empty after a failure.
    IoResult fill(QByteArrayView templateBytes, QByteArray* output) const;

    static QByteArray htmlEscaped(QByteArrayView text);

private:
    class Writer;
    bool fillLine(QByteArrayView line, Writer& out, QString* reason) const;
    // The text a placeholder code gives, or false when the code names no field.
    bool substitute(QByteArrayView code, Writer& out) const;
    std::optional<QByteArray> special(QByteArrayView code) const;
    void writeMemo(int index, Writer& out) const;
    QByteArray escapedText(int index) const;

    const Document& m_document;
};

} // namespace terevin
