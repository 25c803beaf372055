// Any bytes read as a hints file: skip what cannot be placed, never crash.
#include "hints/hintstore.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    buffer.open(QIODevice::ReadOnly);
    QList<terevin::HintStore::Problem> problems;
    const terevin::HintStore store = terevin::HintStore::read(buffer, &problems);
    for (int n = 1; n <= terevin::HintStore::MaxNumber; ++n) {
        if (store.lineCount(n) > terevin::HintStore::MaxLines || store.lines(n).size() != store.lineCount(n))
            __builtin_trap();
    }
    terevin::HintStore::describe(problems);
    return 0;
}
