#pragma once

#include "commands/prompts.h"

namespace terevin::test {

// Answers every box with its escape button and asks for no file: a program run by the tests or
// the benchmark never waits for a user.
class SilentPrompts : public Prompts {
public:
    int ask(const Question& q) override { return q.escapeButton; }
    void tell(Icon, const QString&, const QString&) override {}
    QString openFileName(const FileDialog&) override { return {}; }
    QString saveFileName(const FileDialog&) override { return {}; }
    QString folderName(const FileDialog&) override { return {}; }
    bool printPreview(const PrintPreview&) override { return false; }
    PrintChoice printDialog(const PrintDialog&) override { return {}; }
    void runWhileBusy(const QString&, const std::function<void(JobProgress&)>& job) override
    {
        JobProgress progress;
        job(progress);
    }
};

} // namespace terevin::test
