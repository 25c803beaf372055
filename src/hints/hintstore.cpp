/*
 * Reads a whole hint file into memory and indexes it by hint number, without decoding the hints
 * themselves. read() records for each number where its block begins and ends in m_bytes; lines()
 * later decodes just that range. A block opens with a line that is exactly "hint", then its
 * number, then its text up to the next such line. Bad input never stops the reading: the part
 * concerned is skipped and noted as a Problem, which describe() puts into Polish for the user.
 */
#include "hints/hintstore.h"

#include "text/integers.h"
#include "text/linereader.h"

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

constexpr qint64 ChunkSize = 64 * 1024;

// The device's bytes up to the limit; a chunk that would go past it is not taken.
QByteArray readBounded(QIODevice& device, qint64 maxBytes)
{
    QByteArray bytes;
    if (!device.isSequential()) // room for the last read too, which finds the end
        bytes.reserve(qMin(qMax<qint64>(0, device.size() - device.pos()), maxBytes) + ChunkSize);
    for (;;) {
        const qsizetype at = bytes.size();
        bytes.resize(at + ChunkSize);
        const qint64 got = device.read(bytes.data() + at, ChunkSize);
        // Cuts off the part of the chunk that was not filled; an error, reported as a negative
        // count, adds nothing and ends the loop like the end of the data.
        bytes.resize(at + qMax<qint64>(0, got));
        if (got <= 0)
            break;
        // The whole chunk goes, not just the excess: with a limit of 100 KiB and full chunks, the
        // second makes 128 KiB, so 64 KiB are kept. Exactly maxBytes is still accepted.
        if (bytes.size() > maxBytes) {
            bytes.resize(at);
            break;
        }
    }
    bytes.squeeze();
    return bytes;
}

} // namespace

HintStore HintStore::read(QIODevice& device, QList<Problem>* problems)
{
    HintStore store;
    store.m_bytes = readBounded(device, MaxFileBytes);
    // The reader starts after the byte order mark and counts from there, so bom is added to each
    // offset to get a position in m_bytes.
    const qsizetype bom = store.m_bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    LineReader in(QByteArrayView(store.m_bytes).sliced(bom), MaxLineBytes);
    const auto report = [&](int line, Problem::Kind kind) {
        if (problems)
            problems->append({line, kind});
    };

    // The hint that lines are being added to: none before the first block and after a block
    // whose number was unusable (its lines are skipped); reportedOverflow keeps the report of
    // a too long hint to one line.
    Block* current = nullptr;
    bool skippingBlock = false;
    bool reportedOverflow = false;
    bool reportedStray = false;
    while (!in.atEnd()) {
        const QByteArrayView line = in.nextBytes();
        if (in.lastLineTooLong()) {
            report(in.lineNumber(), Problem::Kind::LineTooLong);
            // The line is not counted, but it stays inside the block's range when an accepted line
            // follows; lines() drops it again by the same limit.
            continue;
        }
        if (line == "hint") {
            current = nullptr;
            skippingBlock = false;
            reportedOverflow = false;
            QString numberLine;
            // Blank lines between "hint" and its number are passed over.
            while (!in.atEnd()) {
                numberLine = in.next();
                if (!numberLine.trimmed().isEmpty())
                    break;
            }
            // The number on the line; the rest of the line is ignored.
            const auto number = leadingInteger(numberLine, Blanks::Whitespace);
            if (!number) {
                report(in.lineNumber(), Problem::Kind::NotANumber);
                // Marks the text that follows as belonging to a rejected block, so it is not also
                // reported as text before the first hint.
                skippingBlock = true;
            } else if (number->value < 1 || number->value > MaxNumber) {
                report(in.lineNumber(), Problem::Kind::NumberOutOfRange);
                skippingBlock = true;
            } else {
                current = &store.m_blocks[static_cast<size_t>(number->value)];
                // Looks at defined before the block is overwritten below, so a number that occurs
                // twice is counted once.
                store.m_count += current->defined ? 0 : 1;
                // A later block replaces an earlier one.
                const qsizetype begin = bom + in.offset();
                *current = {begin, begin, 0, true};
            }
            continue;
        }
        if (!current) {
            if (!skippingBlock && !reportedStray) {
                report(in.lineNumber(), Problem::Kind::TextBeforeFirstHint);
                reportedStray = true;
            }
            continue;
        }
        if (current->lines >= MaxLines) {
            if (!reportedOverflow)
                report(in.lineNumber(), Problem::Kind::TooManyLines);
            reportedOverflow = true;
            continue;
        }
        ++current->lines;
        // The end moves only with accepted lines, so whatever is past MaxLines stays out of the
        // range.
        current->end = bom + in.offset();
    }
    return store;
}

QStringList HintStore::lines(int number) const
{
    if (!contains(number))
        return {};
    const Block& b = block(number);
    // Reads through a view of m_bytes, so the text is not copied until each line is decoded.
    LineReader in(QByteArrayView(m_bytes).sliced(b.begin, b.end - b.begin), MaxLineBytes);
    QStringList lines;
    lines.reserve(b.lines);
    while (!in.atEnd()) {
        QString line = in.next();
        if (!in.lastLineTooLong())
            lines << std::move(line);
    }
    return lines;
}

QString HintStore::describe(const QList<Problem>& problems)
{
    QStringList out;
    // One line of text for each problem, in the order read() met them; no problems give an empty
    // string.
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
