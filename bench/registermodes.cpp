// The benchmark's children for the register of accidents: a folder of many documents, its
// reading, and its table in the register's dialog.
#include "childmodes.h"
#include "support/silentprompts.h"

#include "app/registerdialog.h"
#include "document/document.h"
#include "document/documentfile.h"
#include "register/registermodel.h"
#include "register/registerreading.h"
#include "session/session.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QTableView>
#include <QTextStream>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace terevin;

namespace bench {

namespace {

const QStringList FirstNames = {u"Anna"_s, u"Piotr"_s, u"Katarzyna"_s, u"Łukasz"_s, u"Zofia"_s, u"Grzegorz"_s};
const QStringList LastNames = {u"Nowak"_s, u"Wiśniewski"_s, u"Wójcik"_s, u"Kowalczyk"_s, u"Żak"_s, u"Zieliński"_s};
const QStringList Places = {u"Łódź, hala produkcyjna nr 2"_s, u"Kraków, magazyn wysokiego składowania"_s,
                            u"Gdańsk, nabrzeże przeładunkowe"_s, u"Poznań, biuro, klatka schodowa"_s};

// The fixture with every field filled, as a user's documentation has them, given the register's
// values of document i: a folder of a hundred subfolders, as years and months make one.
int makeDocuments(const QString& dir, int count)
{
    Document document;
    document.clear();
    if (!DocumentFile::load(QString::fromUtf8(TEREVIN_SAMPLE_DOCUMENT), document).ok())
        return 1;
    for (int i = 0; i < count; ++i) {
        const int year = 2016 + i % 10;
        document.setText(u"object400", QString::number(i / 10 + 1));
        document.setText(u"object401", QString::number(year));
        document.setText(u"object428",
                         FirstNames.at(i % FirstNames.size()) + u' ' + LastNames.at(i / 7 % LastNames.size()));
        document.setText(
            u"object426",
            u"%1.%2.%3"_s.arg(i % 28 + 1, 2, 10, QChar(u'0')).arg(i % 12 + 1, 2, 10, QChar(u'0')).arg(year));
        document.setText(u"object901", Places.at(i % Places.size()));
        const QString folder = u"%1/%2/%3"_s.arg(dir).arg(year).arg(i % 10);
        QDir().mkpath(folder);
        QFile file(u"%1/protokol-%2.qbt"_s.arg(folder).arg(i));
        if (!file.open(QIODevice::WriteOnly) || !DocumentFile::write(document, file).ok())
            return 1;
    }
    return 0;
}

// Reads the register as the command line does, and writes how many documents of how many were
// read from their files.
int readRegister(int argc, char* argv[], const QString& dir, const QString& result)
{
    QCoreApplication app(argc, argv);
    const RegisterContents contents = RegisterReading::read({dir, std::nullopt});
    QFile file(result);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    QTextStream(&file) << contents.documentsRead << u'|' << contents.documentCount << u'|' << contents.entries.size()
                       << u'\n';
    return contents.databaseProblem.isEmpty() ? 0 : 1;
}

// The dialog reads the register while a timer of 10 ms measures how long the window's thread is
// kept from its events; then the table is scrolled through, a page at a time, each step painted.
int registerWindow(int argc, char* argv[], const QString& dir, const QString& result)
{
    QApplication app(argc, argv);
    Session session;
    terevin::test::SilentPrompts prompts;
    RegisterDialog dialog(session, prompts, DataPaths(), nullptr);
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    QElapsedTimer reading;
    reading.start();
    sinceTick.start();
    ticks.start(10);
    dialog.showRegister(dir);
    while (dialog.isReading() || dialog.model().rowCount() == 0)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const qint64 readMs = reading.elapsed();
    ticks.stop();

    auto* table = dialog.findChild<QTableView*>(u"registerTable"_s);
    QScrollBar* bar = table->verticalScrollBar();
    std::vector<double> frames;
    QElapsedTimer frame;
    for (int value = 0; value <= bar->maximum(); value += std::max(1, bar->pageStep() / 2)) {
        frame.start();
        bar->setValue(value);
        table->viewport()->repaint();
        frames.push_back(frame.nsecsElapsed() / 1e6);
        if (frames.size() >= 400)
            break;
    }
    std::sort(frames.begin(), frames.end());
    QFile file(result);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    QTextStream(&file) << readMs << u'|' << longestGap << u'|' << frames[frames.size() / 2] << u'|' << frames.back()
                       << u'|' << dialog.model().rowCount() << u'\n';
    return 0;
}

} // namespace

int runRegisterChild(int argc, char* argv[], const QStringList& args)
{
    const QString mode = args.value(0);
    if (mode == u"registerdocuments")
        return makeDocuments(args.value(1), args.value(2).toInt());
    if (mode == u"registerread")
        return readRegister(argc, argv, args.value(1), args.value(2));
    if (mode == u"registerwindow")
        return registerWindow(argc, argv, args.value(1), args.value(2));
    return 2;
}

} // namespace bench
