// The Debian package made from this build: its name, files and dependencies, the program run
// from the package unpacked into a temporary directory, and lintian's verdict.
#include "platform/datapaths.h"
#include "support/printing.h"
#include "support/testenvironment.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

using namespace Qt::StringLiterals;

class TestPackage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void packageFiles_data();
    void packageFiles();
    void dependencies();
    void unpackedProgramRuns();
    void lintianFindsNoError();

private:
    terevin::test::TestEnvironment m_env;
    QString m_deb;
    QStringList m_listing;
};

void TestPackage::initTestCase()
{
    terevin::test::allowPrintEngineAsRoot();
    for (const QString& tool : {u"dpkg-deb"_s, u"dpkg"_s, u"lintian"_s})
        QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(), qPrintable(tool));
    const QString out = m_env.path(u"pakiet"_s);
    const terevin::test::ProcessRun cpack = terevin::test::runProcess(
        QString::fromUtf8(TEREVIN_CPACK_COMMAND),
        {u"--config"_s, QString::fromUtf8(TEREVIN_BUILD_DIR) + u"/CPackConfig.cmake"_s, u"-B"_s, out}, 300000);
    QVERIFY2(cpack.exitCode == 0, qPrintable(cpack.output()));

    const QString arch = terevin::test::runProcess(u"dpkg"_s, {u"--print-architecture"_s}).out.trimmed();
    m_deb = out + u"/terevin_%1_%2.deb"_s.arg(QString::fromLatin1(TEREVIN_VERSION), arch);
    QVERIFY2(QFile::exists(m_deb), qPrintable(QDir(out).entryList().join(u' ')));
    const terevin::test::ProcessRun listing = terevin::test::runProcess(u"dpkg-deb"_s, {u"-c"_s, m_deb});
    QCOMPARE(listing.exitCode, 0);
    // "-rw-r--r-- root/root 1234 2026-12-20 12:00 ./usr/bin/terevin": the path is the rest of the line.
    static const QRegularExpression entry(u"^\\S+\\s+\\S+\\s+\\d+\\s+\\S+\\s+\\S+\\s+(.*)$"_s);
    for (const QString& line : listing.out.split(u'\n', Qt::SkipEmptyParts))
        m_listing << entry.match(line).captured(1);
}

void TestPackage::packageFiles_data()
{
    QTest::addColumn<QString>("path");
    for (const char* path :
         {"usr/bin/terevin", "usr/libexec/terevin/terevin-render", "usr/" TEREVIN_PLUGIN_DIR "/terevin-printdialog.so",
          "usr/" TEREVIN_PLUGIN_DIR "/terevin-spreadsheet.so", "usr/" TEREVIN_PLUGIN_DIR "/terevin-hunspell.so",
          "usr/share/terevin/hints.txt", "usr/share/terevin/html/protokol", "usr/share/terevin/html/Z-KW",
          "usr/share/terevin/icons/application-x-terevin-48.png", "usr/share/applications/terevin.desktop",
          "usr/share/mime/packages/terevin.xml", "usr/share/metainfo/pl.terevin.Terevin.metainfo.xml",
          "usr/share/icons/hicolor/scalable/apps/terevin.svg", "usr/share/icons/hicolor/256x256/apps/terevin.png",
          "usr/share/icons/hicolor/48x48/mimetypes/application-x-terevin.png", "usr/share/doc/terevin/copyright",
          "usr/share/doc/terevin/changelog.gz", "usr/share/man/man1/terevin.1.gz"})
        QTest::newRow(path) << QString::fromLatin1(path);
    QTest::newRow("a template with a space") << u"usr/share/terevin/html/karta wypadku"_s;
    QTest::newRow("legal text") << u"usr/share/terevin/pdf/ustawa o ubezpieczeniu spolecznym z tytulu wypadkow przy "
                                   u"pracy i chorob zawodowych.pdf"_s;
}

void TestPackage::packageFiles()
{
    QFETCH(QString, path);
    QVERIFY2(m_listing.contains(u"./"_s + path), qPrintable(path));
}

