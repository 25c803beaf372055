#pragma once

#include "register/registerentry.h"

#include <QString>

namespace terevin {

// The columns of the register of accidents at work, in the order the regulation lists its
// contents, after the protocol's number.
namespace RegisterColumns {

enum Column {
    Number,           // "Lp.": the protocol's number
    InjuredName,      // 1
    PlaceAndDate,     // 2
    Consequences,     // 3
    ProtocolDate,     // 4
    Qualification,    // 5
    TransferDate,     // 6: the register's own
    IncapacityDays,   // 7: the document's, or the register's own
    OtherInformation, // 8: the document's conclusions and the register's own note
    Count
};

QString caption(int column);

// The cell's text; a memo's lines stay on lines of their own.
QString text(const RegisterEntry& entry, int column);

// The three columns typed into the register's table, and the own value each edits.
bool isOwn(int column);
QString ownValue(const OwnValues& own, int column);
void setOwnValue(OwnValues& own, int column, const QString& value);

} // namespace RegisterColumns

} // namespace terevin
