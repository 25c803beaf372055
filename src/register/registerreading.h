#pragma once

#include "register/registerdatabase.h"
#include "register/registerentry.h"
#include "register/registerstore.h"

#include <QString>

#include <atomic>
#include <functional>
#include <vector>

namespace terevin {

// The register as read from a folder: its entries, the documents beside it, and what became
// of its database.
struct RegisterContents {
    QString folder;
    std::vector<RegisterEntry> entries; // in the register, by year and number, then accident date
    std::vector<RegisterEntry> outside; // listed beside the register with the reason, by path
    RegisterDatabase::State databaseState = RegisterDatabase::State::Closed;
    QString databaseProblem; // what the user is told of the database; "" when all is well
    QString folderProblem;   // the folder could not be read
    int documentCount = 0;   // every document of the folder
    int documentsRead = 0;   // of them, read from their files rather than known from the database
    bool cancelled = false;

    // The years of the entries, latest first.
    QList<int> years() const;
};

namespace RegisterReading {

// Called as documents are taken (done of total), from the reading's own threads.
using Progress = std::function<void(int done, int total)>;

// Reads the register of store.folder with its subfolders: every ".qbt" document, each read from
// its file unless the database knows it at the same size and modification time, on as many
// threads as the machine has cores. The readings and the rows of documents that moved to
// another path are stored in one transaction. cancel, when set, stops the reading between two
// documents; what was read until then is stored all the same.
RegisterContents read(const RegisterStore& store, const Progress& progress = {},
                      const std::atomic_bool* cancel = nullptr);

// Sorts the register's entries and marks the numbers that two documents share.
void arrange(std::vector<RegisterEntry>& entries);

} // namespace RegisterReading

} // namespace terevin
