// The register of accidents over a folder of many documents.
#include "benchrun.h"
#include "parts.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>

using namespace Qt::StringLiterals;

namespace bench {

// The register of a folder of many documents: its first reading against reading the same files'
// bytes with cat, a second opening with nothing changed and one with one document changed, the
// peak memory against 64 MiB and 2 KiB a document, and the register's dialog: how long its
// reading keeps the window's thread from its events, and a frame of its table scrolled through.
void registerOfManyDocuments(int count, int runs, const QString& dir)
{
    const QString folder = dir + u"/rejestr"_s;
    child({u"registerdocuments"_s, folder, QString::number(count)});
    QStringList files;
    qint64 bytes = 0;
    for (QDirIterator it(folder, {u"*.qbt"_s}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        files << it.next();
        bytes += it.fileInfo().size();
    }
    const QString database = folder + u"/rejestr-wypadkow.sqlite"_s;
    const QString result = dir + u"/register.txt"_s;
    const QStringList cat = QStringList{u"-c"_s, u"cat \"$@\" > /dev/null"_s, u"sh"_s} + files;
    // Reads the register, and checks that it read as many documents from their files as expected.
    const auto reading = [&](int expected) {
        const Run r = child({u"registerread"_s, folder, result});
        const QString read = readLines(result).value(0).section(u'|', 0, 0);
        if (read.toInt() != expected)
            fail(u"the register read %1 documents where %2 were expected"_s.arg(read).arg(expected));
        return r;
    };
    run(u"/bin/sh"_s, cat); // the files in the page cache, for both
    Runs bare, first, again, changed, command;
    for (int i = 0; i < runs; ++i) {
        bare.add(run(u"/bin/sh"_s, cat));
        QFile::remove(database);
        first.add(reading(count));
        again.add(reading(0));
        QFile touched(files.at(i % files.size()));
        if (!touched.open(QIODevice::ReadWrite) ||
            !touched.setFileTime(QDateTime::currentDateTime().addSecs(i + 1), QFileDevice::FileModificationTime))
            fail(u"cannot touch "_s + touched.fileName());
        touched.close();
        changed.add(reading(1));
        command.add(run(editorProgram(), {u"--register"_s, folder, dir + u"/rejestr.csv"_s}));
    }
    const double c = median(bare.seconds);
    const double limit = 64 + count * 2.0 / 1024;
    out()
        << u"\nRegister of accidents: %1 documents, %2 (median of %3 runs; the reading as the command line does it)\n"_s
               .arg(count)
               .arg(mib(bytes / 1048576.0).trimmed())
               .arg(runs);
    out() << u"  cat of the files                     %1\n"_s.arg(ms(c));
    out() << u"  first reading, no database           %1  %2 of cat   peak %3 (limit %4)\n"_s.arg(
        ms(median(first.seconds)), ratio(median(first.seconds), c), mib(median(first.peaks)), mib(limit));
    out() << u"  second opening, nothing changed      %1              peak %2, read 0 documents\n"_s.arg(
        ms(median(again.seconds)), mib(median(again.peaks)));
    out() << u"  one document changed                 %1              read 1 document\n"_s.arg(
        ms(median(changed.seconds)));
    out() << u"  --register to CSV, nothing changed   %1              peak %2\n"_s.arg(ms(median(command.seconds)),
                                                                                       mib(median(command.peaks)));

    QFile::remove(database);
    const QString window = dir + u"/register-window.txt"_s;
    child({u"registerwindow"_s, folder, window});
    const QStringList figures = readLines(window).value(0).split(u'|');
    const auto figure = [&](int i) { return ms(figures.value(i).toDouble() / 1000); };
    out() << u"  the dialog, first reading            %1; the window's events waited at most %2\n"_s.arg(
        figure(0), figure(1).trimmed());
    out() << u"  its table scrolled through, a frame  %1 (median), %2 (slowest) of %3 rows\n"_s.arg(
        figure(2), figure(3).trimmed(), figures.value(4));
    out().flush();
}

} // namespace bench
