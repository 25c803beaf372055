/*
 * Plays the user for benchmark runs: a question gets its escape button, and file and folder
 * choices come back as empty names.
 */
#pragma once

#include "commands/prompts.h"

namespace bench {

// Answers nothing: the benchmark never waits for a dialog.
class SilentPrompts : public terevin::Prompts {
public:
    int ask(const Question& q) override { return q.escapeButton; }
    void tell(Icon, const QString&, const QString&) override {}
    QString openFileName(const FileDialog&) override { return {}; }
    QString saveFileName(const FileDialog&) override { return {}; }
    QString folderName(const FileDialog&) override { return {}; }
    bool printPreview(const PrintPreview&) override { return false; }
    PrintChoice printDialog(const PrintDialog&) override { return {}; }
    // The job still runs, on the calling thread and to its end before this returns; its progress
    // object is a local that nobody watches.
    void runWhileBusy(const QString&, const std::function<void(terevin::JobProgress&)>& job) override
    {
        terevin::JobProgress progress;
        job(progress);
    }
};

} // namespace bench
