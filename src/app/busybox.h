#pragma once

#include "export/jobprogress.h"

#include <QString>

#include <functional>

class QWidget;

namespace terevin {

// Runs a job of some seconds (the print engine's) on a thread of its own while the window waits
// for it: a box over the window says what is being done, how far it is and for how long, and
// the cursor is busy. The window keeps painting but takes no input, so that the user can neither
// close it, nor start another command, nor change the documentation that the job reads; the
// box's "Przerwij" (or Escape) cancels the job's progress, and the job ends soon. Returns when
// the job is done. (Prompts::runWhileBusy of the real prompts.)
void runInBusyBox(QWidget* window, const QString& text, const std::function<void(JobProgress&)>& job);

} // namespace terevin
