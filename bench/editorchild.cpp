/*
 * Runs the program's editor inside a child process and holds helpers for the child modes.
 * EditorRun fills in the services and then builds the editor from them. showAndSettle and settle
 * let pending events run, so that a timed step includes its painting, while memoryNow and
 * writeLines measure and store results.
 */
#include "editorchild.h"

#include "childmodes.h"

#include "aids/spellchecker.h"

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;

namespace bench {

EditorRun::EditorRun(const QString& dataDir, const QString& document, Copies copies)
{
    QApplication::setApplicationName(u"Terevin"_s);
    QApplication::setWindowIcon(QIcon(u":/icons/terevin-48.png"_s));
    if (m_translation.load(QLocale(QLocale::Polish, QLocale::Poland), u"qtbase"_s, u"_"_s,
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&m_translation);
    // The temporary folder is made only when the variable is not set, and is removed with this
    // object.
    const QString options = qEnvironmentVariableIsSet(OptionsDirVariable) ? qEnvironmentVariable(OptionsDirVariable)
                                                                          : m_dir.emplace().path();
    m_services.prompts = &m_prompts;
    m_services.paths = DataPaths(dataDir, options, options);
    m_services.dictionaryDirs = aids::SpellChecker::standardDictionaryDirs();
    m_services.spellingPlugin = QString::fromUtf8(TEREVIN_BIN_DIR) + u"/terevin-hunspell.so"_s;
    // AppDataLocation contains the application name, so setApplicationName has to run before this.
    m_services.recoveryDir = copies == Copies::Aside
                                 ? m_copies.emplace().path()
                                 : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u"/recovery"_s;
#ifndef Q_OS_WIN
    // As the program in the build tree: its own executable, its own data files.
    const QString built = QString::fromUtf8(TEREVIN_BIN_DIR);
    // The services point at this object's own members, here and for the prompts, so the object
    // must stay where it was built.
    m_services.registration = &m_registration.emplace(built + u"/terevin"_s, built);
#endif
    if (!document.isEmpty())
        m_services.documents << document;
    m_editor = std::make_unique<Editor>(m_services);
}

bool EditorRun::waitForSpelling()
{
    const auto* checker = window().findChild<aids::SpellChecker*>(u"spellChecker"_s);
    // A window without a checker gives false at once; otherwise the wait runs events for up to 20
    // seconds.
    return checker && QTest::qWaitFor([checker] { return checker->isReady(); }, 20000);
}

void showAndSettle(QWidget& window)
{
    window.show();
    // Without a window manager (Xvfb) nothing activates the window, and the focus moves only in an
    // active one.
    window.activateWindow();
    (void)QTest::qWaitForWindowActive(&window);
    QApplication::processEvents();
}

void settle()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

Memory memoryNow()
{
    Memory memory;
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return memory;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const auto kib = [&] {
            // The kernel gives the figure in kB: "VmRSS:   204800 kB" is cut to "204800" and
            // becomes 200 MiB.
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toDouble() / 1024;
        };
        if (line.startsWith("VmRSS:"))
            memory.resident = kib();
        else if (line.startsWith("VmHWM:"))
            memory.peak = kib();
    }
    return memory;
}

bool writeLines(const QString& path, const QStringList& lines)
{
    QFile file(path);
    const QByteArray bytes = lines.join(u'\n').toUtf8() + '\n';
    // A short write counts as a failure, like a file that cannot be opened. The last line also
    // ends in a newline, so "a" and "b" become "a\nb\n".
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace bench
