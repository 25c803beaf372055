#pragma once

#include "commands/prompts.h"

#include <QImage>
#include <QList>
#include <QString>

namespace terevin::test {

// Answers the program's message boxes and file dialogs from a script, and records every one
// of them. A prompt that comes with no answer queued, or with an answer of another kind,
// fails the running test at once and is answered as if the user had closed it.
class ScriptedPrompts : public Prompts {
public:
    enum class Kind { Question, Message, Open, Save, Folder, Preview, PrintDialog, Proposals };
    struct Record {
        Kind kind = Kind::Question;
        Question question;      // Question
        Icon icon = Icon::None; // Message
        QString title;          // Message (and Question's title, copied)
        QString text;           // Message (and Question's text, copied)
        FileDialog dialog;      // Open, Save, Folder
        PrintPreview preview;   // Preview
        QList<QImage> pictures; // Preview: its pages as they were shown
        PrintDialog print;      // PrintDialog
        Proposals proposals;    // Proposals
    };

    // Queue the next answers.
    ScriptedPrompts& answer(int button);                            // a question box: the index of the button
    ScriptedPrompts& acknowledge();                                 // a box with one OK button
    ScriptedPrompts& chooseFile(const QString& path);               // a file or folder dialog; "" cancels it
    ScriptedPrompts& answerPreview(bool print);                     // the print preview: go on to print, or not
    ScriptedPrompts& choosePrinting(const PrintSettings& settings); // the print dialog's "Drukuj"
    ScriptedPrompts& cancelPrinting();                              // the print dialog cancelled
    ScriptedPrompts& failPrinting(const QString& reason);           // the print dialog cannot be shown
    ScriptedPrompts& tickProposals(const QList<int>& rows);         // the proposals: these rows, then "Uzupełnij"
    // The user presses "Przerwij" in every busy box from now on, once its job has run for ms.
    ScriptedPrompts& cancelBusyJobsAfter(int ms);

    int ask(const Question& question) override;
    void tell(Icon icon, const QString& title, const QString& text) override;
    QString openFileName(const FileDialog& dialog) override;
    QString saveFileName(const FileDialog& dialog) override;
    QString folderName(const FileDialog& dialog) override;
    bool printPreview(const PrintPreview& preview) override;
    PrintChoice printDialog(const PrintDialog& dialog) override;
    // Runs the job on a thread of its own, as the window does, and waits for it; the text is
    // kept in busyTexts() rather than among the prompts asked. The steps the job reported are in
    // busySteps().
    void runWhileBusy(const QString& text, const std::function<void(JobProgress&)>& job) override;
    QList<int> confirmProposals(const Proposals& proposals) override;

    const QList<Record>& asked() const { return m_asked; }
    QList<Record> take(); // what was asked since the last take, and forget it
    int pending() const { return static_cast<int>(m_answers.size()); }
    const QStringList& busyTexts() const { return m_busyTexts; }
    const QStringList& busySteps() const { return m_busySteps; }
    void reset();

private:
    struct Answer {
        Kind kind = Kind::Question;
        int button = 0; // a question's button; a preview's or print dialog's 1 to print, 2: no dialog
        QString path;   // a file dialog's path; a print dialog's reason when it cannot be shown
        PrintSettings settings;
        QList<int> rows; // the proposals ticked
    };
    bool next(Kind kind, Answer* answer, const QString& what);
    QString fileDialog(Kind kind, const FileDialog& dialog); // an open, save or folder dialog
    ScriptedPrompts& queue(Kind kind, int button = 0, const QString& path = {}, const PrintSettings& settings = {});
    static Record recordOf(Kind kind, const QString& title);

    QList<Answer> m_answers;
    QList<Record> m_asked;
    QStringList m_busyTexts;
    QStringList m_busySteps;
    int m_cancelAfterMs = -1;
};

const char* kindName(ScriptedPrompts::Kind kind);

} // namespace terevin::test
