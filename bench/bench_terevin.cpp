// Prints how long the user waits: building and showing the window, opening, saving and
// exporting a fully filled documentation. Each step runs several times; the median counts.
#include "app/filecommands.h"
#include "app/mainwindow.h"
#include "app/prompts.h"
#include "document/documentfile.h"
#include "export/formexport.h"
#include "session/session.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;
using namespace terevin;

namespace {

// Answers nothing: the benchmark never reaches a dialog.
class SilentPrompts : public Prompts {
public:
    int ask(const Question& q) override { return q.escapeButton; }
    void tell(Icon, const QString&, const QString&) override {}
    QString openFileName(const FileDialog&) override { return {}; }
    QString saveFileName(const FileDialog&) override { return {}; }
};

double medianMs(int runs, const std::function<void()>& step)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        step();
        times << timer.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QTextStream out(stdout);
    SilentPrompts prompts;
    Services services;
    services.prompts = &prompts;
    services.paths = DataPaths(QString::fromUtf8(TEREVIN_BIN_DIR), dir.path(), dir.path());
    const QString sample = QString::fromUtf8(TEREVIN_SAMPLE);

    const double start = medianMs(5, [&] {
        MainWindow window(services);
        window.show();
        QApplication::processEvents();
    });
    MainWindow window(services);
    window.show();
    QApplication::processEvents();
    const double open = medianMs(20, [&] {
        window.fileCommands().open(sample);
        QApplication::processEvents();
    });
    window.session().filePath() = dir.filePath(u"zapis.qbt"_s);
    const double save = medianMs(20, [&] { window.fileCommands().ProcesZapisywania(); });
    double exportAll = medianMs(20, [&] {
        for (const ExportedForm& form : exportedForms())
            FormExport::write(window.document(), services.paths.templateFile(QString::fromUtf16(form.templateName)),
                              dir.filePath(QString::fromUtf16(form.commandLineName) + u".htm"_s));
    });

    out << u"start-up (window built and shown): %1 ms\n"_s.arg(start, 0, 'f', 1);
    out << u"open a filled document:            %1 ms\n"_s.arg(open, 0, 'f', 1);
    out << u"save it:                           %1 ms\n"_s.arg(save, 0, 'f', 1);
    out << u"export the three forms:            %1 ms\n"_s.arg(exportAll, 0, 'f', 1);
    return 0;
}
