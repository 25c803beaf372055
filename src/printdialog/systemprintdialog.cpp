// The plugin of the system's print dialog (Qt Print Support), loaded by the window the first
// time the user prints.
#include "app/printdialogplugin.h"
#include "printdialog/printersettings.h"

#include <QObject>
#include <QPrintDialog>
#include <QPrinter>

namespace terevin {

class SystemPrintDialog : public QObject, public PrintDialogPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TEREVIN_PRINT_DIALOG_PLUGIN_IID)
    Q_INTERFACES(terevin::PrintDialogPlugin)
public:
    Prompts::PrintChoice choose(QWidget* parent, const Prompts::PrintDialog& dialog) override
    {
        QPrinter printer(QPrinter::HighResolution);
        setUpPrinter(printer, dialog.documentName, dialog.pageCount);
        QPrintDialog box(&printer, parent);
        // The pages are made already: no selection, no "current page", only whole pages.
        box.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                       QAbstractPrintDialog::PrintCollateCopies);
        box.setMinMax(1, std::max(dialog.pageCount, 1));
        Prompts::PrintChoice choice;
        if (box.exec() != QDialog::Accepted)
            return choice;
        choice.outcome = Prompts::PrintChoice::Outcome::Print;
        choice.settings = printSettingsFrom(printer);
        return choice;
    }
};

} // namespace terevin

#include "systemprintdialog.moc"
