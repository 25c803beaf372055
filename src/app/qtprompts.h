#pragma once

#include "commands/prompts.h"

#include <QPluginLoader>
#include <QPointer>
#include <QWidget>

namespace terevin {

// The real dialogs: QMessageBox, QFileDialog, the print preview, the system's print dialog and
// the busy box, modal to the given window.
class QtPrompts : public Prompts {
public:
    explicit QtPrompts(QWidget* parent = nullptr)
        : m_parent(parent)
    {}
    void setParent(QWidget* parent) { m_parent = parent; }

    int ask(const Question& question) override;
    void tell(Icon icon, const QString& title, const QString& text) override;
    QString openFileName(const FileDialog& dialog) override;
    QString saveFileName(const FileDialog& dialog) override;
    QString folderName(const FileDialog& dialog) override;
    bool printPreview(const PrintPreview& preview) override;
    PrintChoice printDialog(const PrintDialog& dialog) override;
    // A box over the window says what is being done and the cursor is busy; the window keeps
    // painting but takes no input, so that the user can neither close it, nor start another
    // command, nor change the documentation that the job reads.
    void runWhileBusy(const QString& text, const std::function<void(JobProgress&)>& job) override;
    QList<int> confirmProposals(const Proposals& proposals) override;

    // The plugin of the print dialog; by default the running program's (DataPaths).
    void setPrintDialogPlugin(const QString& path) { m_printDialogPath = path; }

private:
    QString runFileDialog(const FileDialog& dialog, bool save);
    QPointer<QWidget> m_parent;
    QString m_printDialogPath;
    // Loaded the first time the user prints, and kept.
    QPluginLoader m_printDialogPlugin;
};

} // namespace terevin
