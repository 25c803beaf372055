#pragma once

#include <QStringList>

#include <functional>

namespace terevin::cli {

// terevin --register KATALOG WYJŚCIE.pdf|.html|.csv|.xlsx [--year RRRR] [--database postgresql://…]
// The arguments after --register; usageError prints a message with the usage and gives its
// exit code. The exit codes are those of --export: 0 done, 1 something could not be read or
// written, 2 wrong usage (also an output that is one of the register's files).
int exportRegister(const QStringList& arguments, const std::function<int(const QString&)>& usageError);

} // namespace terevin::cli
