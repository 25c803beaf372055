// A file written only when its bytes change: the options and the window's place are written at
// every close, and a file that already holds them is left as it is, nothing waiting for the disk.
#include "text/atomicfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace terevin;

class TestAtomicFile : public QObject {
    Q_OBJECT
private slots:
    void unchangedBytesLeaveTheFile_data();
    void unchangedBytesLeaveTheFile();
};

namespace {

ino_t inodeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

void TestAtomicFile::unchangedBytesLeaveTheFile_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("kept");
    const QByteArray wanted = "1\r\n0\r\n0\r\n";
    QTest::newRow("the same bytes") << true << wanted << true;
    QTest::newRow("as many other bytes") << true << QByteArray("0\r\n0\r\n1\r\n") << false;
    QTest::newRow("fewer bytes") << true << QByteArray("1\r\n0\r\n") << false;
    QTest::newRow("more bytes") << true << wanted + "0\r\n" << false;
    QTest::newRow("an empty file") << true << QByteArray() << false;
    QTest::newRow("no file") << false << QByteArray() << false;
}

void TestAtomicFile::unchangedBytesLeaveTheFile()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, before);
    QFETCH(bool, kept);
    const QByteArray wanted = "1\r\n0\r\n0\r\n";
    QTemporaryDir dir;
    const QString path = dir.filePath(u"options"_s);
    if (exists) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(before), before.size());
    }
    const ino_t inode = inodeOf(path);

    QVERIFY(writeFileUnlessSame(path, wanted).ok());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), wanted);
    // A file replaced is a new one put in its place.
    QCOMPARE(inodeOf(path) == inode, kept);
}

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "tst_atomicfile.moc"
