#pragma once
/// A session script read into commands. Parsing checks every line before anything runs: a script
/// with one bad line is rejected as a whole, with the error of every bad line.

#include "app/SessionCommand.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace app {

/// The commands of one script, or the errors that reject it. Errors read
/// "NAME:LINE: what was wrong and what was expected", NAME being the script's display name.
class SessionScript {
public:
    /// Parses script text. `name` is what messages call the script, usually its file path.
    static SessionScript parse(std::string_view text, std::string name);

    /// Reads and parses a file, named in messages by the path as given. A file that cannot be
    /// read gives a script with one error and no commands.
    static SessionScript load(const std::filesystem::path& file);

    /// The display name given to parse, or the path given to load.
    const std::string& name() const { return m_name; }

    /// The commands in script order; empty when the script was rejected.
    const std::vector<SessionCommand>& commands() const { return m_commands; }

    /// Every error found, in line order; empty for a valid script.
    const std::vector<std::string>& errors() const { return m_errors; }

    /// True when the script has no errors and can run.
    bool valid() const { return m_errors.empty(); }

    /// The errors joined one a line, without a final newline.
    std::string errorText() const;

private:
    SessionScript() = default;

    std::string m_name;
    std::vector<SessionCommand> m_commands;
    std::vector<std::string> m_errors;
};

} // namespace app
