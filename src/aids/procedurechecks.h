#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace terevin {
class Document;
} // namespace terevin

namespace terevin::aids {

// Soft checks of the post-accident procedure as the forms record it: the terms of drawing up
// and approving, the justification a "nie jest" needs, the order of the procedure's dates, the
// Z-KW's date of the accident against the protocol's, and a repealed point of art. 3 ust. 3 as
// the insurance title. Like the other soft checks they only tell; fields not yet filled are
// never judged.

// The fields these checks put findings on.
QList<int> procedureCheckedFields();

// The findings of one field, in the order the checks are made; empty for a field these checks
// leave alone.
QStringList procedureFindingsOf(const Document& document, int field);

// The points of art. 3 ust. 3 that the act repealed, as the card's combo holds them.
const QStringList& repealedInsurancePoints();

// How the procedure's findings and terms name one of its dates ("data zgłoszenia wypadku");
// empty for another field.
QString procedureDateCaption(int field);

} // namespace terevin::aids
