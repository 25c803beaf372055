#pragma once

#include <array>
#include <cstddef>

namespace terevin::catalog {

// The choices of the two intoxication combos (the card's object236, the protocol's object453),
// and the standard sentence each choice writes into the combo's memo. The first, empty choice
// writes nothing; the second sentence ends without a full stop, so that the alcohol value can
// follow it.
struct IntoxicationChoice {
    const char16_t* item;
    const char16_t* sentence;
};

// clang-format off
inline constexpr IntoxicationChoice IntoxicationChoices[] = {
    {u"",                                 u""},
    {u"nie stwierdzono",                  u"Nie stwierdzono."},
    {u"stan nietrzeźwości",               u"Stwierdzono stan nietrzeźwości u poszkodowanego w momencie wypadku. "
                                          u"zawartość alkoholu we krwi"},
    {u"wpływ środków odurzających",       u"Stwierdzono, że poszkodowany był pod wpływem środków odurzających w "
                                          u"momencie wypadku."},
    {u"wpływ substancji psychotropowych", u"Stwierdzono, że poszkodowany był pod wpływem środków psychotropowych w "
                                          u"momencie wypadku."},
    {u"odmowa poddania się badaniu",      u"Poszkodowany odmówił poddania się badaniu."},
};
// clang-format on

namespace detail {
// Every item and a separator after it: the last separator's place takes the terminating NUL.
consteval std::size_t intoxicationItemsLength()
{
    std::size_t length = 0;
    for (const IntoxicationChoice& choice : IntoxicationChoices) {
        for (const char16_t* c = choice.item; *c; ++c)
            ++length;
        ++length;
    }
    return length;
}
} // namespace detail

// The items as a combo row takes them: joined by '|', the empty first item a leading '|'.
inline constexpr std::array<char16_t, detail::intoxicationItemsLength()> IntoxicationItems = [] {
    std::array<char16_t, detail::intoxicationItemsLength()> items{};
    std::size_t at = 0;
    for (const IntoxicationChoice& choice : IntoxicationChoices) {
        if (&choice != IntoxicationChoices)
            items[at++] = u'|';
        for (const char16_t* c = choice.item; *c; ++c)
            items[at++] = *c;
    }
    items[at] = u'\0';
    return items;
}();

} // namespace terevin::catalog
