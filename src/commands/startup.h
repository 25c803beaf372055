#pragma once

#include "platform/datapaths.h"

#include <QString>

namespace terevin {

class FileTypeRegistration;
class Prompts;
class Session;

// What a start needs from outside, besides the prompts: the seams that tests replace.
struct StartupSources {
    DataPaths paths;
    FileTypeRegistration* registration = nullptr; // none: no registration at start-up
    QString recoveryDir;                          // where the copies of unsaved changes go; none: no copies
};

// The steps of a start that give the session what it works with (FormCreate): the hints, the
// file type's registration, the options with the window's place, and the recovery copies. A step that fails is reported
// and the later steps still run, so the options are still read and a later close does not
// reset them.
void startSession(Session& session, Prompts& prompts, const StartupSources& sources);

// The options file is written when the options are chosen and at the close; a failure is
// reported once a run, and the choices hold for the run all the same. The window's place is
// written at the close beside them.
class OptionsWriter {
public:
    OptionsWriter(const Session& session, Prompts& prompts, const DataPaths& paths);
    void write();
    // A place that cannot be kept costs the user nothing but the window's size: not reported.
    void writePlacement();

private:
    const Session& m_session;
    Prompts& m_prompts;
    DataPaths m_paths;
    bool m_failureReported = false;
};

} // namespace terevin
