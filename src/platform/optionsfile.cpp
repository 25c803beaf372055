#include "platform/optionsfile.h"

#include "text/atomicfile.h"
#include "text/boundedfile.h"
#include "text/linereader.h"

#include <QFile>

using namespace Qt::StringLiterals;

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

IoResult read(const QString& path, Options* options)
{
    *options = {};
    QFile file(path);
    if (fileFit(path, MaxBytes) == FileFit::Refused)
        return IoResult::failure(u"plik jest za duży lub nie jest zwykłym plikiem"_s);
    if (!file.open(QIODevice::ReadOnly))
        return IoResult::success(); // as if there were none: the defaults
    LineReader in(file, {MaxBytes, MaxBytes});
    Options read;
    for (int& value : read.OPCJA) {
        if (in.atEnd() || !leadingInteger(in.next(), &value))
            return IoResult::success();
    }
    *options = read;
    return IoResult::success();
}

IoResult write(const QString& path, const Options& options)
{
    QByteArray bytes;
    for (int value : options.OPCJA)
        bytes += QByteArray::number(value) + "\r\n";
    return writeFileAtomically(path, bytes);
}

} // namespace terevin::OptionsFile
