/*
 * Loads and saves the options as plain numbers whose position in the file alone tells which option
 * they belong to.
 */
#include "platform/optionsfile.h"

#include "text/atomicfile.h"
#include "text/boundedfile.h"
#include "text/integers.h"
#include "text/linereader.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace terevin::OptionsFile {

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
    // Numbers are gathered in a separate value, so lines "1", "0", "x" leave the caller three
    // zeros, not a mixture. The order of fields must match that in write.
    for (int* value : {&read.exportMode, &read.hideMessages, &read.wrapHints}) {
        const auto number = in.atEnd() ? std::nullopt : leadingInteger(in.next(), Blanks::None);
        if (!number)
            return IoResult::success();
        *value = number->value;
    }
    *options = read;
    return IoResult::success();
}

IoResult write(const QString& path, const Options& options)
{
    QByteArray bytes;
    for (int value : {options.exportMode, options.hideMessages, options.wrapHints})
        bytes += QByteArray::number(value) + "\r\n";
    return writeFileAtomically(path, bytes);
}

} // namespace terevin::OptionsFile
