/*
 * Builds the register of a folder in steps that rest on each other: list the documents, take from
 * the database those whose size and time have not changed, read the others on several threads,
 * attach the values typed into the register, store the new readings, then split and sort. Entries
 * and listing share their indices until the split. An entry whose path is still empty after the
 * reading is one that a cancel left unread, and the later steps pass over it.
 */
#include "register/registerreading.h"

#include "document/document.h"
#include "document/documentfile.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

// A document of the folder as listed, before it is read.
struct Listed {
    QString file; // absolute
    QString path; // in the register
    qint64 size = 0;
    qint64 modified = 0;
};

bool isDocument(const QString& name)
{
    return name.endsWith(u".qbt"_s, Qt::CaseInsensitive);
}

std::vector<Listed> listDocuments(const QString& folder, const std::atomic_bool* cancel)
{
    std::vector<Listed> listed;
    const QDir root(folder);
    QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // A cancelled listing returns what it has found so far, so the count of documents then
        // covers only those.
        if (cancel && cancel->load())
            break;
        it.next();
        const QFileInfo info = it.fileInfo();
        if (!isDocument(info.fileName()))
            continue;
        listed.push_back({info.absoluteFilePath(), root.relativeFilePath(info.absoluteFilePath()), info.size(),
                          info.lastModified().toMSecsSinceEpoch()});
    }
    return listed;
}

// The entry of one listed document file, read from it. The size and time are the listing's: a
// file written since is read again next time.
RegisterEntry readDocument(const Listed& listed, Document& scratch)
{
    RegisterEntry entry;
    // Set before anything can fail: a file that is empty or does not load still gives an entry
    // with its path, which goes to the database and beside the register with the reason.
    entry.path = listed.path;
    entry.size = listed.size;
    entry.modified = listed.modified;
    if (listed.size == 0) {
        entry.outsideReason = u"plik jest pusty"_s;
        return entry;
    }
    // The document is used again for file after file, so what the last one left is dropped first.
    scratch.clear();
    const IoResult read = DocumentFile::load(listed.file, scratch);
    if (!read.ok()) {
        entry.outsideReason = read.line > 0 ? u"Błąd otwarcia pliku! %1 (wiersz %2)"_s.arg(read.reason).arg(read.line)
                                            : u"Błąd otwarcia pliku! %1"_s.arg(read.reason);
        return entry;
    }
    entry.values = RegisterMapping::valuesOf(scratch);
    entry.outsideReason = RegisterMapping::outsideReason(entry.values);
    return entry;
}

// Reads the documents listed at the given indices on several threads, each with a document of
// its own; done counts the documents taken.
void readInParallel(const std::vector<Listed>& listed, const std::vector<size_t>& indices,
                    std::vector<RegisterEntry>& entries, std::atomic_int& done, const std::atomic_bool* cancel)
{
    std::atomic_size_t next = 0;
    const auto work = [&] {
        Document scratch;
        // Each index is handed out once, so no two threads write the same entry, and the vector
        // needs no lock as long as nothing resizes it meanwhile.
        for (size_t i = next++; i < indices.size(); i = next++) {
            if (cancel && cancel->load())
                return;
            entries[indices[i]] = readDocument(listed[indices[i]], scratch);
            ++done;
        }
    };
    // A few documents are not worth a thread each.
    const size_t threads = std::clamp<size_t>(indices.size() / 32, 1, size_t(std::max(1, QThread::idealThreadCount())));
    // The calling thread is one of the readers, so one fewer is started. A jthread joins when
    // destroyed, and workers, declared last, goes first, while next and work still exist.
    std::vector<std::jthread> workers;
    for (size_t t = 1; t < threads; ++t)
        workers.emplace_back(work);
    work();
}

} // namespace

QList<int> RegisterContents::years() const
{
    QList<int> years;
    for (const RegisterEntry& entry : entries) {
        // Year 0 means that no year could be found and is left out.
        if (const int year = entry.year(); year != 0 && !years.contains(year))
            years << year;
    }
    std::sort(years.begin(), years.end(), std::greater<>());
    return years;
}

namespace RegisterReading {

void arrange(std::vector<RegisterEntry>& entries)
{
    // The keys are made once: a date parsed at every comparison would cost more than the reading.
    using Key = std::tuple<int, int, QString, qint64, QString>;
    std::vector<std::pair<Key, size_t>> keys;
    keys.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const RegisterEntry& entry = entries[i];
        const QDate date = RegisterMapping::dateOf(entry.values.accidentDate);
        // Compared from left to right. An entry without a valid date has day 0 and comes before
        // the dated ones of the same number; the path settles what is left, so the order is the
        // same each time.
        keys.emplace_back(
            Key{entry.year(), entry.number(), entry.numberText(), date.isValid() ? date.toJulianDay() : 0, entry.path},
            i);
    }
    std::sort(keys.begin(), keys.end());
    std::vector<RegisterEntry> sorted;
    sorted.reserve(entries.size());
    for (const auto& key : keys)
        sorted.push_back(std::move(entries[key.second]));
    entries = std::move(sorted);

