/*
 * Picks the fields of a document whose text is spell-checked and gathers their misspelt words.
 * spellCheckedFields gives the field indexes in ascending order; misspellings sorts them, runs the
 * checker over each field's text and folds a word's repeats within the field into one counted
 * entry. Nothing is kept between calls, so each one reads the document anew.
 */
#include "aids/spellingfields.h"

#include "aids/fieldrules.h"
#include "aids/spellchecker.h"
#include "document/document.h"

#include <QHash>

#include <algorithm>

namespace terevin::aids {

namespace {

bool isSentenceEdit(const FieldInfo& info)
{
    using catalog::Width;
    const Width width = info.row->size;
    return info.kind() == FieldKind::Edit && info.row->visible &&
           (width == Width::Auto || width == Width::Long || width == Width::Full);
}

} // namespace

QList<int> spellCheckedFields(const Document& document)
{
    // Marked in a pass of its own, because a partner edit may have a lower index than its combo; a
    // negative index must not reach the list.
    QList<bool> describesCode(document.fieldCount(), false);
    for (int i = 0; i < document.fieldCount(); ++i) {
        const FieldInfo& info = document.info(i);
        if (info.isCodeCombo()) {
            if (const int partner = document.catalog().objectIndex(partnerOf(info.number)); partner >= 0)
                describesCode[partner] = true;
        }
    }
    QList<int> fields;
    for (int i = 0; i < document.fieldCount(); ++i) {
        const FieldInfo& info = document.info(i);
        if (info.kind() == FieldKind::Memo || (isSentenceEdit(info) && !describesCode[i]))
            fields << i;
    }
    return fields;
}

QList<Misspelling> misspellings(const Document& document, SpellChecker& checker)
{
    QList<int> fields = spellCheckedFields(document);
    // On-screen order: by tab, then by the field's row in its tab's table.
    std::stable_sort(fields.begin(), fields.end(), [&](int a, int b) {
        const FieldInfo& x = document.info(a);
        const FieldInfo& y = document.info(b);
        return x.tab != y.tab ? x.tab < y.tab : x.row < y.row;
    });
    QList<Misspelling> found;
    for (int field : fields) {
        const QString text = document.text(field);
        // Case-sensitive, and new for each field, so a word misspelt in two fields gives two
        // entries. With 3 entries in found, a first "ktoo" gets place 3 and a second raises
        // found[3].count to 2.
        QHash<QString, qsizetype> place; // a word's place in found
        for (const TextWord& word : checker.misspellings(text)) {
            const QString written = text.sliced(word.start, word.length);
            if (const auto seen = place.constFind(written); seen != place.cend()) {
                ++found[*seen].count;
                continue;
            }
            place.insert(written, found.size());
            found.append({field, written, word.start, 1});
        }
    }
    return found;
}

} // namespace terevin::aids
