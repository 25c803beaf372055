/*
 * Plays the user's part from a queue filled beforehand. Each prompt method first adds a Record of
 * what it was shown to m_asked, then has next() take the front answer and turns it into its own
 * return value. Answers must therefore be queued in the order in which the prompts will come. A
 * prompt that does not fit the script fails the test but still returns, so the calling code runs
 * on to its end. Busy jobs use no answer: they really run, on a second thread, while this one
 * watches their progress.
 */
#include "support/scriptedprompts.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <memory>

using namespace Qt::StringLiterals;

namespace terevin::test {

const char* kindName(ScriptedPrompts::Kind kind)
{
    // Without a default label the compiler can warn when a new kind has no name here.
    switch (kind) {
    case ScriptedPrompts::Kind::Question:
        return "question";
    case ScriptedPrompts::Kind::Message:
        return "message";
    case ScriptedPrompts::Kind::Open:
        return "open dialog";
    case ScriptedPrompts::Kind::Save:
        return "save dialog";
    case ScriptedPrompts::Kind::Folder:
        return "folder dialog";
    case ScriptedPrompts::Kind::Preview:
        return "print preview";
    case ScriptedPrompts::Kind::PrintDialog:
        return "print dialog";
    case ScriptedPrompts::Kind::Proposals:
        return "proposals";
    }
    return "?";
}

ScriptedPrompts& ScriptedPrompts::queue(Kind kind, int button, const QString& path, const PrintSettings& settings)
{
    // What button and path mean depends on the kind; the method that consumes the answer
    // interprets them.
    Answer a;
    a.kind = kind;
    a.button = button;
    a.path = path;
    a.settings = settings;
    m_answers << a;
    return *this;
}

ScriptedPrompts::Record ScriptedPrompts::recordOf(Kind kind, const QString& title)
{
    // The parts that belong to other kinds keep their default values.
    Record r;
    r.kind = kind;
    r.title = title;
    return r;
}

ScriptedPrompts& ScriptedPrompts::answer(int button)
{
    return queue(Kind::Question, button);
}

ScriptedPrompts& ScriptedPrompts::acknowledge()
{
    return queue(Kind::Message);
}

ScriptedPrompts& ScriptedPrompts::chooseFile(const QString& path)
{
    return queue(Kind::Open, 0, path); // the kind is checked loosely: open or save
}

ScriptedPrompts& ScriptedPrompts::answerPreview(bool print)
{
    // printPreview() takes only 1 as consent.
    return queue(Kind::Preview, print ? 1 : 0);
}

ScriptedPrompts& ScriptedPrompts::choosePrinting(const PrintSettings& settings)
{
    return queue(Kind::PrintDialog, 1, {}, settings);
}

ScriptedPrompts& ScriptedPrompts::cancelPrinting()
{
    // Button 0 makes printDialog() return its choice as constructed.
    return queue(Kind::PrintDialog);
}

ScriptedPrompts& ScriptedPrompts::failPrinting(const QString& reason)
{
    // The reason travels in the path, from where printDialog() copies it.
    return queue(Kind::PrintDialog, 2, reason);
}

ScriptedPrompts& ScriptedPrompts::tickProposals(const QList<int>& rows)
{
    // queue() has no parameter for rows, so they are put into the answer it has just appended.
    queue(Kind::Proposals);
    m_answers.last().rows = rows;
    return *this;
}

bool ScriptedPrompts::next(Kind kind, Answer* answer, const QString& what)
{
    const bool fileDialog = kind == Kind::Open || kind == Kind::Save || kind == Kind::Folder;
    if (m_answers.isEmpty()) {
        // qFail records the failure but does not return from here as the QFAIL macro would, so
        // false tells the caller to answer for itself.
        QTest::qFail(qPrintable(u"unexpected %1: %2"_s.arg(QString::fromLatin1(kindName(kind)), what)), __FILE__,
                     __LINE__);
        return false;
    }
    // The answer is used up even when it does not match. With a question and a file queued, a
    // message fails and takes the question's answer, and a save dialog after it still gets its
    // file.
    const Answer a = m_answers.takeFirst();
    // File answers are always queued as Open, so that kind serves all three file dialogs; other
    // kinds must be equal.
    const bool matches = fileDialog ? a.kind == Kind::Open : a.kind == kind;
    if (!matches) {
        QTest::qFail(qPrintable(u"a %1 came (%2) where a %3 was expected"_s.arg(
                         QString::fromLatin1(kindName(kind)), what, QString::fromLatin1(kindName(a.kind)))),
                     __FILE__, __LINE__);
        return false;
    }
    *answer = a;
    return true;
}

int ScriptedPrompts::ask(const Question& question)
{
    Record r = recordOf(Kind::Question, question.title);
    r.question = question;
    r.icon = question.icon;
    r.text = question.text;
    // Recorded before the answer is looked for, so that an unexpected prompt is in asked() too.
    m_asked << r;
    Answer a;
    if (!next(Kind::Question, &a, question.text))
        return question.escapeButton;
    return a.button;
}

void ScriptedPrompts::tell(Icon icon, const QString& title, const QString& text)
{
    Record r = recordOf(Kind::Message, title);
    r.icon = icon;
    r.text = text;
    m_asked << r;
    Answer a;
    // The result is not needed: a message returns nothing, and next() has already failed the test
    // if it was unexpected.
    next(Kind::Message, &a, text);
}

QString ScriptedPrompts::fileDialog(Kind kind, const FileDialog& dialog)
{
    Record r = recordOf(kind, dialog.title);
    r.dialog = dialog;
    m_asked << r;
    Answer a;
    // An unexpected dialog gives an empty path, just as a cancelled one does.
    return next(kind, &a, dialog.title) ? a.path : QString();
}

QString ScriptedPrompts::openFileName(const FileDialog& dialog)
{
    return fileDialog(Kind::Open, dialog);
}

QString ScriptedPrompts::saveFileName(const FileDialog& dialog)
{
    return fileDialog(Kind::Save, dialog);
}

QString ScriptedPrompts::folderName(const FileDialog& dialog)
{
    return fileDialog(Kind::Folder, dialog);
}

bool ScriptedPrompts::printPreview(const PrintPreview& preview)
{
    Record r = recordOf(Kind::Preview, preview.title);
    r.preview = preview;
    // The pictures go with the job that made them; the test looks at them afterwards.
    for (const QString& path : preview.pageImages)
        r.pictures << QImage(path);
    m_asked << r;
    Answer a;
    return next(Kind::Preview, &a, preview.title) && a.button == 1;
}

Prompts::PrintChoice ScriptedPrompts::printDialog(const PrintDialog& dialog)
{
    Record r = recordOf(Kind::PrintDialog, dialog.documentName);
    r.print = dialog;
    m_asked << r;
    Answer a;
    // Returned unchanged both for a cancelled dialog and for an unexpected one.
    PrintChoice choice;
    if (!next(Kind::PrintDialog, &a, dialog.documentName))
        return choice;
    if (a.button == 1) {
        choice.outcome = PrintChoice::Outcome::Print;
        choice.settings = a.settings;
    } else if (a.button == 2) {
        choice.outcome = PrintChoice::Outcome::Unavailable;
        choice.reason = a.path;
    }
    return choice;
}

QList<int> ScriptedPrompts::confirmProposals(const Proposals& proposals)
{
    Record r = recordOf(Kind::Proposals, proposals.title);
    r.proposals = proposals;
    m_asked << r;
    Answer a;
    return next(Kind::Proposals, &a, proposals.title) ? a.rows : QList<int>();
}

QList<ScriptedPrompts::Record> ScriptedPrompts::take()
{
    // Queued answers stay; only the record of prompts is handed over and emptied.
    QList<Record> records = m_asked;
    m_asked.clear();
    return records;
}

void ScriptedPrompts::reset()
{
    // The busy texts and steps and the delay for cancelling are kept.
    m_answers.clear();
    m_asked.clear();
}

void ScriptedPrompts::runWhileBusy(const QString& text, const std::function<void(JobProgress&)>& job)
{
    m_busyTexts << text;
    // The job works on this local object from the other thread, so the function must not return
    // before the thread has ended; the loop below sees to that.
    JobProgress progress;
    const std::unique_ptr<QThread> worker(QThread::create([&] { job(progress); }));
    QElapsedTimer running;
    running.start();
    worker->start();
    // wait() returns false when 20 ms pass and true once the thread has ended. Steps are thus
    // sampled: one that begins and ends between two looks is not seen, nor is any step of a job
    // done within the first 20 ms.
    while (!worker->wait(20)) {
        // With a delay of 50 the looks at about 20 and 40 ms pass and the one at about 60 cancels.
        // Later looks cancel again until the job ends.
        if (m_cancelAfterMs >= 0 && running.elapsed() >= m_cancelAfterMs)
            progress.cancel();
        const QString step = progress.current().text;
        // Only changes are kept: A, A, B, A is listed as A, B, A. The list runs on over jobs, so a
        // job that begins with the step the last one ended with adds no entry for it.
        if (!step.isEmpty() && (m_busySteps.isEmpty() || m_busySteps.last() != step))
            m_busySteps << step;
    }
}

ScriptedPrompts& ScriptedPrompts::cancelBusyJobsAfter(int ms)
{
    // 0 cancels at the first look; a negative number, as at the start, never does.
    m_cancelAfterMs = ms;
    return *this;
}

} // namespace terevin::test
