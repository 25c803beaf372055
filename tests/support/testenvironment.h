#pragma once

#include <QString>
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
