/*
 * Exports forms to HTML, either the one in front or all of them, as the session's export mode
 * says. exportHtml() settles the mode and the print-help question, then exportForm() takes each
 * form through its save dialog and FormOutput. A success goes to the status line and a failure to
 * tellOutputFailed(), which the other outputs can share.
 */
#include "commands/exportcommand.h"

#include "commands/formoutput.h"
#include "commands/prompts.h"
#include "export/formexport.h"
#include "session/session.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace terevin {

void warnNotAFormTab(Prompts& prompts)
{
    prompts.tell(Prompts::Icon::Warning, u"Uwaga"_s,
                 u"Wybierz prawidłową zakładkę z dokumentem do wyeksportowania. Do wyboru są:\r\n"
                 "- Karta wypadku,\r\n- Protokół wypadku,\r\n- Statystyczna karta wypadku."_s);
}

void tellOutputFailed(Prompts& prompts, const IoResult& result)
{
    if (result.isCancelled())
        return; // the user stopped it and knows
    if (result.isEngineFailure()) {
        prompts.tell(Prompts::Icon::Error, u"Błąd!"_s, result.reason);
    } else if (result.isRefusedOutput()) {
        // The command line's words, as a sentence of a box.
        QString text = result.reason;
        // Relies on a refused output carrying a non-empty reason, whose first letter is raised
        // here.
        text[0] = text.at(0).toUpper();
        prompts.tell(Prompts::Icon::Error, u"Błąd!"_s, text);
    } else {
        prompts.tell(Prompts::Icon::None, u"Terevin"_s, u"BŁAD! Sprawdź wszystkie pola."_s);
    }
}

ExportCommand::ExportCommand(Session& session, Prompts& prompts, const DataPaths& paths, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_prompts(prompts)
    , m_paths(paths)
{}

bool ExportCommand::askPrintHelp()
{
    if (m_session.isSilenced(Notice::PrintHelp))
        return true;
    // The answer is the button's index. Enter and Escape both give 2, so dismissing the question
    // that way silences it and lets the export go on.
    switch (m_prompts.ask({.title = u"Informacja"_s,
                           .text = u"Czy chcesz dowiedzieć się, jak przygotować plik HTML do wydruku?"_s,
                           .icon = Prompts::Icon::Information,
                           .buttons = {u"Tak"_s, u"Nie"_s, u"Nie pokazuj więcej tego komunikatu"_s},
                           .defaultButton = 2,
                           .escapeButton = 2})) {
    case 0:
        // False makes exportHtml() stop before any save dialog; the question stays unsilenced and
        // comes again at the next export.
        emit printHelpRequested();
        return false;
    case 1:
        return true;
    default:
        m_session.silence(Notice::PrintHelp);
        return true;
    }
}

void ExportCommand::exportHtml(Tab active)
{
    switch (m_session.options().exportMode) {
    case 0:
        // The tab is checked before the question, so a worksheet in front brings only the warning
        // and not the print help as well.
        if (exportedForm(active)) {
            if (askPrintHelp())
                exportForm(active);
        } else {
            warnNotAFormTab(m_prompts);
        }
        break;
    case 1:
        // Asked once for the whole run: "Tak" drops all the forms, not just the first.
        if (!askPrintHelp())
            return;
        // exportForm() returns nothing, so a cancelled dialog or a failed write skips that form
        // alone and the loop goes on to the next one.
        for (const ExportedForm& form : exportedForms()) {
            emit formShown(form.tab);
            exportForm(form.tab);
        }
        break;
    default:
        break; // no such export mode: nothing to do
    }
}

void ExportCommand::exportForm(Tab tab)
{
    // A tab without a form gives null and is passed over silently; the warning for it is
    // exportHtml()'s part.
    const ExportedForm* form = exportedForm(tab);
    if (!form)
        return;
    const QString path = m_prompts.saveFileName({.title = QString::fromUtf16(form->dialogTitle),
                                                 .directory = QDir::currentPath(),
                                                 .filter = u"HTML file (*.htm);;HTML file (*.html)"_s,
                                                 .defaultSuffix = u"htm"_s,
                                                 .proposedName = QString::fromUtf16(form->proposedName),
                                                 .confirmOverwrite = true});
    // An empty path means that no file was chosen, which is no failure and brings no message.
    if (path.isEmpty())
        return;
    const IoResult result =
        FormOutput(m_paths).write(m_session.document(), *form, FormOutput::Format::Html, path, m_session.filePath());
    if (result.ok())
        emit status(u"Prawidłowo zimportowano plik "_s + QDir::toNativeSeparators(path));
    else
        tellOutputFailed(m_prompts, result);
}

} // namespace terevin
