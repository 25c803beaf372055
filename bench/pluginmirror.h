#pragma once

#include <QCoreApplication>
#include <QStringList>

namespace bench {

// Where the children find Qt's plugins when the benchmark hides some of them (Qt's SVG icon
// engine, to measure a desktop without it): a folder of links to the others.
inline constexpr char PluginMirrorVariable[] = "TEREVIN_BENCH_PLUGINS";

// Before the application is made, so that even the platform plugin comes from the mirror.
inline void usePluginMirror()
{
    if (qEnvironmentVariableIsSet(PluginMirrorVariable))
        QCoreApplication::setLibraryPaths({qEnvironmentVariable(PluginMirrorVariable)});
}

} // namespace bench
