// What Qt itself needs to start, built with the same compiler and flags as the editor but
// linking nothing of it: a bare main window, or one holding a tab widget of five empty tabs
// (the editor's window is five tabs), shown, its event loop started, then exit.
//   bench_bare window|tabs
#include "pluginmirror.h"
#include "quitwhenshown.h"

#include <QMainWindow>
#include <QTabWidget>

int main(int argc, char* argv[])
{
    bench::usePluginMirror();
    QApplication app(argc, argv);
    QMainWindow window;
    if (argc > 1 && QByteArrayView(argv[1]) == "tabs") {
        auto* tabs = new QTabWidget;
        for (int t = 1; t <= 5; ++t)
            tabs->addTab(new QWidget, QStringLiteral("Tab %1").arg(t));
        window.setCentralWidget(tabs);
    }
    return bench::showAndQuit(window);
}
