// Any bytes read as a document file: the reader must stop, never crash or hang.
#include "document/documentfile.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static terevin::Document document;
    document.clear();
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    buffer.open(QIODevice::ReadOnly);
    terevin::DocumentFile::read(buffer, document);
    // What was read must write out again.
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    terevin::DocumentFile::write(document, out);
    return 0;
}
