#pragma once

#include <QList>
#include <QString>

// The parts of the benchmark, each printing its table.
namespace bench {

class Desktop;

// Start-up against the bare programs, warm and at a user's first start, with and without Qt's
// SVG icon engine; also with a hints file of 10^6 lines.
void startUp(int runs, const QString& bigHints, Desktop& desktop);
void firstTabSwitch(int runs, const QString& dir);
void keystrokes(const QList<int>& sizes, const QString& dir);
void bigDocuments(const QList<int>& sizes, int runs, const QString& dir);

// The memos that receive the composed texts, all four when the list is not cut short.
void memoClicks(const QList<int>& sizes, const QStringList& memos, const QString& dir);
void tabOuts(const QList<int>& sizes, const QString& dir);
void saves(const QList<int>& sizes, int runs, const QString& dir);
// --pdf karta of a memo of N lines against Chromium's --print-to-pdf of its exported page.
void pdfs(const QList<int>& sizes, int runs, const QString& dir);
// The register of a folder of count documents.
void registerOfManyDocuments(int count, int runs, const QString& dir);

} // namespace bench
