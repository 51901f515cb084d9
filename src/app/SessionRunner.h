#pragma once
/// Runs a parsed session script against a host, in the order the language defines, and turns
/// the first thing that goes wrong into an exit status and one message.

#include "app/SessionHost.h"
#include "app/SessionScript.h"

#include <cstdint>
#include <iosfwd>
#include <string>

namespace app {

/// Drives one SessionHost through scripts. It writes only to the stream given at construction:
/// the final message of each run, one or more lines ending in a newline.
class SessionRunner {
public:
    /// How a run ended.
    enum class Outcome {
        Passed,            ///< every command ran and every expectation held (exit status 0)
        ExpectationFailed, ///< an expectation did not hold; the run stopped there (1)
        Rejected,          ///< the script was refused before anything ran (2)
        CommandFailed,     ///< the host could not carry out a command; the run stopped there (2)
    };

    /// The end of a run.
    struct Result {
        Outcome outcome = Outcome::Passed;
        int exitStatus = 0; ///< 0, 1 or 2, as the outcome says
        /// Passed: "NAME: passed, ..." with counts. Rejected: every error, one a line.
        /// Otherwise the single line "NAME:LINE: ..." of the command that stopped the run.
        std::string message;
        std::size_t commandsRun = 0; ///< commands carried out to the end, prelude included
        std::int64_t framesRun = 0;  ///< frames the runner asked the host for
    };

    /// The host and the stream are borrowed and must outlive the runner.
    SessionRunner(SessionHost& host, std::ostream& out) : m_host(host), m_out(out) {}

    /// Runs the script: rejects it when it has errors or uses a command the host does not
    /// support; otherwise hands `language` and `args` to the host, starts it, and runs the other
    /// commands in order until the end or the first failure. Writes the message to the stream.
    Result run(const SessionScript& script);

    /// The process exit status of an outcome: 0, 1 or 2.
    static int exitStatus(Outcome outcome);

private:
    Result finish(Result result);

    SessionHost& m_host;
    std::ostream& m_out;
};

} // namespace app
