#pragma once

#include <QString>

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
enum class Tab : quint8 { Card = 0, Protocol = 1, Statistical = 2, Circumstances = 3, Causes = 4 };
inline constexpr int TabCount = 5;

// The caption of each tab.
inline QString tabCaption(Tab tab)
{
    constexpr const char16_t* Captions[TabCount] = {
        u"Karta wypadku",        u"Protokół wypadku",  u"Statystyczna karta wypadku",
        u"Okoliczności wypadku", u"Przyczyny wypadku",
    };
    return QString::fromUtf16(Captions[static_cast<int>(tab)]);
}

} // namespace terevin
