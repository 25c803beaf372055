#include "platform/optionsfile.h"

#include "document/linereader.h"

#include <QFile>
#include <QSaveFile>

namespace terevin::OptionsFile {

namespace {

bool leadingInteger(const QString& line, int* value)
{
    qsizetype end = 0;
    if (end < line.size() && (line.at(end) == u'-' || line.at(end) == u'+'))
        ++end;
    const qsizetype digits = end;
    while (end < line.size() && line.at(end).isDigit() && end - digits < 9)
        ++end;
    if (end == digits)
        return false;
    bool ok = false;
    *value = line.left(end).toInt(&ok);
    return ok;
}

} // namespace

Options read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    LineReader in(file);
    Options options;
    for (int& value : options.OPCJA) {
        if (in.atEnd() || !leadingInteger(in.next(), &value))
            return {};
    }
    return options;
}

QString write(const QString& path, const Options& options)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    QByteArray bytes;
    for (int value : options.OPCJA)
        bytes += QByteArray::number(value) + "\r\n";
    file.write(bytes);
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace terevin::OptionsFile
