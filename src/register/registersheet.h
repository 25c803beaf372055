#pragma once

#include "register/registerentry.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace terevin {

// The register as it goes out of the program: its rows in the order the table shows them, each
// with the texts of the nine columns, and what heads it.
struct RegisterSheet {
    static inline const QString Title = QStringLiteral("Rejestr wypadków przy pracy");

    QStringList captions; // of the nine columns
    QString employer;     // the employer's name the documents give most often
    int year = 0;         // the year shown; 0: every year
    QList<QStringList> rows;

    // The sheet of these entries in this order.
    static RegisterSheet of(const std::vector<const RegisterEntry*>& entries, int year);
};

} // namespace terevin
