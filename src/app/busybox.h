#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace terevin {

// Runs a job of some seconds (the print engine's) on a thread of its own while the window waits
// for it: a box over the window says what is being done and the cursor is busy. The window
// keeps painting but takes no input, so that the user can neither close it, nor start another
// command, nor change the documentation that the job reads. Returns when the job is done.
// (Prompts::runWhileBusy of the real prompts.)
void runInBusyBox(QWidget* window, const QString& text, const std::function<void()>& job);

} // namespace terevin
