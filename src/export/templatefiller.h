#pragma once

#include "document/document.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace terevin {

// Fills an HTML template from the document. A placeholder is "$" and four characters: a
// selector digit and the three digits of an "object" field. $0NNN gives the field's whole
// text, $dNNN (d = 1…9) its d-th byte from the end (a date edit gives its whole text), and a
// few whole codes are special: the marks ("black"/"white"), the strikes ("<s>"/"</s>"), the
// composed address 0224 and the registered-letter place 0815. Every text taken from a field
// is HTML-escaped; what the filler itself produces is not. Every output line ends in CR LF.
class TemplateFiller {
public:
    struct Result {
        bool ok = false;
        QByteArray output;
        int line = 0; // the template line at which filling failed, counted from 1
        QString reason;
    };

    explicit TemplateFiller(const Document& document)
        : m_document(document)
    {}

    Result fill(const QByteArray& templateBytes);

    static QByteArray htmlEscaped(const QByteArray& text);

private:
    bool resolveLine(QByteArray& line, QString* reason) const;
    // The text a placeholder code gives, or false when the code names no field.
    bool substitute(const QByteArray& code, QByteArray* text) const;
    std::optional<QByteArray> special(const QByteArray& code) const;
    QByteArray fieldText(int index) const;
    QByteArray escapedText(QStringView name) const;

    const Document& m_document;
    QList<QByteArray> LINIA; // the template's lines, filled in place; any number of them
};

} // namespace terevin
