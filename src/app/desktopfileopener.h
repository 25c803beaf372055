#pragma once

#include "app/services.h"

namespace terevin {

// Opens a file with the application the desktop associates with it.
class DesktopFileOpener : public FileOpener {
public:
    void open(const QString& path) override;
};

} // namespace terevin
