/*
 * Filters a code list down to the lines that fit a typed query. The constructor sorts the hint's
 * lines into code, heading and other text once and keeps a folded form of each; search folds the
 * query the same way, cuts it into words and compares them with the stored forms. Both sides must
 * pass through foldForSearch, or a capital or diacritic on one side would stop a match. A search
 * changes nothing stored.
 */
#include "hints/codesearch.h"

#include "hints/codeline.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

// The words of a folded query, split at any white space.
QStringList wordsOf(const QString& folded)
{
    QStringList words;
    qsizetype start = -1;
    // The loop runs one step past the end, which counts as a blank and closes the last word. For "
    // ab c" the words are cut at i = 3 and i = 5. A query of blanks gives no words.
    for (qsizetype i = 0; i <= folded.size(); ++i) {
        const bool blank = i == folded.size() || folded.at(i).isSpace();
        if (blank && start >= 0) {
            words << folded.sliced(start, i - start);
            start = -1;
        } else if (!blank && start < 0) {
            start = i;
        }
    }
    return words;
}

} // namespace

QString foldForSearch(QStringView text)
{
    QString folded;
    folded.reserve(text.size());
    for (QChar c : text) {
        // Lowering comes first, so that the cases below need only the small letters.
        c = c.toLower();
        switch (c.unicode()) {
        case u'ą':
            c = u'a';
            break;
        case u'ć':
            c = u'c';
            break;
        case u'ę':
            c = u'e';
            break;
        case u'ł':
            c = u'l';
            break;
        case u'ń':
            c = u'n';
            break;
        case u'ó':
            c = u'o';
            break;
        case u'ś':
            c = u's';
            break;
        case u'ź':
        case u'ż':
            c = u'z';
            break;
        default:
            break;
        }
        folded.append(c);
    }
    return folded;
}

CodeSearch::CodeSearch(const QStringList& hintLines)
{
    m_lines.reserve(static_cast<size_t>(hintLines.size()));
    // The explanations end at the empty line above the list: what stands between that line and
    // the first code line is the heading of the first group.
    qsizetype listStart = hintLines.size();
    for (qsizetype i = 0; i < hintLines.size(); ++i) {
        if (parseCodeLine(hintLines.at(i))) {
            listStart = i;
            while (listStart > 0 && !hintLines.at(listStart - 1).isEmpty())
                --listStart;
            if (listStart == 0)
                listStart = i; // no empty line above it: all explanations
            break;
        }
    }
    for (qsizetype i = 0; i < hintLines.size(); ++i) {
        const QString& text = hintLines.at(i);
        Line line{text, foldForSearch(text), QString(), Kind::Text};
        if (const auto code = parseCodeLine(text)) {
            line.code = code->code;
            line.kind = Kind::Code;
        } else if (i >= listStart && !text.isEmpty() && text.at(0).isLetter()) {
            line.kind = Kind::Heading;
        }
        m_lines.push_back(std::move(line));
    }
}

CodeSearch::Shown CodeSearch::shown(int line) const
{
    const Line& l = m_lines[static_cast<size_t>(line)];
    return {line, l.kind, l.text, l.code};
}

CodeSearch::Result CodeSearch::search(QStringView query) const
{
    Result result;
    const QStringList words = wordsOf(foldForSearch(query));
    // The size is taken before the line is appended, so it is the index that line is about to get.
    const auto show = [&](int line) {
        if (result.firstMatch < 0 && m_lines[static_cast<size_t>(line)].kind == Kind::Code)
            result.firstMatch = static_cast<int>(result.lines.size());
        result.lines << shown(line);
    };
    if (words.isEmpty()) {
        for (int i = 0; i < lineCount(); ++i)
            show(i);
        return result;
    }

    // The heading lines of the current group, [headingStart, headingEnd), shown once, above
    // the group's first match; a blank line between two heading lines does not split them.
    int headingStart = -1;
    int headingEnd = -1;
    bool inHeading = false;
    bool headingShown = false;
    for (int i = 0; i < lineCount(); ++i) {
        const Line& line = m_lines[static_cast<size_t>(i)];
        if (line.kind == Kind::Heading) {
            if (!inHeading) {
                headingStart = i;
                headingShown = false;
                inHeading = true;
            }
            headingEnd = i + 1;
            continue;
        }
        // A text line leaves inHeading as it is; only a code line ends a run of heading lines.
        if (line.kind == Kind::Text)
            continue;
        inHeading = false;
        // Each word may lie anywhere in the line, the code included, and need not be a whole word
        // there.
        const bool matches =
            std::all_of(words.begin(), words.end(), [&](const QString& word) { return line.folded.contains(word); });
        if (!matches)
            continue;
        // Headings wait until a line of their group matches, so a group without matches leaves no
        // heading behind.
        if (headingStart >= 0 && !headingShown) {
            for (int h = headingStart; h < headingEnd; ++h) {
                if (m_lines[static_cast<size_t>(h)].kind == Kind::Heading)
                    show(h);
            }
            headingShown = true;
        }
        show(i);
    }
    return result;
}

} // namespace terevin
