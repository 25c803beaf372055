#include "app/desktopfileopener.h"

#include <QDesktopServices>
#include <QUrl>

namespace terevin {

void DesktopFileOpener::open(const QString& path)
{
    // As the system does it: whether a viewer opened is not the program's concern.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace terevin
