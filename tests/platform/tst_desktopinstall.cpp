/*
 * Installs the build once and checks the resulting tree in several ways: the files against their
 * sources in data/, the desktop entry, metainfo and MIME package with external tools, and the
 * whole layout through XdgRegistration. The tests share that one tree and reach it through
 * installed(). Where a freedesktop tool is absent, its test is skipped and the others still run.
 */
#include "platform/xdgregistration.h"

#include "support/testenvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;

namespace {

// Width and height from a PNG's header chunk.
QSize pngSize(const QByteArray& png)
{
    // The signature takes 8 bytes, the first chunk's length and type 8 more, then come the width
    // at 16 and the height at 20, 4 bytes each: 24 in all. Anything shorter gives an invalid
    // QSize, which equals no expected size.
    if (png.size() < 24 || !png.startsWith("\x89PNG\r\n\x1a\n"))
        return {};
    const auto number = [&](int at) {
        // PNG numbers have their highest byte first: 00 00 01 00 is 1 << 8, or 256. Without quint8
        // a byte from 0x80 up could turn negative where char is signed and spoil the other bits.
        return int(quint8(png[at]) << 24 | quint8(png[at + 1]) << 16 | quint8(png[at + 2]) << 8 | quint8(png[at + 3]));
    };
    return {number(16), number(20)};
}

} // namespace

// `cmake --install` of this build into a temporary prefix, and the desktop files it installs
// checked with the freedesktop tools.
class TestDesktopInstall : public QObject {
    Q_OBJECT

private slots:
    // Runs before the other slots; if it fails, Qt Test runs none of them, so they can rely on a
    // finished installation.
    void initTestCase();
    void installedFiles_data();
    void installedFiles();
    void desktopEntryIsValid();
    void metainfoIsValid();
    void mimePackageCompiles();
    void installedProgramIsAssociated();

private:
    QString installed(const QString& relative) const { return m_prefix.filePath(relative); }

    // Deletes the installed tree when the test object is destroyed.
    QTemporaryDir m_prefix;
};

void TestDesktopInstall::initTestCase()
{
    QVERIFY(m_prefix.isValid());
    const test::ProcessRun install =
        test::runProcess(QString::fromUtf8(TEREVIN_CMAKE_COMMAND),
                         {u"--install"_s, QString::fromUtf8(TEREVIN_BUILD_DIR), u"--prefix"_s, m_prefix.path()});
    QVERIFY2(install.exitCode == 0, qPrintable(install.output()));
}

void TestDesktopInstall::installedFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("source"); // in data/; the installed file is a copy of it
    QTest::addColumn<int>("pixels");     // the size of a PNG icon; 0 for other files

    QTest::newRow("desktop entry") << u"share/applications/terevin.desktop"_s << u"terevin.desktop"_s << 0;
    QTest::newRow("MIME package") << u"share/mime/packages/terevin.xml"_s << u"terevin-mime.xml"_s << 0;
    QTest::newRow("metainfo") << u"share/metainfo/pl.terevin.Terevin.metainfo.xml"_s
                              << u"pl.terevin.Terevin.metainfo.xml"_s << 0;
    // Three rows for each of the two names: the SVG and two PNG sizes. For "terevin" at 48 the
    // installed path is share/icons/hicolor/48x48/apps/terevin.png and its source is
    // icons/terevin-48.png; arg() fills both places of %1 in "%1x%1".
    for (const auto& [name, context] :
         {std::pair{u"terevin"_s, u"apps"_s}, std::pair{u"application-x-terevin"_s, u"mimetypes"_s}}) {
        const QString theme = u"share/icons/hicolor/"_s;
        QTest::addRow("%s scalable", qPrintable(name))
            << theme + u"scalable/"_s + context + u'/' + name + u".svg"_s << u"icons/"_s + name + u".svg"_s << 0;
        for (int size : {48, 256}) {
            QTest::addRow("%s %d", qPrintable(name), size)
                << theme + u"%1x%1/"_s.arg(size) + context + u'/' + name + u".png"_s
                << u"icons/%1-%2.png"_s.arg(name).arg(size) << size;
        }
    }
    // The running program's data directory, where the registration finds the document icons.
    QTest::newRow("document icon for the registration")
        << u"share/terevin/icons/application-x-terevin-48.png"_s << u"icons/application-x-terevin-48.png"_s << 48;
}

