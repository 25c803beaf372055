/*
 * Builds the shared stderr stream on the first call of err(), and words a failed write by its kind
 * of failure.
 */
#include "cli/standarderror.h"

#include <QTextStream>

using namespace Qt::StringLiterals;

namespace terevin::cli {

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

QString outputFailure(const IoResult& written)
{
    if (written.isEngineFailure())
        return written.reason;
    return u"BŁAD! Sprawdź wszystkie pola. (%1)"_s.arg(written.reason);
}

} // namespace terevin::cli
