/*
 * Takes a form to an HTML file: the export mode picks the forms, a save dialog gives the path, and
 * FormExport::write gets the document, the template and that path. exportHtml settles the
 * print-help question first and then hands over to exportActiveForm, which finds its form through
 * the active tab. So the tab of the form to export must be in front before that call.
 */
#include "app/exportcommand.h"

#include "app/formtabs.h"
#include "app/prompts.h"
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

void tellExportFailed(Prompts& prompts)
{
    prompts.tell(Prompts::Icon::None, u"Terevin"_s, u"BŁAD! Sprawdź wszystkie pola."_s);
}

ExportCommand::ExportCommand(Session& session, Prompts& prompts, FormTabs& tabs, const DataPaths& paths,
                             QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_prompts(prompts)
    , m_tabs(tabs)
    , m_paths(paths)
{}

bool ExportCommand::askPrintHelp()
{
    if (m_session.isSilenced(Notice::PrintHelp))
        return true;
    Prompts::Question question;
    question.title = u"Informacja"_s;
    question.icon = Prompts::Icon::Information;
    question.text = u"Czy chcesz dowiedzieć się, jak przygotować plik HTML do wydruku?"_s;
    question.buttons = {u"Tak"_s, u"Nie"_s, u"Nie pokazuj więcej tego komunikatu"_s};
    question.defaultButton = 2;
    question.escapeButton = 2;
    // The answer is an index into the buttons: 0 shows the help and drops this export, 1 exports,
    // and 2 or any other value silences the notice and exports too.
    switch (m_prompts.ask(question)) {
    case 0:
        emit printHelpRequested();
        return false;
    case 1:
        return true;
    default:
        m_session.silence(Notice::PrintHelp);
        return true;
    }
}

void ExportCommand::exportHtml()
{
    switch (m_session.options().exportMode) {
    case 0:
        // Checked before the question, so a tab without a form gets the warning at once.
        if (exportedForm(m_tabs.active())) {
            if (askPrintHelp())
                exportActiveForm();
        } else {
            warnNotAFormTab(m_prompts);
        }
        break;
    case 1:
        // Asked once for the whole run; "Tak" drops all the forms.
        if (!askPrintHelp())
            return;
        for (const ExportedForm& form : exportedForms()) {
            // exportActiveForm reads the active tab, hence the switch. A cancelled dialog or a
            // failed write ends that form alone, and the loop goes on.
            m_tabs.setActive(form.tab);
            exportActiveForm();
        }
        break;
    default:
        break; // no such export mode: nothing to do
    }
}

void ExportCommand::exportActiveForm()
{
    const ExportedForm* form = exportedForm(m_tabs.active());
    if (!form)
        return;
    Prompts::FileDialog dialog;
    dialog.title = QString::fromUtf16(form->dialogTitle);
    dialog.directory = QDir::currentPath();
    dialog.filter = u"HTML file (*.htm);;HTML file (*.html)"_s;
    dialog.defaultSuffix = u"htm"_s;
    dialog.proposedName = QString::fromUtf16(form->proposedName);
    dialog.confirmOverwrite = m_confirmOverwrite;
    const QString path = m_prompts.saveFileName(dialog);
    // An empty path counts as a cancelled dialog: nothing is written or reported.
    if (path.isEmpty())
        return;
    const QString templatePath = m_paths.templateFile(QString::fromUtf16(form->templateName));
    const IoResult result = FormExport::write(m_session.document(), templatePath, path);
    if (result.ok())
        emit status(u"Prawidłowo zimportowano plik "_s + QDir::toNativeSeparators(path));
    else
        tellExportFailed(m_prompts);
}

} // namespace terevin
