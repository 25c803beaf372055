#pragma once

#include <QString>

namespace terevin {

// Makes sure that the system opens document files (.qbt) with this program and shows their
// icon. Runs at every start; writes nothing when the association is already in place.
class FileTypeRegistration {
public:
    virtual ~FileTypeRegistration() = default;
    // An empty string when the file type is registered (or was already), else what failed.
    virtual QString ensureRegistered() = 0;
};

} // namespace terevin
