#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace terevin {

// A field identifier: "object" and three digits (001–999), or "o" and three digits (001–099).
struct FieldId {
    bool isObject = true;
    int number = 0;
};

// Parses an identifier in any letter case; nothing for a name that is not one.
std::optional<FieldId> parseFieldName(QStringView name);
// The identifier in lower case with its three digits: fieldName(true, 44) is "object044".
QString fieldName(bool isObject, int number);
// The field sweep: every name object001…object999, then o001…o099, in this order.
void forEachSweepName(const std::function<void(const QString&)>& visit);

} // namespace terevin
