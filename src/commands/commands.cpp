/*
 * Builds one session's commands and owns them, all working on the same Session and Prompts given
 * by reference, which must therefore outlive this object.
 */
#include "commands/commands.h"

#include "aids/fieldrules.h"
#include "commands/aidcommands.h"
#include "commands/exportcommand.h"
#include "commands/fieldclicks.h"
#include "commands/filecommands.h"
#include "commands/printcommand.h"
#include "commands/startup.h"
#include "session/session.h"

namespace terevin {

// The rules are declared first in the class, so they exist before the file and aid commands take a
// reference to them, and are destroyed after both.
Commands::Commands(Session& session, Prompts& prompts, const DataPaths& paths)
    : m_rules(std::make_unique<aids::FieldRules>(session.document(), session.hints()))
    , m_files(std::make_unique<FileCommands>(session, prompts, *m_rules))
    , m_export(std::make_unique<ExportCommand>(session, prompts, paths))
    , m_print(std::make_unique<PrintCommand>(session, prompts, paths))
    , m_aids(std::make_unique<AidCommands>(session, *m_rules, prompts))
    , m_clicks(std::make_unique<FieldClicks>(session))
    , m_options(std::make_unique<OptionsWriter>(session, prompts, paths))
{}

Commands::~Commands() = default;

} // namespace terevin
