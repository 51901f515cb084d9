#include "app/SessionRunner.h"

#include "platform/routine/Scheduler.h"

#include <exception>
#include <ostream>
#include <sstream>

// [SECTION] Messages: how commands and what was seen are written
// [SECTION] Execution: one visitor over the command payloads
// [SECTION] Run: rejection, prelude, start, commands

namespace app {

namespace {

// -----------------------------------------------------------------------------------------------
// [SECTION] Messages
// -----------------------------------------------------------------------------------------------

using Command = SessionCommand;
using HostResult = SessionHost::Result;
using Outcome = SessionRunner::Outcome;

// Same quoting as scripts use, so a text in a message can be pasted back into a script.

std::string levelLine(std::optional<rt::LogLevel> level) {
    if (!level) {
        return "a log line";
    }
    const std::string_view name = rt::logLevelName(*level);
    return std::string(*level == rt::LogLevel::Warning ? "a " : "an ") + std::string(name) +
           " line";
}

// A failed `expect log` / `expect event` lists the last few entries it looked at: enough to
// see a near miss (a typo, the wrong level) without flooding the output of a long session.
constexpr std::size_t kShownEntries = 5;

// -----------------------------------------------------------------------------------------------
// [SECTION] Execution
// -----------------------------------------------------------------------------------------------

/// Carries out commands one by one and remembers what the rules need between them: the frames
/// run and the cursors of `expect log` and `expect event`.
///
/// Cursor rule: an `expect log` looks at the lines after the one the previous `expect log`
/// matched (from the start for the first one), takes the first that fits, and moves the cursor
/// past it. A line is thus matched at most once, lines that came before the previous match are
/// never seen again, and two lines of the same frame can be checked one after the other in the
/// order they were written. `expect event` keeps its own cursor by the same rule.
class Executor {
public:
    Executor(SessionHost& host, const std::string& scriptName)
        : m_host(host), m_scriptName(scriptName) {}

    /// Runs one command; false when the run must stop, with outcome() and message() set.
    bool execute(const Command& command) {
        m_command = &command;
        try {
            return std::visit([this](const auto& payload) { return (*this)(payload); },
                              command.payload());
        } catch (const std::exception& e) {
            return error(e.what());
        }
    }

    /// Gives the host the prelude's value, through `call`; false when it failed.
    template <typename Call> bool prelude(const Command& command, Call call) {
        m_command = &command;
        try {
            return check(call());
        } catch (const std::exception& e) {
            return error(e.what());
        }
    }

    Outcome outcome() const { return m_outcome; }
    const std::string& message() const { return m_message; }
    std::int64_t framesRun() const { return m_frames; }

    // One overload per payload; std::visit refuses to compile if one is missing.

    bool operator()(const Command::Wait& c) {
        const double target = m_host.time() + c.seconds;
        // The scheduler's tolerance: three frames of 0.1 s make a wait of 0.3 s despite
        // rounding, as they make a routine's.
        while (m_host.time() + rt::Scheduler::kTimeTolerance < target) {
            const double before = m_host.time();
            if (!frame()) {
                return false;
            }
            if (!(m_host.time() > before)) {
                return error("game time does not advance (it stayed at " + number(before) +
                             " s over a frame)");
            }
        }
        return true;
    }
    bool operator()(const Command::Frames& c) {
        for (std::int64_t i = 0; i < c.count; ++i) {
            if (!frame()) {
                return false;
            }
        }
        return true;
    }
    bool operator()(const Command::Click& c) { return check(m_host.click(c.path)); }
    bool operator()(const Command::Press& c) { return check(m_host.press(c.path)); }
    bool operator()(const Command::Release& c) { return check(m_host.release(c.path)); }
    bool operator()(const Command::Leave& c) { return check(m_host.leave(c.path)); }
    bool operator()(const Command::Tap& c) {
        return check(m_host.press(c.path)) && frame() && check(m_host.release(c.path));
    }
    bool operator()(const Command::Drag& c) {
        for (std::int64_t i = 0; i < c.frames; ++i) {
            if (!check(m_host.drag(c.path, c.dx)) || !frame()) {
                return false;
            }
        }
        return true;
    }
    bool operator()(const Command::DragAt& c) {
        for (std::int64_t i = 0; i < c.frames; ++i) {
            if (!check(m_host.dragAt(c.x, c.y, c.dx)) || !frame()) {
                return false;
            }
        }
        return true;
    }
    bool operator()(const Command::Key& c) { return check(m_host.key(c.name)); }
    bool operator()(const Command::Send& c) {
        return check(m_host.send(c.path, c.method, c.argument));
    }
    bool operator()(const Command::Spawn& c) {
        return check(m_host.spawn(c.templateName, c.parent));
    }
    bool operator()(const Command::Grant& c) { return check(m_host.grant(c.permission)); }
    bool operator()(const Command::Deny& c) { return check(m_host.deny(c.permission)); }
    bool operator()(const Command::Found& c) { return check(m_host.found(c.target)); }
    bool operator()(const Command::Lost& c) { return check(m_host.lost(c.target)); }
    bool operator()(const Command::Screenshot& c) { return check(m_host.screenshot(c.file)); }
    bool operator()(const Command::ClickAt& c) { return check(m_host.clickAt(c.x, c.y)); }
    bool operator()(const Command::TapAt& c) {
        return check(m_host.pressAt(c.x, c.y)) && frame() && check(m_host.releaseAt(c.x, c.y));
    }
    bool operator()(const Command::Clock& c) { return check(m_host.clock(c.at)); }

