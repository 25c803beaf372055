#pragma once

#include <QString>

namespace terevin {

// What a reader, a writer or a job of the print engine reports: success, or why it failed and,
// for a reader that stopped inside its input, the line it stopped at (counted from 1).
struct IoResult {
    // What failed, where the caller tells the user apart: the print engine's failures have a
    // message of their own, and so has an output refused because it would replace a document; a
    // job the user stopped is no failure to report.
    enum class Fault : quint8 { File, Engine, RefusedOutput, Cancelled };

    bool failed = false;
    int line = 0;
    QString reason; // the system's own reason, or what was wrong with the input
    Fault fault = Fault::File;

    bool ok() const { return !failed; }
    bool isEngineFailure() const { return failed && fault == Fault::Engine; }
    bool isRefusedOutput() const { return failed && fault == Fault::RefusedOutput; }
    bool isCancelled() const { return failed && fault == Fault::Cancelled; }
    static IoResult success() { return {}; }
    static IoResult failure(const QString& reason, int line = 0) { return {true, line, reason, Fault::File}; }
    static IoResult engineFailure(const QString& reason) { return {true, 0, reason, Fault::Engine}; }
    static IoResult refusedOutput(const QString& reason) { return {true, 0, reason, Fault::RefusedOutput}; }
    static IoResult cancelled() { return {true, 0, QString(), Fault::Cancelled}; }
};

} // namespace terevin