    // Counted by number and year as one text: two documents "5/2024" are both marked, a single
    // "5/2023" is not. A document without a number is never marked.
    QHash<QString, int> numbers;
    for (const RegisterEntry& entry : entries) {
        if (!entry.values.protocolNumber.isEmpty())
            ++numbers[entry.numberText()];
    }
    for (RegisterEntry& entry : entries)
        entry.duplicateNumber = !entry.values.protocolNumber.isEmpty() && numbers.value(entry.numberText()) > 1;
}

RegisterContents read(const RegisterStore& store, const Progress& progress, const std::atomic_bool* cancel)
{
    RegisterContents contents;
    contents.folder = store.folder;
    // Checked before the database is opened, so a folder that cannot be read ends the reading
    // without touching it.
    const QFileInfo folder(store.folder);
    if (!folder.isDir() || !folder.isReadable()) {
        contents.folderProblem = u"Nie można odczytać katalogu %1."_s.arg(QDir::toNativeSeparators(store.folder));
        return contents;
    }
    const std::vector<Listed> listed = listDocuments(store.folder, cancel);
    const int total = int(listed.size());
    contents.documentCount = total;

    RegisterDatabase database(store);
    // The state does not stop the reading: documents without a row are simply read from their
    // files.
    contents.databaseState = database.open();
    contents.databaseProblem = database.problem();
    const QHash<QString, RegisterDatabase::Row>& rows = database.rows();

    // What the database knows at the same size and time is not read again.
    std::vector<RegisterEntry> entries(listed.size());
    std::vector<size_t> toRead;
    for (size_t i = 0; i < listed.size(); ++i) {
        const auto row = rows.constFind(listed[i].path);
        if (row != rows.cend() && row->cached && row->size == listed[i].size && row->modified == listed[i].modified) {
            RegisterEntry& entry = entries[i];
            entry.path = row->path;
            entry.size = row->size;
            entry.modified = row->modified;
            entry.values = row->values;
            entry.outsideReason = row->outsideReason;
        } else {
            toRead.push_back(i);
        }
    }
    // Starts at the documents already known: with 1000 listed and 40 to read, at 960. The same 960
    // is taken off again for documentsRead.
    std::atomic_int done = int(listed.size() - toRead.size());
    if (progress)
        progress(done, total);
    if (!toRead.empty()) {
        // The progress is reported from here, a few times a second, whatever the readers do.
        std::future<void> reading =
            std::async(std::launch::async, [&] { readInParallel(listed, toRead, entries, done, cancel); });
        while (reading.wait_for(std::chrono::milliseconds(40)) != std::future_status::ready) {
            if (progress)
                progress(done, total);
        }
        if (progress)
            progress(done, total);
    }
    contents.cancelled = cancel && cancel->load();
    contents.documentsRead = done - int(listed.size() - toRead.size());

    // The register's own values go with each document's row; a document that moved, whose old
    // path is gone, takes the row of its protocol's number and year.
    QSet<QString> present;
    // Taken from the listing and not from the entries, so that a document a cancelled reading did
    // not reach still counts as present and its row is not given away.
    for (const Listed& document : listed)
        present.insert(document.path);
    QHash<QString, const RegisterDatabase::Row*> orphans;
    QSet<QString> sharedNumbers;
    for (const RegisterDatabase::Row& row : rows) {
        if (present.contains(row.path) || row.protocolNumber.isEmpty())
            continue;
        const QString number = row.protocolNumber + u'/' + row.protocolYear;
        // Two lost rows with one number leave open which of them moved, so neither is given to a
        // document.
        if (orphans.contains(number))
            sharedNumbers.insert(number);
        orphans.insert(number, &row);
    }
    std::vector<std::pair<QString, QString>> moves;
    std::vector<const RegisterEntry*> readings;
    for (size_t i = 0; i < entries.size(); ++i) {
        RegisterEntry& entry = entries[i];
        if (entry.path.isEmpty())
            continue; // not read: the reading was cancelled
        // A row at the document's own path comes first, even when its file was read anew; only a
        // document without one looks among the lost rows.
        if (const auto row = rows.constFind(entry.path); row != rows.cend()) {
            entry.own = row->own;
        } else if (const QString number = entry.values.protocolNumber + u'/' + entry.values.protocolYear;
                   entry.inRegister() && !entry.values.protocolNumber.isEmpty() && !sharedNumbers.contains(number) &&
                   orphans.contains(number)) {
            // take removes the row, so that a second document with the same number cannot get it
            // too.
            const RegisterDatabase::Row* old = orphans.take(number);
            entry.own = old->own;
            moves.emplace_back(old->path, entry.path);
        }
    }
    for (size_t i : toRead) {
        if (!entries[i].path.isEmpty())
            readings.push_back(&entries[i]);
    }
    // Has to come before the split below: readings points into entries, whose elements are moved
    // out there.
    if ((!readings.empty() || !moves.empty()) && database.isWritable() && !database.storeReadings(moves, readings))
        contents.databaseProblem = database.problem();

    for (RegisterEntry& entry : entries) {
        if (entry.path.isEmpty())
            continue;
        (entry.inRegister() ? contents.entries : contents.outside).push_back(std::move(entry));
    }
    arrange(contents.entries);
    std::sort(contents.outside.begin(), contents.outside.end(),
              [](const RegisterEntry& a, const RegisterEntry& b) { return a.path < b.path; });
    return contents;
}

} // namespace RegisterReading

} // namespace terevin
