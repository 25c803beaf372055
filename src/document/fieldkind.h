#pragma once

#include <QtGlobal>

namespace terevin {

// The seven kinds of document field. The kind decides what the value is, how the
// document file writes it and what "empty" means.
enum class FieldKind : quint8 {
    Edit,       // one line of text
    Memo,       // text of hard lines
    Combo,      // a text, typed or one of the items
    DateEdit,   // "dd.mm.yyyy" or the blank pattern
    CheckGroup, // one bool per item
    RadioGroup, // index of the selected item, -1 for none
    CheckBox,   // one bool
};

// The five tabs, in the order of the main page control (the index is the page index).
enum class Tab : quint8 {
    Card = 0,          // "Karta wypadku"
    Protocol = 1,      // "Protokół wypadku"
    Statistical = 2,   // "Statystyczna karta wypadku"
    Circumstances = 3, // "Okoliczności wypadku"
    Causes = 4,        // "Przyczyny wypadku"
};
inline constexpr int TabCount = 5;

} // namespace terevin
