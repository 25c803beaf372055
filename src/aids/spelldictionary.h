#pragma once

#include <QString>
#include <QStringList>

namespace terevin::aids {

// The dictionary of one language. Hunspell gives it from a plugin of its own, loaded when the
// dictionary is first needed, so that the editor neither links nor loads Hunspell at start-up.
class SpellDictionary {
public:
    virtual ~SpellDictionary() = default;
    // Whether the dictionary knows the word as written (a capital at the start of a sentence
    // included). A word that the dictionary's alphabet cannot write is not judged: it counts as known.
    virtual bool knows(const QString& word) = 0;
    // The dictionary's proposals for a word it does not know, the likeliest first.
    virtual QStringList suggestions(const QString& word) = 0;
};

// What the plugin exports: the dictionary of the affix and word files given, or nullptr when
// they cannot be read. The caller owns the dictionary.
using OpenDictionary = SpellDictionary* (*)(const QString& affixFile, const QString& wordFile);
inline constexpr char OpenDictionarySymbol[] = "terevin_open_dictionary";

} // namespace terevin::aids
