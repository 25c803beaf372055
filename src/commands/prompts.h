#pragma once

#include "export/jobprogress.h"
#include "export/printsettings.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace terevin {

// Every message box, file dialog, print preview and print dialog of the program goes through
// this interface, so that tests can answer them from a script and see exactly what was asked;
// so does the wait for a job of some seconds, which the window shows as a busy box.
class Prompts {
public:
    enum class Icon { None, Information, Question, Warning, Error };

    // The answer of a box closed without a button, when no button stands for that.
    static constexpr int NoButton = -1;

    // The boxes and dialogs are described with designated initializers, naming only what differs
    // from the defaults: ask({.title = …, .text = …, .buttons = {…}}).
    //
    // A question box with buttons of its own; ask() returns the index of the button pressed.
    // The escape button is the answer when the box is closed without pressing one (NoButton:
    // closing it is an answer of its own).
    struct Question {
        QString title{};
        QString text{};
        Icon icon = Icon::Question;
        QStringList buttons{};
        int defaultButton = 0;
        int escapeButton = 0;
    };

    // An open or save dialog. The filter is in Qt's syntax ("Plik Terevin (*.qbt)").
    struct FileDialog {
        QString title{};
        QString directory{};
        QString filter{};
        QString defaultSuffix{};
        QString proposedName{};
        bool confirmOverwrite = false;
    };

    // The print preview: the pictures of the pages in order, shown as they will be printed.
    struct PrintPreview {
        QString title{};
        QStringList pageImages{};
    };

    // The system's print dialog, for a job of pageCount pages named documentName.
    struct PrintDialog {
        QString documentName{};
        int pageCount = 0;
    };
    struct PrintChoice {
        enum class Outcome { Print, Cancelled, Unavailable };
        Outcome outcome = Outcome::Cancelled;
        PrintSettings settings{}; // Print: the printer, copies, pages… as chosen
        QString reason{};         // Unavailable: why the dialog could not be shown
    };

    // What an import can also write, once the user confirms it: one row each, saying what would
    // be written where. A row that cannot be written is shown without a box to tick.
    struct Proposals {
        struct Row {
            QString text{};
            bool ticked = true;
            bool tickable = true;
        };
        QString title{};
        QList<Row> rows{};
    };

    virtual ~Prompts() = default;

    virtual int ask(const Question& question) = 0;
    // A box with one OK button.
    virtual void tell(Icon icon, const QString& title, const QString& text) = 0;
    // The chosen path, or an empty string when the user cancelled.
    virtual QString openFileName(const FileDialog& dialog) = 0;
    virtual QString saveFileName(const FileDialog& dialog) = 0;
    // An existing folder (the filter and suffix unused), or an empty string when cancelled.
    virtual QString folderName(const FileDialog& dialog) = 0;
    // True when the user goes on from the preview to the print dialog.
    virtual bool printPreview(const PrintPreview& preview) = 0;
    virtual PrintChoice printDialog(const PrintDialog& dialog) = 0;
    // Runs a job of some seconds (the print engine's) on a thread of its own and returns when it
    // is done; meanwhile the user is told what is being done and how far it is, can stop it, and
    // can change nothing else. The job reports to its progress and ends soon after the user
    // cancels it there. The job must not read the Document: what it needs is taken from it before.
    virtual void runWhileBusy(const QString& text, const std::function<void(JobProgress& progress)>& job) = 0;
    // The rows the user ticked and confirmed; none when the user writes none or closes the dialog,
    // and none where no user can be asked: nothing is written without a confirmation.
    virtual QList<int> confirmProposals(const Proposals& proposals)
    {
        Q_UNUSED(proposals);
        return {};
    }
};

} // namespace terevin