    // The prelude has gone to the host before start(); here they are already done.
    bool operator()(const Command::Language& /*done*/) { return true; }
    bool operator()(const Command::Args& /*done*/) { return true; }

    bool operator()(const Command::ExpectActive& c) {
        return expect(m_host.expectActive(c.path), c.path + " to be active in the hierarchy");
    }
    bool operator()(const Command::ExpectInactive& c) {
        return expect(m_host.expectInactive(c.path), c.path + " to be inactive in the hierarchy");
    }
    bool operator()(const Command::ExpectText& c) {
        return expect(m_host.expectText(c.path, c.text), c.path + " to show " + quote(c.text));
    }
    bool operator()(const Command::ExpectField& c) {
        return expect(m_host.expectField(c.path, c.className, c.field, c.value),
                      c.className + "." + c.field + " of " + c.path + " to be " + c.value);
    }
    bool operator()(const Command::ExpectSound& c) {
        return expect(m_host.expectSound(c.path, c.clip), c.path + " to play " + c.clip);
    }
    bool operator()(const Command::ExpectSilent& c) {
        return expect(m_host.expectSilent(c.path), c.path + " to be silent");
    }
    bool operator()(const Command::ExpectEnabled& c) {
        return expect(m_host.expectEnabled(c.path, c.className, true),
                      "the " + c.className + " of " + c.path + " to be enabled");
    }
    bool operator()(const Command::ExpectDisabled& c) {
        return expect(m_host.expectEnabled(c.path, c.className, false),
                      "the " + c.className + " of " + c.path + " to be disabled");
    }
    bool operator()(const Command::ExpectChildren& c) {
        return expect(m_host.expectChildren(c.path, c.count),
                      c.path + " to have " + std::to_string(c.count) + " active children");
    }

    bool operator()(const Command::ExpectLog& c) {
        const std::size_t count = m_host.logLineCount();
        for (std::size_t i = m_logCursor; i < count; ++i) {
            const rt::LogRecord record = m_host.logLine(i);
            if ((!c.level || record.level == *c.level) &&
                record.message.find(c.text) != std::string::npos) {
                m_logCursor = i + 1;
                m_logMatchLine = m_command->line();
                return true;
            }
        }
        const std::string since = m_logMatchLine == 0 ? "since the start"
                                                      : "after the line matched by line " +
                                                            std::to_string(m_logMatchLine);
        std::string seen;
        if (m_logCursor >= count) {
            seen = "no line was written " + since;
        } else {
            seen = "the lines written " + since + " were " +
                   listTail(m_logCursor, count, [this](std::size_t i) {
                       const rt::LogRecord record = m_host.logLine(i);
                       return "[" + std::string(rt::logLevelName(record.level)) + "] " +
                              quote(record.message);
                   });
        }
        return expectationFailed(levelLine(c.level) + " containing " + quote(c.text), seen);
    }

    bool operator()(const Command::ExpectEvent& c) {
        const std::size_t count = m_host.usageEventCount();
        for (std::size_t i = m_eventCursor; i < count; ++i) {
            const SessionHost::UsageEvent event = m_host.usageEvent(i);
            if (event.category == c.category && event.action == c.action) {
                m_eventCursor = i + 1;
                m_eventMatchLine = m_command->line();
                return true;
            }
        }
        const std::string since = m_eventMatchLine == 0 ? "since the start"
                                                        : "after the event matched by line " +
                                                              std::to_string(m_eventMatchLine);
        std::string seen;
        if (m_eventCursor >= count) {
            seen = "no event was sent " + since;
        } else {
            seen = "the events sent " + since + " were " +
                   listTail(m_eventCursor, count, [this](std::size_t i) {
                       const SessionHost::UsageEvent event = m_host.usageEvent(i);
                       return event.category + " " + quote(event.action);
                   });
        }
        return expectationFailed("the usage event " + c.category + " " + quote(c.action), seen);
    }

private:
    bool frame() {
        const HostResult result = m_host.runFrame();
        ++m_frames;
        if (!result.isOk()) {
            return error("the frame failed: " + result.text());
        }
        return true;
    }

    // An action's answer: anything but ok stops the run as a command that could not be done.
    bool check(const HostResult& result) {
        if (result.isOk()) {
            return true;
        }
        return error(result.text());
    }

