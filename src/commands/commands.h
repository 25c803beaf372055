#pragma once

#include "platform/datapaths.h"

#include <memory>

namespace terevin {

class AidCommands;
class ExportCommand;
class FieldClicks;
class FileCommands;
class OptionsWriter;
class PrintCommand;
class Prompts;
class Session;
namespace aids {
class FieldRules;
}

// The use cases of one session, built beside it before the window: the window's buttons,
// keys, clicks and drops call them, and tests call them without a window.
class Commands {
public:
    Commands(Session& session, Prompts& prompts, const DataPaths& paths);
    ~Commands();
    Commands(const Commands&) = delete;
    Commands& operator=(const Commands&) = delete;

    aids::FieldRules& rules() const { return *m_rules; }
    FileCommands& files() const { return *m_files; }
    ExportCommand& exports() const { return *m_export; }
    PrintCommand& printing() const { return *m_print; }
    AidCommands& aids() const { return *m_aids; }
    FieldClicks& clicks() const { return *m_clicks; }
    OptionsWriter& options() const { return *m_options; }

private:
    std::unique_ptr<aids::FieldRules> m_rules;
    std::unique_ptr<FileCommands> m_files;
    std::unique_ptr<ExportCommand> m_export;
    std::unique_ptr<PrintCommand> m_print;
    std::unique_ptr<AidCommands> m_aids;
    std::unique_ptr<FieldClicks> m_clicks;
    std::unique_ptr<OptionsWriter> m_options;
};

} // namespace terevin
