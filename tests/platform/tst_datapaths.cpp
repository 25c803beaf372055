// Where a build tree and an installed program find their data, engine and print dialog, and keep
// their options.
#include "platform/datapaths.h"

#include "support/testenvironment.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;

// Each row describes a small tree of files and the paths that DataPaths must derive from it.
class TestDataPaths : public QObject {
    Q_OBJECT
private slots:
    void layouts_data();
    void layouts();
};

// Paths in the rows are relative to the temporary root; layouts() makes them absolute on both
// sides of the comparison.
void TestDataPaths::layouts_data()
{
    QTest::addColumn<QStringList>("files"); // made under the root, with the executable's directory bin/
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("dataDir");
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("printDialog");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QStringList>("optionsRead");

    // The print dialog's plugin is not among the files made here, so its path is expected whether
    // or not the plugin exists.
    QTest::newRow("build tree") << QStringList{u"bin/html/protokol"_s, u"bin/terevin-render"_s} << false << u"bin"_s
                                << u"bin/terevin-render"_s << u"bin/terevin-printdialog.so"_s << u"bin/options"_s
                                << QStringList{u"bin/options"_s};
    // Even with a writable bin/ (root's /usr/bin) the options stay in the configuration directory.
    QTest::newRow("installed under a prefix")
        << QStringList{u"share/terevin/html/protokol"_s, u"libexec/terevin/terevin-render"_s, u"bin/options"_s} << true
        << u"share/terevin"_s << u"libexec/terevin/terevin-render"_s
        << QStringLiteral(TEREVIN_PLUGIN_DIR "/terevin-printdialog.so") << u"config/options"_s
        << QStringList{u"config/options"_s};
}

void TestDataPaths::layouts()
{
    QFETCH(QStringList, files);
    QFETCH(bool, installed);
    QFETCH(QString, dataDir);
    QFETCH(QString, engine);
    QFETCH(QString, printDialog);
    QFETCH(QString, options);
    QFETCH(QStringList, optionsRead);

    test::TestEnvironment env;
    QVERIFY(QDir().mkpath(env.path(u"bin"_s)));
    for (const QString& file : files) {
        // QFile creates the file but not its directories, so the parent has to be made first.
        QVERIFY(QDir().mkpath(QFileInfo(env.path(file)).absolutePath()));
        QFile f(env.path(file));
        // The files stay empty: the layout has to be recognised from their presence, not from
        // their contents.
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Both rows pass the same two directories, so only the tree made above can tell the layouts
    // apart, and it has to be complete before this call.
    const DataPaths paths = DataPaths::forProgram(env.path(u"bin"_s), env.path(u"config"_s));
    QCOMPARE(paths.isInstalled(), installed);
    QCOMPARE(paths.dataDir(), env.path(dataDir));
    QCOMPARE(paths.engineProgram(), env.path(engine));
    QCOMPARE(paths.printDialogPlugin(), env.path(printDialog));
    QCOMPARE(paths.optionsFileToWrite(), env.path(options));
    QStringList read;
    for (const QString& file : optionsRead)
        read << env.path(file);
    // Compares the order as well as the paths.
    QCOMPARE(paths.optionsFilesToRead(), read);
}

QTEST_GUILESS_MAIN(TestDataPaths)
#include "tst_datapaths.moc"
