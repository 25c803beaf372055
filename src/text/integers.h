#pragma once

#include <QStringView>

#include <optional>

namespace terevin {

// What may stand before the number and is passed over.
enum class Blanks { None, Spaces, Whitespace };

struct LeadingInteger {
    int value = 0;
    bool plusSign = false;  // written with "+"
    bool wholeText = false; // nothing follows the digits
};

// An optional sign and the decimal digits 0–9 at the start of a text, after the blanks it is
// told to pass over; what follows the digits is ignored. The value saturates at ±INT_MAX, so a
// number of any length reads as the largest. Nothing when no digit follows.
std::optional<LeadingInteger> leadingInteger(QStringView text, Blanks blanks);

} // namespace terevin