void TestDesktopInstall::installedFiles()
{
    QFETCH(QString, path);
    QFETCH(QString, source);
    QFETCH(int, pixels);

    const QByteArray bytes = test::fileContents(installed(path));
    // Has to come before the comparison: two empty results would be equal and let the row pass.
    QVERIFY2(!bytes.isEmpty(), qPrintable(path));
    QCOMPARE(bytes, test::fileContents(QString::fromUtf8(TEREVIN_SOURCE_DIR) + u"/data/"_s + source));
    // The bytes already equal the source, so this checks the source picture itself: it must have
    // the size that its name and directory claim.
    if (pixels > 0)
        QCOMPARE(pngSize(bytes), QSize(pixels, pixels));
}

void TestDesktopInstall::desktopEntryIsValid()
{
    const QString validator = QStandardPaths::findExecutable(u"desktop-file-validate"_s);
    if (validator.isEmpty())
        QSKIP("desktop-file-validate is not installed (desktop-file-utils)");
    const test::ProcessRun result = test::runProcess(validator, {installed(u"share/applications/terevin.desktop"_s)});
    // Warnings can be printed with exit code 0, so any output counts as a failure too.
    QVERIFY2(result.exitCode == 0 && result.output().trimmed().isEmpty(), qPrintable(result.output()));
}

void TestDesktopInstall::metainfoIsValid()
{
    const QString appstream = QStandardPaths::findExecutable(u"appstreamcli"_s);
    if (appstream.isEmpty())
        QSKIP("appstreamcli is not installed (appstream)");
    // With --no-net the check does not depend on a network connection.
    const test::ProcessRun result = test::runProcess(
        appstream, {u"validate"_s, u"--no-net"_s, installed(u"share/metainfo/pl.terevin.Terevin.metainfo.xml"_s)});
    QVERIFY2(result.exitCode == 0, qPrintable(result.output()));
}

void TestDesktopInstall::mimePackageCompiles()
{
    const QString tool = QStandardPaths::findExecutable(u"update-mime-database"_s);
    if (tool.isEmpty())
        QSKIP("update-mime-database is not installed (shared-mime-info)");
    // The tool expects a directory with packages/ in it and writes its results beside that, so it
    // works on a copy and leaves the installed tree as it was.
    QTemporaryDir mime;
    QVERIFY(QDir().mkpath(mime.filePath(u"packages"_s)));
    QVERIFY(QFile::copy(installed(u"share/mime/packages/terevin.xml"_s), mime.filePath(u"packages/terevin.xml"_s)));
    const test::ProcessRun result = test::runProcess(tool, {mime.path()});
    // "rror" matches both "Error" and "error".
    QVERIFY2(result.exitCode == 0 && !result.output().contains(u"rror"_s), qPrintable(result.output()));
    // A line of globs2 begins with a weight, which this search leaves open.
    QVERIFY(test::fileContents(mime.filePath(u"globs2"_s)).contains("application/x-terevin:*.qbt"));
    QVERIFY(
        test::fileContents(mime.filePath(u"generic-icons"_s)).contains("application/x-terevin:application-x-terevin"));
}

// Started from the prefix it is installed in, the program finds its own association there
// and writes nothing into the user's data directory.
void TestDesktopInstall::installedProgramIsAssociated()
{
    QTemporaryDir userData;
    const QByteArray oldPath = qgetenv("PATH");
    const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
    const QByteArray oldDataDirs = qgetenv("XDG_DATA_DIRS");
    qputenv("PATH", installed(u"bin"_s).toUtf8() + ':' + oldPath);
    qputenv("XDG_DATA_HOME", userData.path().toUtf8());
    // Only the prefix is listed, so an association installed on the system cannot make the test
    // pass.
    qputenv("XDG_DATA_DIRS", installed(u"share"_s).toUtf8());

    XdgRegistration registration(installed(u"bin/terevin"_s), installed(u"share/terevin"_s));
    const QString report = registration.ensureRegistered();
    // Listed while the temporary directory still exists; an empty list means that nothing was
    // written.
    const QStringList written = QDir(userData.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    // The environment is restored before the comparisons, because a failing QCOMPARE returns at
    // once and would leave the changed variables to the rest of the process.
    qputenv("PATH", oldPath);
    qputenv("XDG_DATA_HOME", oldDataHome);
    qputenv("XDG_DATA_DIRS", oldDataDirs);
    QCOMPARE(report, QString());
    QCOMPARE(written, QStringList());
}

TEREVIN_TEST_MAIN(TestDesktopInstall)
#include "tst_desktopinstall.moc"
