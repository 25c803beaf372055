// Any bytes read as a document file: the reader must stop, never crash or hang; and whatever it
// read writes out as a file that reads back to the same documentation.
#include "document/documentfile.h"

#include <QBuffer>

#include <cstdlib>

namespace {

QByteArray written(const terevin::Document& document)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    if (!terevin::DocumentFile::write(document, out).ok())
        std::abort();
    return out.data();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static terevin::Document document;
    static terevin::Document again;
    document.clear();
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    buffer.open(QIODevice::ReadOnly);
    terevin::DocumentFile::read(buffer, document);

    // read → write → read: the second reading gives the same file again.
    const QByteArray first = written(document);
    again.clear();
    QBuffer reread;
    reread.setData(first);
    reread.open(QIODevice::ReadOnly);
    if (!terevin::DocumentFile::read(reread, again).ok() || written(again) != first)
        std::abort();
    return 0;
}
