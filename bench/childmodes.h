#pragma once

#include <QStringList>

namespace bench {

// What one child process of the benchmark does, chosen by the arguments after "--child":
//   window DATADIR [DOC]      the editor's window (with the document), shown, its event loop
//                             started, then exit
//   plaintext TEXT            a main window holding a QPlainTextEdit given TEXT's contents
//   copy IN OUT               reads IN and writes the same bytes to OUT
//   savefile IN OUT           the same through QSaveFile, as the export writes its pages
//   tabs DATADIR OUT          the editor's window; writes the first switch to each tab to OUT
//   keys DATADIR DOC N OUT    the editor with DOC; writes N keystrokes in the memo to OUT
//   barekeys TEXT N OUT       the same in a bare QPlainTextEdit given TEXT's contents
//   click DATADIR DOC MEMO N OUT   the editor with DOC; writes N clicks into MEMO to OUT
//   tabout DATADIR DOC N OUT  the editor with DOC; writes N times Tab out of a changed field
//   save DATADIR DOC N OUT    the editor with DOC; writes N times Ctrl+S after a change
//   document DIR N MEMO       writes the empty document with MEMO of N lines, and its text
//   hints DIR                 writes a data directory whose hints file has 10^6 lines
//   register…                 the register's children, see runRegisterChild
int runChild(int argc, char* argv[], const QStringList& args);

// The register of accidents (registermodes.cpp):
//   registerdocuments DIR N   writes N documents into DIR's subfolders
//   registerread DIR OUT      reads DIR's register; writes "read|documents|entries" to OUT
//   registerwindow DIR OUT    the register's dialog reads DIR and is scrolled through; writes
//                             "reading ms|longest wait of the event loop ms|median frame ms|
//                             slowest frame ms|rows" to OUT
int runRegisterChild(int argc, char* argv[], const QStringList& args);

// Writes the geometry, relative to the window, of every named widget of the five tabs at the
// window's default size, and the order Tab takes through the window before and after every tab
// was shown, one per line, so that two builds can be compared.
int dumpLayout(int argc, char* argv[], const QString& out);

QString documentPath(const QString& dir, int lines, const QString& memo);
QString memoTextPath(const QString& dir, int lines);
QString bigHintsDir(const QString& dir);

// Where the children's editor keeps its options (none are written: the window is never closed).
inline constexpr char OptionsDirVariable[] = "TEREVIN_BENCH_OPTIONS";

// The memo whose length the benchmark varies: the card's circumstances, on the first tab.
inline constexpr char16_t MemoName[] = u"object232";

} // namespace bench
