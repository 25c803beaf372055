#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace terevin {

// Windows-1250, the code page of older Polish Windows programs: every byte is one character.
// The five bytes the code page leaves unassigned read as the control characters of the same
// number, so that no byte of a file is lost.
QString decodeWindows1250(QByteArrayView bytes);

// Whether Windows-1250 has a byte for every character of text.
bool fitsWindows1250(QStringView text);

// A line of a text file: UTF-8 when it is valid UTF-8, else Windows-1250 (and then
// *windows1250 is set). A line of Polish text in Windows-1250 is hardly ever valid UTF-8.
QString decodeUtf8OrWindows1250(QByteArrayView bytes, bool* windows1250);

// A line of a file known to hold lines in Windows-1250. A line that is valid UTF-8 stays UTF-8
// (a file edited by two programs) unless its UTF-8 gives a character that Windows-1250 has
// not: then it is Windows-1250 that only looks like UTF-8 ("PÓŁ" is "P\xD3\xA3", the UTF-8
// of "Pӣ").
QString decodeLineOfWindows1250File(QByteArrayView bytes);

} // namespace terevin
