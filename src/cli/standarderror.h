#pragma once

#include "text/ioresult.h"

class QTextStream;

namespace terevin::cli {

// The command line's standard error: one stream for every command, so that what they say comes
// out in the order they say it.
QTextStream& err();

// What the command line says of an output that could not be written, after "terevin: ": the
// engine's own reason, or that the form's fields must be checked.
QString outputFailure(const IoResult& written);

} // namespace terevin::cli
