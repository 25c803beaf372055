#include "hints/hintstore.h"

#include "text/integers.h"
#include "text/linereader.h"

using namespace Qt::StringLiterals;

namespace terevin {

HintStore HintStore::read(QIODevice& device, QList<Problem>* problems)
{
    HintStore store;
    LineReader in(device, {MaxLineBytes, MaxFileBytes});
    const auto report = [&](int line, Problem::Kind kind) {
        if (problems)
            problems->append({line, kind});
    };

    // The hint that lines are being added to: 0 before the first block and after a block
    // whose number was unusable (its lines are skipped); reportedOverflow keeps the report of
    // a too long hint to one line.
    int current = 0;
    bool skippingBlock = false;
    bool reportedOverflow = false;
    bool reportedStray = false;
    while (!in.atEnd()) {
        const QString line = in.next();
        if (in.lastLineTooLong()) {
            report(in.lineNumber(), Problem::Kind::LineTooLong);
            continue;
        }
        if (line == u"hint") {
            current = 0;
            skippingBlock = false;
            reportedOverflow = false;
            QString numberLine;
            while (!in.atEnd()) {
                numberLine = in.next();
                if (!numberLine.trimmed().isEmpty())
                    break;
            }
            // The number on the line; the rest of the line is ignored.
            const auto number = leadingInteger(numberLine, Blanks::Whitespace);
            if (!number) {
                report(in.lineNumber(), Problem::Kind::NotANumber);
                skippingBlock = true;
            } else if (number->value < 1 || number->value > MaxNumber) {
                report(in.lineNumber(), Problem::Kind::NumberOutOfRange);
                skippingBlock = true;
            } else {
                current = number->value;
                store.m_hints[current].clear(); // a later block replaces an earlier one
            }
            continue;
        }
        if (current == 0) {
            if (!skippingBlock && !reportedStray) {
                report(in.lineNumber(), Problem::Kind::TextBeforeFirstHint);
                reportedStray = true;
            }
            continue;
        }
        QStringList& lines = store.m_hints[current];
        if (lines.size() >= MaxLines) {
            if (!reportedOverflow)
                report(in.lineNumber(), Problem::Kind::TooManyLines);
            reportedOverflow = true;
            continue;
        }
        lines << line;
    }
    return store;
}

QString HintStore::describe(const QList<Problem>& problems)
{
    QStringList out;
    for (const Problem& p : problems) {
        switch (p.kind) {
        case Problem::Kind::TextBeforeFirstHint:
            out << u"wiersz %1: tekst przed pierwszym wierszem \"hint\" pominięto"_s.arg(p.line);
            break;
        case Problem::Kind::NotANumber:
            out << u"wiersz %1: brak numeru podpowiedzi, podpowiedź pominięto"_s.arg(p.line);
            break;
        case Problem::Kind::NumberOutOfRange:
            out << u"wiersz %1: numer podpowiedzi spoza zakresu 1–1000, podpowiedź pominięto"_s.arg(p.line);
            break;
        case Problem::Kind::TooManyLines:
            out << u"wiersz %1: podpowiedź dłuższa niż 1000 wierszy, dalsze wiersze pominięto"_s.arg(p.line);
            break;
        case Problem::Kind::LineTooLong:
            out << u"wiersz %1: wiersz dłuższy niż 64 KiB pominięto"_s.arg(p.line);
            break;
        }
    }
    return out.join(u'\n');
}

} // namespace terevin