    bool expect(const HostResult& result, const std::string& expected) {
        switch (result.status()) {
        case HostResult::Status::Ok:
            return true;
        case HostResult::Status::Failed:
            return expectationFailed(expected,
                                     result.text().empty() ? "it was not so" : result.text());
        case HostResult::Status::Error:
            return error(result.text());
        }
        return error(result.text());
    }

    bool expectationFailed(const std::string& expected, const std::string& seen) {
        m_outcome = Outcome::ExpectationFailed;
        m_message = where() + "expectation failed: expected " + expected + " but " + seen;
        return false;
    }

    bool error(const std::string& why) {
        m_outcome = Outcome::CommandFailed;
        m_message = where() + "command " + quote(commandName(m_command->kind())) +
                    " failed: " + (why.empty() ? std::string("the host gave no reason") : why);
        return false;
    }

    std::string where() const {
        return m_scriptName + ":" + std::to_string(m_command->line()) + ": ";
    }

    template <typename Describe>
    static std::string listTail(std::size_t first, std::size_t end, Describe describe) {
        std::string out;
        std::size_t from = first;
        if (end - first > kShownEntries) {
            from = end - kShownEntries;
            out = std::to_string(from - first) + " more, then ";
        }
        for (std::size_t i = from; i < end; ++i) {
            if (i != from) {
                out += ", ";
            }
            out += describe(i);
        }
        return out;
    }

    static std::string number(double value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }

    SessionHost& m_host;
    const std::string& m_scriptName;
    const Command* m_command = nullptr;
    Outcome m_outcome = Outcome::Passed;
    std::string m_message;
    std::int64_t m_frames = 0;
    std::size_t m_logCursor = 0;
    int m_logMatchLine = 0;
    std::size_t m_eventCursor = 0;
    int m_eventMatchLine = 0;
};

} // namespace

// -------------------------------------------------------------------------------------------------
// [SECTION] Run
// -------------------------------------------------------------------------------------------------

int SessionRunner::exitStatus(Outcome outcome) {
    switch (outcome) {
    case Outcome::Passed:
        return 0;
    case Outcome::ExpectationFailed:
        return 1;
    case Outcome::Rejected:
    case Outcome::CommandFailed:
        return 2;
    }
    return 2;
}

SessionRunner::Result SessionRunner::run(const SessionScript& script) {
    Result result;
    if (!script.valid()) {
        result.outcome = Outcome::Rejected;
        result.message = script.errorText();
        return finish(std::move(result));
    }

    Executor executor(m_host, script.name());
    auto stop = [&] {
        result.outcome = executor.outcome();
        result.message = executor.message();
        result.framesRun = executor.framesRun();
        return finish(std::move(result));
    };

    // The parser has placed every `language` and `args` before the first command that acts, and
    // allowed at most one `language`; here they go to the host in one piece before it starts.
    const Command* language = nullptr;
    const Command* firstArgs = nullptr;
    std::vector<std::string> words;
    std::size_t preludeCount = 0;
    for (const Command& command : script.commands()) {
        if (command.kind() == CommandKind::Language) {
            language = &command;
            ++preludeCount;
        } else if (command.kind() == CommandKind::Args) {
            const auto& more = command.as<Command::Args>().words;
            words.insert(words.end(), more.begin(), more.end());
            if (firstArgs == nullptr) {
                firstArgs = &command;
            }
            ++preludeCount;
        }
    }
    if (language != nullptr && !executor.prelude(*language, [&] {
            return m_host.language(language->as<Command::Language>().name);
        })) {
        return stop();
    }
    if (firstArgs != nullptr && !executor.prelude(*firstArgs, [&] { return m_host.args(words); })) {
        return stop();
    }
    result.commandsRun = preludeCount;

    try {
        const HostResult started = m_host.start();
        if (!started.isOk()) {
            result.outcome = Outcome::CommandFailed;
            result.message = script.name() + ": the app did not start: " + started.text();
            return finish(std::move(result));
        }
    } catch (const std::exception& e) {
        result.outcome = Outcome::CommandFailed;
        result.message = script.name() + ": the app did not start: " + e.what();
        return finish(std::move(result));
    }

    for (const Command& command : script.commands()) {
        if (command.kind() == CommandKind::Language || command.kind() == CommandKind::Args) {
            continue;
        }
        if (!executor.execute(command)) {
            return stop();
        }
        ++result.commandsRun;
    }

    result.framesRun = executor.framesRun();
    std::ostringstream summary;
    summary << script.name() << ": passed, " << result.commandsRun << " commands, "
            << result.framesRun << " frames, " << m_host.time() << " s of game time";
    result.message = summary.str();
    return finish(std::move(result));
}

SessionRunner::Result SessionRunner::finish(Result result) {
    result.exitStatus = exitStatus(result.outcome);
    m_out << result.message << '\n';
    return result;
}

} // namespace app
