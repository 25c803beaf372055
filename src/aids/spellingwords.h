#pragma once

#include <QList>
#include <QStringView>

namespace terevin::aids {

// A word of a text that the dictionary is asked about: where it stands, and whether a full stop
// follows it ("ul.", "godz." and "tj." are in the dictionary with their stop).
struct TextWord {
    qsizetype start = 0;
    qsizetype length = 0;
    bool stopAfter = false;
    qsizetype end() const { return start + length; }
    bool operator==(const TextWord&) const = default;
};

// The words of a text that the dictionary can judge, in order. A word is a run of letters, Polish
// ones included, that may hold a hyphen or an apostrophe between two letters ("biało-czerwony").
// Left alone, because no dictionary knows them or because they are not mistakes: anything with a
// digit (numbers, dates, the Z-KW codes such as "01.1" or "3a", identifiers such as "object005"),
// words joined by a dot, slash, underscore or "@" (e-mail and web addresses, "m.in.", "i/lub"),
// single letters, words written in capitals only (abbreviations: "ZUS", "BHP", "Z-KW"), words with
// a capital after a small letter ("McDonald", "iPhone") and words in scripts other than Latin.
QList<TextWord> wordsToCheck(QStringView text);

} // namespace terevin::aids
