#include "session/session.h"

namespace terevin {

Session::Session(QObject* parent)
    : QObject(parent)
{}

void Session::setFilePath(const QString& path)
{
    if (m_filePath == path)
        return;
    m_filePath = path;
    emit filePathChanged(path);
}

void Session::setModified(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

} // namespace terevin
