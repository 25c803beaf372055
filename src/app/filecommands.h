#pragma once

#include "app/prompts.h"

#include <QObject>
#include <QString>
#include <QUrl>

namespace terevin {

class MainWindow;

// "Nowy", "Otwórz", "Zapisz", "Zapisz jako...", a dropped file and the command line, guarded
// by the prompt to save; the reading and writing of the document file with the window's
// title and status line.
class FileCommands : public QObject {
    Q_OBJECT
public:
    explicit FileCommands(MainWindow& window);

    QString currentFileName;       // the document file in use; empty after start and New
    QString openPath;              // the file an opening reads
    bool confirmOverwrite = false; // the save dialog asks before replacing a file (set at start)

    void ToolButton2Click(); // Nowy
    void ToolButton3Click(); // Otwórz
    void ToolButton4Click(); // Zapisz
    void ToolButton5Click(); // Zapisz jako...
    void FormDropFiles(const QList<QUrl>& urls);
    void openFromCommandLine(const QString& path);

    // The prompt to save, when there are unsaved changes. True when the command that asked
    // may go on: "Nie", or "Tak" and the document was saved. "Anuluj", a cancelled save
    // dialog and a failed save stop it, so nothing typed is lost.
    bool mayDiscardChanges();

    void Odnowa();
    void Otworz2();
    bool ProcesOtwierania();
    bool ProcesZapisywania();

    Prompts::FileDialog saveDialog() const;
    Prompts::FileDialog openDialog() const;

private:
    bool save(); // "Zapisz": true when the document was written
    bool writeTo(const QString& path);
    void reset();
    void setTitle(const QString& path);

    MainWindow& m_window;
};

} // namespace terevin
