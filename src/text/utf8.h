#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringView>

namespace terevin {

// Appends the UTF-8 of text to out without a buffer of its own: a long text written piece by
// piece allocates nothing per piece. Stateless: a surrogate cut at either end is replaced, as
// QString::toUtf8() does.
inline void appendUtf8(QByteArray& out, QStringView text)
{
    QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const qsizetype at = out.size();
    out.resize(at + utf8.requiredSpace(text.size()));
    char* end = utf8.appendToBuffer(out.data() + at, text);
    out.resize(end - out.constData());
}

// How the lines of a text file are decoded. Stateless: every line is decoded on its own, an
// invalid sequence gives a replacement character, and a byte-order mark is text and stays
// (the one that begins a file is skipped before). Lines decoded one by one or joined by "\n"
// and decoded at once give the same text.
inline QStringDecoder lineDecoder()
{
    return QStringDecoder(QStringConverter::Utf8,
                          QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
}

inline QString decodedLines(QByteArrayView utf8)
{
    return lineDecoder().decode(utf8);
}

} // namespace terevin
