/*
 * Reads and writes the options as three lines, one integer each, in an order that read and write
 * must share. Values 1, 0, 1 are stored as "1", "0", "1", each ended by CR LF.
 */
#include "platform/optionsfile.h"

#include "text/atomicfile.h"
#include "text/boundedfile.h"
#include "text/integers.h"
#include "text/linereader.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace terevin::OptionsFile {

// The caller's options are reset first, so they hold the defaults on every early return. Only a
// refused file counts as a failure.
IoResult read(const QString& path, Options* options)
{
    *options = {};
    QFile file(path);
    if (fileFit(path, MaxBytes) == FileFit::Refused)
        return IoResult::failure(u"plik jest za duży lub nie jest zwykłym plikiem"_s);
    if (!file.open(QIODevice::ReadOnly))
        return IoResult::success(); // as if there were none: the defaults
    LineReader in(file, {MaxBytes, MaxBytes});
    // Parsed into a copy, so that a file with a missing or unreadable line gives all defaults and
    // not a mix.
    Options read;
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
    // The user's configuration folder of the program is not there before its first save.
    if (const IoResult folder = makeFolders(QFileInfo(path).absolutePath()); !folder.ok())
        return folder;
    return writeFileUnlessSame(path, bytes);
}

} // namespace terevin::OptionsFile
