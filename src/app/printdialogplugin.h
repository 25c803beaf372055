#pragma once

#include "commands/prompts.h"

#include <QtPlugin>

class QWidget;

namespace terevin {

// The system's print dialog, in a plugin (src/printdialog/) that the window loads the first time
// the user prints: Qt Print Support, which the dialog needs, is then loaded only by those who
// print, and the editor starts without it. This interface is the host's: the plugin implements it.
class PrintDialogPlugin {
public:
    virtual ~PrintDialogPlugin() = default;
    // Shows the dialog modal to parent; Print with the settings chosen, or Cancelled.
    virtual Prompts::PrintChoice choose(QWidget* parent, const Prompts::PrintDialog& dialog) = 0;
};

} // namespace terevin

#define TEREVIN_PRINT_DIALOG_PLUGIN_IID "pl.terevin.PrintDialogPlugin/1"
Q_DECLARE_INTERFACE(terevin::PrintDialogPlugin, TEREVIN_PRINT_DIALOG_PLUGIN_IID)
