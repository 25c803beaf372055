#pragma once

namespace terevin {

// Makes the pages known to assistive technology as the program names them: a combo by its
// caption, with the item it shows as its value (Qt names a combo on Linux by that item), and the
// words of a sentence as text. Installed once, by the first page made.
void installPageAccessibility();

} // namespace terevin
