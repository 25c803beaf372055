#pragma once

namespace terevin {

// Makes the fields known to assistive technology as the program names them: a combo by its
// caption, with the item it shows as its value (Qt names a combo on Linux by that item), and the
// words of a sentence on a page as text. Installed once, by the first field that needs it.
void installFieldAccessibility();

} // namespace terevin
