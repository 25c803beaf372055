#pragma once

#include "commands/commands.h"
#include "commands/filecommands.h"
#include "session/session.h"
#include "support/scriptedprompts.h"
#include "support/testenvironment.h"

namespace terevin::test {

// The session and its commands as the program builds them, without a window: the built data
// files (hints, templates), no print engine, and a program directory in a temporary directory.
struct Workbench {
    TestEnvironment env;
    Session session;
    ScriptedPrompts prompts;
    Commands commands{session, prompts, DataPaths(QString::fromUtf8(TEREVIN_BIN_DIR), env.root(), env.root())};
    FileCommands& files() { return commands.files(); }
    Document& document() { return session.document(); }
};

} // namespace terevin::test
