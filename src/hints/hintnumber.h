#pragma once

#include <QStringView>

namespace terevin {

// The hint number of a control: the 7th, 8th and 9th characters of its name read as a
// decimal number (fewer when the name is shorter), 0 when they are not one. So "object211"
// gives 211, a worksheet field "o005" gives 0 and the caption "Label184" gives 84. The seven
// rows of item 27 (27, 30–35) share hint 27; Object044, object470 and object471 share 471.
int hintNumberOf(QStringView controlName);

} // namespace terevin
