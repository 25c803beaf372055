#pragma once

#include <QList>
#include <QString>

namespace terevin {
class Document;
} // namespace terevin

namespace terevin::aids {

class SpellChecker;

// The fields whose spelling is checked, in the order of the field sweep: the memos, and the
// single-line edits long enough for a sentence (those that fill their line or are made long), but
// not the description edit of a code, which holds the code list's own wording.
QList<int> spellCheckedFields(const Document& document);

// One misspelt word of a field: where it first stands in the field's text, and how often.
struct Misspelling {
    int field = -1;
    QString word;
    qsizetype start = 0;
    int count = 0;
    bool operator==(const Misspelling&) const = default;
};

// Every misspelt word of the checked fields, once per field, fields in on-screen order of the
// five tabs and words in the order they first stand in their field.
QList<Misspelling> misspellings(const Document& document, SpellChecker& checker);

} // namespace terevin::aids
