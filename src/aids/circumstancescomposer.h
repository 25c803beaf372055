#pragma once

#include <QString>

#include <array>

namespace terevin {
class Document;
}

namespace terevin::aids {

// Which page each circumstance group shows when "Zatwierdź" is pressed: false = the hint page
// "Metoda podpowiedzi", true = the completion page "Metoda uzupełniania". Groups in order:
// "Otoczenie wypadku", "Poszkodowany", "Ocena rusztowania w chwili wypadku ", "Opis sytuacji wypadkowej".
using GroupPages = std::array<bool, 4>;

// The circumstances text of the worksheet, CR LF between lines, for the destination memo.
// Only the page each group shows is read; the other page's values are ignored. A radio group
// without a selection (possible from a file) gives an empty piece.
QString composeCircumstances(const Document& document, const GroupPages& completion);

} // namespace terevin::aids