// Those the binaries link, found by dpkg-shlibdeps, and the engine's helper process, the
// platform plugins and the templates' font, which no link reveals.
void TestPackage::dependencies()
{
    const QString depends = terevin::test::runProcess(u"dpkg-deb"_s, {u"-f"_s, m_deb, u"Depends"_s}).out;
    for (const QString& package :
         {u"libqt6core6"_s, u"libqt6widgets6"_s, u"libqt6webenginecore6"_s, u"libqt6pdf6"_s, u"libqt6printsupport6"_s,
          u"libqt6webenginecore6-bin"_s, u"qt6-qpa-plugins"_s, u"fonts-dejavu-core"_s, u"libqt6sql6 "_s,
          u"libqt6sql6-sqlite"_s, u"libxlsxwriter4"_s, u"libhunspell"_s})
        QVERIFY2(depends.contains(package), qPrintable(package + u" in "_s + depends));
    // The spelling check works only with the Polish dictionary, which nothing links.
    const QString recommends = terevin::test::runProcess(u"dpkg-deb"_s, {u"-f"_s, m_deb, u"Recommends"_s}).out;
    QVERIFY2(recommends.contains(u"hunspell-pl"_s), qPrintable(recommends));
}

void TestPackage::unpackedProgramRuns()
{
    const QString root = m_env.path(u"rozpakowany"_s);
    QCOMPARE(terevin::test::runProcess(u"dpkg"_s, {u"-x"_s, m_deb, root}).exitCode, 0);
    const QString program = root + u"/usr/bin/terevin"_s;
    const QString sample = terevin::test::testData(u"sample-full.qbt"_s);

    const terevin::test::ProcessRun version = terevin::test::runProcess(program, {u"--version"_s});
    QCOMPARE(version.out, u"Terevin %1\n"_s.arg(QString::fromLatin1(TEREVIN_VERSION)));

    const QString html = m_env.path(u"karta.htm"_s);
    const terevin::test::ProcessRun exported =
        terevin::test::runProcess(program, {u"--export"_s, u"karta"_s, sample, html});
    QVERIFY2(exported.exitCode == 0, qPrintable(exported.err));
    QVERIFY(terevin::test::fileContents(html).contains("<title>Karta wypadku</title>"));

    // The engine is found in libexec/terevin beside the unpacked program.
    const QString pdf = m_env.path(u"karta.pdf"_s);
    const terevin::test::ProcessRun made = terevin::test::runProcess(program, {u"--pdf"_s, u"karta"_s, sample, pdf});
    QVERIFY2(made.exitCode == 0, qPrintable(made.err));
    QVERIFY(terevin::test::fileContents(pdf).startsWith("%PDF-"));
    QVERIFY(!QFile::exists(root + u"/usr/bin/options"_s));

    // The window finds the print dialog's plugin where the package puts it.
    const terevin::DataPaths paths = terevin::DataPaths::forProgram(root + u"/usr/bin"_s, m_env.path(u"config"_s));
    QVERIFY2(QFile::exists(paths.printDialogPlugin()), qPrintable(paths.printDialogPlugin()));

    // The register's XLSX export finds the spreadsheet plugin there, with the library it needs.
    const QString folder = m_env.path(u"rejestr"_s);
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy(sample, folder + u"/protokol.qbt"_s));
    const QString xlsx = m_env.path(u"rejestr.xlsx"_s);
    const terevin::test::ProcessRun workbook = terevin::test::runProcess(program, {u"--register"_s, folder, xlsx});
    QVERIFY2(workbook.exitCode == 0, qPrintable(workbook.err));
    QVERIFY(terevin::test::fileContents(xlsx).startsWith("PK"));
    QVERIFY2(QFile::exists(paths.spellingPlugin()), qPrintable(paths.spellingPlugin()));
}

void TestPackage::lintianFindsNoError()
{
    const terevin::test::ProcessRun lintian =
        terevin::test::runProcess(u"lintian"_s, {u"--tag-display-limit"_s, u"0"_s, m_deb}, 300000);
    QVERIFY2(lintian.exitCode != -1, qPrintable(lintian.output()));
    for (const QString& line : lintian.out.split(u'\n', Qt::SkipEmptyParts))
        QVERIFY2(!line.startsWith(u"E: "_s), qPrintable(lintian.out));
}

QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
