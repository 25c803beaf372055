#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace terevin::test {

// Points HOME, XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_DATA_DIRS and XDG_CACHE_HOME at a
// temporary directory for the life of the test program, before QApplication exists,
// so that no test reads or writes the real user's desktop files or options.
class TestEnvironment {
public:
    TestEnvironment();
    QString root() const { return m_dir.path(); }
    QString path(const QString& relative) const { return m_dir.filePath(relative); }

private:
    QTemporaryDir m_dir;
};

// The fixture directory tests/data of the source tree.
QString testData(const QString& relative);

// The bytes of a file; empty when it cannot be read.
QByteArray fileContents(const QString& path);

// A program run to its end, with what it printed.
struct ProcessRun {
    int exitCode = -1; // -1 when it crashed, could not start or did not finish in time
    QString out;
    QString err;
    QString output() const { return out + err; }
};
ProcessRun runProcess(const QString& program, const QStringList& arguments, int timeoutMs = 120000,
                      const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

} // namespace terevin::test

// Like QTEST_MAIN / QTEST_GUILESS_MAIN, with the test environment set up first.
#define TEREVIN_TEST_MAIN(TestObject)                                                                                  \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        terevin::test::TestEnvironment environment;                                                                    \
        QCoreApplication app(argc, argv);                                                                              \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }
