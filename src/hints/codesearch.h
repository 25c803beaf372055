#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace terevin {

// A text made comparable for searching: lower case, and the nine Polish letters with diacritics
// (ą ć ę ł ń ó ś ź ż and their capitals) as their plain letters, so "zlam" finds "Złamania".
QString foldForSearch(QStringView text);

// The search in one code list, the lines of a code field's hint. The lines are folded once,
// when the search is made for a list, so that a keystroke only compares.
//
// The hint's lines are of three kinds: code lines (a code, " - ", a wording), group headings
// (lines beginning with a letter among the code lines, and those between the empty line that
// ends the explanations and the first code line) and the other lines (the explanations above
// the list, blank lines). A query of words keeps the code lines that contain all of its
// words, in any order, without regard to case and diacritics, each group's heading above its
// first kept line; the explanations are not matches. An empty query shows the whole list.
class CodeSearch {
public:
    enum class Kind : quint8 { Text, Heading, Code };

    // One line of what the panel shows.
    struct Shown {
        int line = -1; // index in the hint's lines
        Kind kind = Kind::Text;
        QString text; // the line as the hint has it
        QString code; // a code line's code exactly as the field holds it (" 1", "00.01"); else empty
        bool operator==(const Shown&) const = default;
    };

    struct Result {
        QList<Shown> lines;
        int firstMatch = -1; // index in lines of the first code line; -1 when there is none
    };

    CodeSearch() = default;
    explicit CodeSearch(const QStringList& hintLines);

    int lineCount() const { return static_cast<int>(m_lines.size()); }
    // What the panel shows for the query as the user has typed it so far.
    Result search(QStringView query) const;

private:
    struct Line {
        QString text;
        QString folded;
        QString code;
        Kind kind = Kind::Text;
    };
    Shown shown(int line) const;

    std::vector<Line> m_lines;
};

} // namespace terevin
