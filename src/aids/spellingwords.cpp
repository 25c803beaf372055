#include "aids/spellingwords.h"

namespace terevin::aids {

namespace {

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c.isMark();
}

// Characters that join two word characters into one token: within a word (a hyphen, an
// apostrophe) or within something that is not a word (an address, an abbreviation with dots).
bool isJoiner(QChar c)
{
    switch (c.unicode()) {
    case u'-':
    case u'\'':
    case u'\u2019': // the typographic apostrophe
    case u'.':
    case u'/':
    case u'_':
    case u'@':
        return true;
    default:
        return false;
    }
}

bool joinsOnlyWords(QChar c)
{
    return c == u'-' || c == u'\'' || c == u'\u2019';
}

// Whether the token from start to end, a run of word characters and joiners, is a word the
// dictionary should judge.
bool isJudged(QStringView token)
{
    int letters = 0;
    bool anySmall = false;
    bool previousSmall = false;
    for (QChar c : token) {
        if (c.isDigit() || (isJoiner(c) && !joinsOnlyWords(c)))
            return false;
        if (c.isLetter() && c.script() != QChar::Script_Latin)
            return false;
        if (c.isLetter())
            ++letters;
        if (c.isUpper() && previousSmall)
            return false; // "McDonald"; "Bielsko-Biała" has its hyphen between
        previousSmall = c.isLower();
        anySmall = anySmall || previousSmall;
    }
    return letters >= 2 && anySmall; // neither a single letter nor capitals only
}

} // namespace

QList<TextWord> wordsToCheck(QStringView text)
{
    QList<TextWord> words;
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
        if (!isWordCharacter(text[i])) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < size) {
            if (isWordCharacter(text[i]))
                ++i;
            else if (isJoiner(text[i]) && i + 1 < size && isWordCharacter(text[i + 1]))
                i += 2;
            else
                break;
        }
        const QStringView token = text.sliced(start, i - start);
        if (isJudged(token))
            words.append({start, i - start, i < size && text[i] == u'.'});
    }
    return words;
}

} // namespace terevin::aids
