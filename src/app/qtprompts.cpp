/*
 * Each prompt runs a modal dialog over m_parent and turns its outcome into a plain value: a
 * button's index, a path, a yes or no, or a list of rows. Cancelling a file, preview or proposals
 * dialog gives an empty or false result, not an error. The print dialog differs: it comes from a
 * plugin loaded at first use, and failing to load it is an outcome of its own, with a reason.
 */
#include "app/qtprompts.h"

#include "app/busybox.h"
#include "app/importproposalsdialog.h"
#include "app/printdialogplugin.h"
#include "app/printpreviewdialog.h"
#include "platform/datapaths.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

// There is no default label, so a compiler that checks enum switches can point out an icon added
// later.
QMessageBox::Icon boxIcon(Prompts::Icon icon)
{
    switch (icon) {
    case Prompts::Icon::Information:
        return QMessageBox::Information;
    case Prompts::Icon::Question:
        return QMessageBox::Question;
    case Prompts::Icon::Warning:
        return QMessageBox::Warning;
    case Prompts::Icon::Error:
        return QMessageBox::Critical;
    case Prompts::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

// Returns the position of the pressed button in question.buttons, or question.escapeButton when
// none of those was pressed.
int QtPrompts::ask(const Question& question)
{
    QMessageBox box(boxIcon(question.icon), question.title, question.text, QMessageBox::NoButton, m_parent);
    QList<QPushButton*> buttons;
    for (const QString& caption : question.buttons)
        buttons << box.addButton(caption, QMessageBox::AcceptRole);
    if (!buttons.isEmpty()) {
        // An index outside the list falls back to the first button: with two captions, a
        // defaultButton of 5 selects button 0.
        box.setDefaultButton(buttons.value(question.defaultButton, buttons.first()));
        // With several buttons and no escape button set, QMessageBox ignores Escape and the
        // window's close button.
        if (question.escapeButton == NoButton) {
            // Escape closes the box through a button that is not shown.
            QPushButton* closing = box.addButton(QMessageBox::Cancel);
            closing->hide();
            box.setEscapeButton(closing);
        } else {
            box.setEscapeButton(buttons.value(question.escapeButton, buttons.first()));
        }
    }
    box.exec();
    const qsizetype pressed = buttons.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    // The hidden Cancel button is not in the list, so indexOf() gives -1 and the caller receives
    // NoButton.
    return pressed >= 0 ? static_cast<int>(pressed) : question.escapeButton;
}

void QtPrompts::tell(Icon icon, const QString& title, const QString& text)
{
    QMessageBox box(boxIcon(icon), title, text, QMessageBox::Ok, m_parent);
    box.exec();
}

QString QtPrompts::runFileDialog(const FileDialog& dialog, bool save)
{
    QFileDialog fileDialog(m_parent, dialog.title, dialog.directory, dialog.filter);
    fileDialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    fileDialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    fileDialog.setDefaultSuffix(dialog.defaultSuffix);
    // Qt's option is the negative of the field, hence the inversion.
    fileDialog.setOption(QFileDialog::DontConfirmOverwrite, !dialog.confirmOverwrite);
    if (!dialog.proposedName.isEmpty())
        fileDialog.selectFile(dialog.proposedName);
    // An accepted dialog with no selection counts as cancelled, since first() must not be called
    // on an empty list.
    if (fileDialog.exec() != QDialog::Accepted || fileDialog.selectedFiles().isEmpty())
        return {};
    return fileDialog.selectedFiles().first();
}

QString QtPrompts::openFileName(const FileDialog& dialog)
{
    return runFileDialog(dialog, false);
}

QString QtPrompts::saveFileName(const FileDialog& dialog)
{
    return runFileDialog(dialog, true);
}

// Only the title and directory of the request are used; its filter, suffix and proposed name have
// no effect here.
QString QtPrompts::folderName(const FileDialog& dialog)
{
    QFileDialog fileDialog(m_parent, dialog.title, dialog.directory);
    fileDialog.setAcceptMode(QFileDialog::AcceptOpen);
    fileDialog.setFileMode(QFileDialog::Directory);
    fileDialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (fileDialog.exec() != QDialog::Accepted || fileDialog.selectedFiles().isEmpty())
        return {};
    return fileDialog.selectedFiles().first();
}

bool QtPrompts::printPreview(const PrintPreview& preview)
{
    PrintPreviewDialog dialog(preview.title, preview.pageImages, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

Prompts::PrintChoice QtPrompts::printDialog(const PrintDialog& dialog)
{
    PrintChoice unavailable;
    unavailable.outcome = PrintChoice::Outcome::Unavailable;
    // Once the plugin is loaded, the path is not looked up again. After a failure each call starts
    // over, so a file that appears later in the same run is found.
    if (!m_printDialogPlugin.isLoaded()) {
        const QString path =
            m_printDialogPath.isEmpty() ? DataPaths::forRunningProgram().printDialogPlugin() : m_printDialogPath;
        if (!QFileInfo::exists(path)) {
            unavailable.reason = u"nie znaleziono pliku %1"_s.arg(QDir::toNativeSeparators(path));
            return unavailable;
        }
        m_printDialogPlugin.setFileName(path);
    }
    // instance() loads the library if needed and gives null if that fails; the cast also gives
    // null when the plugin's object does not implement this interface. The object belongs to the
    // loader and must not be deleted here.
    auto* plugin = qobject_cast<PrintDialogPlugin*>(m_printDialogPlugin.instance());
    if (!plugin) {
        unavailable.reason = m_printDialogPlugin.errorString();
        return unavailable;
    }
    return plugin->choose(m_parent, dialog);
}

void QtPrompts::runWhileBusy(const QString& text, const std::function<void(JobProgress&)>& job)
{
    runInBusyBox(m_parent, text, job);
}

// Cancelling and accepting with no row ticked both give an empty list, so the caller cannot tell
// them apart.
QList<int> QtPrompts::confirmProposals(const Proposals& proposals)
{
    ImportProposalsDialog dialog(proposals, m_parent);
    return dialog.exec() == QDialog::Accepted ? dialog.tickedRows() : QList<int>();
}

} // namespace terevin
