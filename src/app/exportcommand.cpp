#include "app/exportcommand.h"

#include "app/mainwindow.h"
#include "app/printhelpdialog.h"
#include "app/prompts.h"
#include "export/formexport.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace terevin {

ExportCommand::ExportCommand(MainWindow& window)
    : QObject(&window)
    , m_window(window)
{}

bool ExportCommand::askPrintHelp()
{
    if (m_window.komunikat(1))
        return true;
    Prompts::Question question;
    question.title = u"Informacja"_s;
    question.icon = Prompts::Icon::Information;
    question.text = u"Czy chcesz dowiedzieć się, jak przygotować plik HTML do wydruku?"_s;
    question.buttons = {u"Tak"_s, u"Nie"_s, u"Nie pokazuj więcej tego komunikatu"_s};
    question.defaultButton = 2;
    question.escapeButton = 2;
    switch (m_window.prompts().ask(question)) {
    case 0:
        m_window.printHelpDialog().showDialog();
        return false;
    case 1:
        return true;
    default:
        m_window.setKomunikat(1);
        return true;
    }
}

void ExportCommand::ToolButton8Click()
{
    switch (m_window.OPCJA.exportMode()) {
    case 0:
        if (exportedForm(m_window.activeTab())) {
            if (askPrintHelp())
                Eksport();
        } else {
            m_window.prompts().tell(Prompts::Icon::Warning, u"Uwaga"_s,
                                    u"Wybierz prawidłową zakładkę z dokumentem do wyeksportowania. Do wyboru są:\r\n"
                                    "- Karta wypadku,\r\n- Protokół wypadku,\r\n- Statystyczna karta wypadku."_s);
        }
        break;
    case 1:
        if (!askPrintHelp())
            return;
        for (const ExportedForm& form : exportedForms()) {
            m_window.setActiveTab(form.tab);
            Eksport();
        }
        break;
    default:
        break; // no such export mode: nothing to do
    }
}

void ExportCommand::Eksport()
{
    const ExportedForm* form = exportedForm(m_window.activeTab());
    if (!form)
        return;
    Prompts::FileDialog dialog;
    dialog.title = QString::fromUtf16(form->dialogTitle);
    dialog.directory = QDir::currentPath();
    dialog.filter = u"HTML file (*.htm);;HTML file (*.html)"_s;
    dialog.defaultSuffix = u"htm"_s;
    dialog.proposedName = QString::fromUtf16(form->proposedName);
    dialog.confirmOverwrite = confirmOverwrite;
    const QString path = m_window.prompts().saveFileName(dialog);
    if (path.isEmpty())
        return;
    const QString templatePath = m_window.services().paths.templateFile(QString::fromUtf16(form->templateName));
    const auto result = FormExport::write(m_window.document(), templatePath, path);
    if (result.ok())
        m_window.setStatus(u"Prawidłowo zimportowano plik "_s + QDir::toNativeSeparators(path));
    else
        m_window.prompts().tell(Prompts::Icon::None, u"Terevin"_s, u"BŁAD! Sprawdź wszystkie pola."_s);
}

} // namespace terevin
