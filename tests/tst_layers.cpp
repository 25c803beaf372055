// The folder tells the layer: only src/app/ uses widgets (and the programs of their own, the
// print engine and the print dialog's plugin), the commands below it are QtCore alone, and every
// message box and file dialog goes through the Prompts seam.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QStringList sources()
{
    QStringList files;
    QDirIterator it(QString::fromUtf8(TEREVIN_SOURCE_DIR) + u"/src"_s, {u"*.h"_s, u"*.cpp"_s}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

QString relative(const QString& path)
{
    return path.mid(QString::fromUtf8(TEREVIN_SOURCE_DIR).size() + 1);
}

QString read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class TestLayers : public QObject {
    Q_OBJECT
private slots:
    void widgetsOnlyInTheApp();
    void dialogsOnlyThroughPrompts();
    void printSupportOnlyInItsPlugin();
    void hunspellOnlyInItsPlugin();
    void eachFolderIncludesOnlyTheLayersBelow_data();
    void eachFolderIncludesOnlyTheLayersBelow();
};

void TestLayers::widgetsOnlyInTheApp()
{
    const QRegularExpression widgetHeader(
        u"#include\\s*<(QtWidgets/|QWidget|QApplication|QMainWindow|QDialog|QLabel|QLineEdit|QComboBox|QPushButton|"
        "QMessageBox|QFileDialog|QPlainTextEdit|QScrollArea|QTabWidget|QCheckBox|QGroupBox|QDesktopServices|QPainter)"_s);
    int checked = 0;
    int commands = 0;
    for (const QString& file : sources()) {
        const QString name = relative(file);
        // The print engine is a program of its own, which the editor starts and never links; the
        // print dialog is a plugin that the window loads.
        if (name.startsWith(u"src/app/"_s) || name.startsWith(u"src/render/"_s) ||
            name.startsWith(u"src/printdialog/"_s) || name == u"src/main.cpp"_s)
            continue;
        ++checked;
        commands += name.startsWith(u"src/commands/"_s);
        QVERIFY2(!read(file).contains(widgetHeader), qPrintable(name));
    }
    QVERIFY(checked > 20);
    QVERIFY(commands > 10);
}

void TestLayers::dialogsOnlyThroughPrompts()
{
    for (const QString& file : sources()) {
        const QString name = relative(file);
        if (name.endsWith(u"qtprompts.cpp"_s))
            continue;
        const QString text = read(file);
        QVERIFY2(!text.contains(u"QMessageBox::"_s) && !text.contains(u"QFileDialog::"_s), qPrintable(name));
    }
}

// The window loads Qt Print Support with the print dialog's plugin, on the first print: nothing
// that the editor links may use it, or its start-up would load it.
void TestLayers::printSupportOnlyInItsPlugin()
{
    const QRegularExpression printHeader(u"#include\\s*<(QtPrintSupport/|QPrint|QAbstractPrint|QPageSetupDialog)"_s);
    for (const QString& file : sources()) {
        const QString name = relative(file);
        if (name.startsWith(u"src/printdialog/"_s) || name.startsWith(u"src/render/"_s))
            continue;
        QVERIFY2(!read(file).contains(printHeader), qPrintable(name));
    }
}

// The spelling check loads Hunspell with its plugin, after the window shows.
void TestLayers::hunspellOnlyInItsPlugin()
{
    for (const QString& file : sources()) {
        const QString name = relative(file);
        if (!name.startsWith(u"src/hunspell/"_s))
            QVERIFY2(!read(file).contains(u"#include <hunspell"_s), qPrintable(name));
    }
}

// The folders of src/ and what each may include, as folders or single files: no arrow back up.
// text/ is at the bottom, the commands are below the window, the window's app/ may use them all,
// and inside app/ the field widgets know only the document and the pages only the fields.
void TestLayers::eachFolderIncludesOnlyTheLayersBelow_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("allowed");
    const QString text = u"text"_s;
    const QString document = u"document"_s;
    const QString hints = u"hints"_s;
    const QString platform = u"platform"_s;
    const QString exports = u"export"_s;
    QTest::newRow("text") << text << QStringList{};
    QTest::newRow("document") << document << QStringList{text};
    QTest::newRow("hints") << hints << QStringList{text};
    QTest::newRow("platform") << platform << QStringList{text};
    QTest::newRow("export") << exports << QStringList{document, text};
    QTest::newRow("aids") << u"aids"_s << QStringList{document, hints, text};
    QTest::newRow("session") << u"session"_s << QStringList{document, hints, platform, text};
    QTest::newRow("commands") << u"commands"_s
                              << QStringList{u"aids"_s, document, exports, hints, platform, u"session"_s, text};
    QTest::newRow("register") << u"register"_s << QStringList{document, exports, hints, text};
    QTest::newRow("cli") << u"cli"_s << QStringList{u"commands"_s, document, exports, platform, u"register"_s, text};
    QTest::newRow("app/fields") << u"app/fields"_s << QStringList{document};
    QTest::newRow("app/pages") << u"app/pages"_s << QStringList{u"app/fields"_s, document};
    // A program of its own: it shares with the editor the print settings and the reading of PDF
    // files, nothing else.
    QTest::newRow("render") << u"render"_s << QStringList{u"export/pdffile.h"_s, u"export/printsettings.h"_s};
    QTest::newRow("printdialog") << u"printdialog"_s
                                 << QStringList{u"app/printdialogplugin.h"_s, u"commands/prompts.h"_s,
                                                u"export/printsettings.h"_s};
    // The spelling check's plugin: Hunspell behind the dictionary interface of the checker.
    QTest::newRow("hunspell") << u"hunspell"_s << QStringList{u"aids/spelldictionary.h"_s};
}

void TestLayers::eachFolderIncludesOnlyTheLayersBelow()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, allowed);
    allowed << folder;
    const QRegularExpression include(u"#include\\s*\"([^\"]+/[^\"]+)\""_s);
    const auto isAllowed = [&](const QString& used) {
        return std::any_of(allowed.cbegin(), allowed.cend(),
                           [&](const QString& entry) { return used == entry || used.startsWith(entry + u'/'); });
    };
    int checked = 0;
    for (const QString& file : sources()) {
        const QString name = relative(file);
        if (!name.startsWith(u"src/"_s + folder + u'/'))
            continue;
        ++checked;
        for (auto it = include.globalMatch(read(file)); it.hasNext();) {
            const QString used = it.next().captured(1);
            QVERIFY2(isAllowed(used), qPrintable(name + u" includes "_s + used));
        }
    }
    QVERIFY(checked > 0);
}

QTEST_GUILESS_MAIN(TestLayers)
#include "tst_layers.moc"
