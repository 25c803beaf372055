#include "hints/hintstore.h"

#include "text/linereader.h"

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

// The decimal number at the start of a line (after blanks); the rest of the line is ignored.
bool leadingNumber(const QString& line, qint64* number)
{
    qsizetype pos = 0;
    while (pos < line.size() && line.at(pos).isSpace())
        ++pos;
    bool negative = false;
    if (pos < line.size() && (line.at(pos) == u'-' || line.at(pos) == u'+'))
        negative = line.at(pos++) == u'-';
    const qsizetype start = pos;
    qint64 value = 0;
    while (pos < line.size() && line.at(pos) >= u'0' && line.at(pos) <= u'9') {
        value = std::min<qint64>(value * 10 + (line.at(pos).unicode() - u'0'), 1'000'000'000);
        ++pos;
    }
    if (pos == start)
        return false;
    *number = negative ? -value : value;
    return true;
}

} // namespace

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
            qint64 number = 0;
            if (!leadingNumber(numberLine, &number)) {
                report(in.lineNumber(), Problem::Kind::NotANumber);
                skippingBlock = true;
            } else if (number < 1 || number > MaxNumber) {
                report(in.lineNumber(), Problem::Kind::NumberOutOfRange);
                skippingBlock = true;
            } else {
                current = static_cast<int>(number);
                store.WIERSZ[current].clear(); // a later block replaces an earlier one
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
        QStringList& lines = store.WIERSZ[current];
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
