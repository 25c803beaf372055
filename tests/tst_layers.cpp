// The folder tells the layer: only src/app/ uses widgets, and every message box and file
// dialog goes through the Prompts seam.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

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
    for (const QString& file : sources()) {
        const QString name = relative(file);
        // The print engine is a program of its own, which the editor starts and never links.
        if (name.startsWith(u"src/app/"_s) || name.startsWith(u"src/render/"_s) || name == u"src/main.cpp"_s)
            continue;
        ++checked;
        QVERIFY2(!read(file).contains(widgetHeader), qPrintable(name));
    }
    QVERIFY(checked > 20);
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
        if (name.startsWith(u"src/app/printdialog/"_s) || name.startsWith(u"src/render/"_s))
            continue;
        QVERIFY2(!read(file).contains(printHeader), qPrintable(name));
    }
}

// The spelling check loads Hunspell with its plugin, after the window shows.
void TestLayers::hunspellOnlyInItsPlugin()
{
    for (const QString& file : sources()) {
        const QString name = relative(file);
        if (!name.startsWith(u"src/aids/hunspell/"_s))
            QVERIFY2(!read(file).contains(u"#include <hunspell"_s), qPrintable(name));
    }
}

// The folders of src/ and the folders each may include: no arrow back up. text/ is at the
// bottom; the window's app/ may use them all.
void TestLayers::eachFolderIncludesOnlyTheLayersBelow_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("allowed");
    QTest::newRow("text") << u"text"_s << QStringList{};
    QTest::newRow("document") << u"document"_s << QStringList{u"text"_s};
    QTest::newRow("hints") << u"hints"_s << QStringList{u"text"_s};
    QTest::newRow("platform") << u"platform"_s << QStringList{u"text"_s};
    QTest::newRow("export") << u"export"_s << QStringList{u"document"_s, u"text"_s};
    QTest::newRow("aids") << u"aids"_s << QStringList{u"document"_s, u"hints"_s, u"text"_s};
    QTest::newRow("session") << u"session"_s << QStringList{u"document"_s, u"hints"_s, u"platform"_s, u"text"_s};
    QTest::newRow("cli") << u"cli"_s << QStringList{u"document"_s, u"export"_s, u"platform"_s, u"text"_s};
}

void TestLayers::eachFolderIncludesOnlyTheLayersBelow()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, allowed);
    allowed << folder;
    const QRegularExpression include(u"#include\\s*\"([a-z]+)/"_s);
    int checked = 0;
    for (const QString& file : sources()) {
        const QString name = relative(file);
        if (!name.startsWith(u"src/"_s + folder + u'/'))
            continue;
        ++checked;
        for (auto it = include.globalMatch(read(file)); it.hasNext();) {
            const QString used = it.next().captured(1);
            QVERIFY2(allowed.contains(used), qPrintable(name + u" includes "_s + used));
        }
    }
    QVERIFY(checked > 0);
}

QTEST_GUILESS_MAIN(TestLayers)
#include "tst_layers.moc"
