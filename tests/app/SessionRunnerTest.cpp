/*
 * Runs session scripts given as text against a fake host and checks the calls it receives, the
 * outcome, the exit status and the message. A test prepares the FakeHost's world, has the text
 * parsed and run by a SessionRunner, then compares the recorded calls. The runner sends language
 * and args first, then start, then the other commands in script order until one fails. Exit status
 * is 0 for a pass, 1 for an expectation that did not hold, and 2 for a rejected script, a failed
 * start or a command that could not be carried out.
 */
#include "app/SessionRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

using namespace app;

namespace {

using HostResult = SessionHost::Result;
using Outcome = SessionRunner::Outcome;

/// Records every call as one readable line and keeps a tiny world: which paths are active, what
/// labels show, and a log and an event history that scripts fill through `send`:
/// `send Log LEVEL "text"` writes a log line, `send Analytics CATEGORY "action"` sends an event.
class FakeHost : public SessionHost {
public:
    // Entries are added before a call can fail or throw, so a failing call is still in the list.
    std::vector<std::string> calls;
    // Seconds of game time that one frame adds; zero makes time stand still.
    double dt = 0.1;
    double now = 0.0;
    // A path that is not in the map means that no object exists there, which is different from an
    // entry that is false.
    std::map<std::string, bool> active;
    std::map<std::string, std::string> texts;
    std::vector<rt::LogRecord> log;
    std::vector<UsageEvent> events;
    std::string failingCall; ///< the call (first word of its record) that answers with an error
    std::string throwingCall;
    bool startFails = false;

    Result language(std::string_view name) override { return record("language " + str(name)); }
    Result args(const std::vector<std::string>& words) override {
        std::string line = "args";
        for (const std::string& w : words) {
            line += " [" + w + "]";
        }
        return record(line);
    }
    // Bypasses record, so failingCall and throwingCall have no effect here and startFails alone
    // decides.
    Result start() override {
        calls.push_back("start");
        return startFails ? Result::error("no scene named Menu") : Result::ok();
    }
    // Time moves before the call is recorded, so a frame that fails has still advanced the clock
    // by dt.
    Result runFrame() override {
        now += dt;
        return record("frame");
    }
    double time() const override { return now; }

    Result click(std::string_view path) override { return record("click " + str(path)); }
    Result press(std::string_view path) override { return record("press " + str(path)); }
    Result release(std::string_view path) override { return record("release " + str(path)); }
    Result leave(std::string_view path) override { return record("leave " + str(path)); }
    Result drag(std::string_view path, double dx) override {
        std::ostringstream line;
        line << "drag " << path << ' ' << dx;
        return record(line.str());
    }
    Result key(std::string_view name) override { return record("key " + str(name)); }
    Result clickAt(double x, double y) override { return record("click-at " + xy(x, y)); }
    Result pressAt(double x, double y) override { return record("press-at " + xy(x, y)); }
    Result releaseAt(double x, double y) override { return record("release-at " + xy(x, y)); }
    // Recorded as whole seconds from the start of 1970: 1970-01-02 00:00:01 is one day of 86400 s
    // plus 1, so the record reads 86401.
    Result clock(const rt::LocalDateTime& at) override {
        return record("clock " + std::to_string(at.toSeconds()));
    }
    Result send(std::string_view path, std::string_view method,
                const std::optional<std::string>& argument) override {
        // Log and Analytics are filled before record runs, so a send that is made to fail leaves
        // its entry behind. Other paths are only recorded.
        if (path == "Log") {
            rt::LogRecord line;
            rt::parseLogLevel(method, line.level);
            line.message = argument.value_or("");
            log.push_back(line);
        } else if (path == "Analytics") {
            events.push_back({str(method), argument.value_or("")});
        }
        return record("send " + str(path) + " " + str(method) +
                      (argument ? " [" + *argument + "]" : std::string()));
    }
    Result spawn(std::string_view templateName, const std::optional<std::string>& parent) override {
        return record("spawn " + str(templateName) + (parent ? " " + *parent : std::string()));
    }
    Result grant(std::string_view permission) override {
        return record("grant " + str(permission));
    }
    Result deny(std::string_view permission) override { return record("deny " + str(permission)); }
    Result found(std::string_view target) override { return record("found " + str(target)); }
    Result lost(std::string_view target) override { return record("lost " + str(target)); }
    Result screenshot(std::string_view file) override { return record("screenshot " + str(file)); }

    Result expectActive(std::string_view path) override {
        calls.push_back("expect active " + str(path));
        return activation(path, true);
    }
    Result expectInactive(std::string_view path) override {
        calls.push_back("expect inactive " + str(path));
        return activation(path, false);
    }
    // An unknown label is an error, which the runner reports as a failed command with status 2; a
    // label with other text is a failed expectation with status 1.
    Result expectText(std::string_view path, std::string_view text) override {
        calls.push_back("expect text " + str(path));
        const auto it = texts.find(str(path));
        if (it == texts.end()) {
            return Result::error(str(path) + " has no text display");
        }
        return it->second == text ? Result::ok()
                                  : Result::failed("it shows \"" + it->second + "\"");
    }
    Result expectField(std::string_view path, std::string_view, std::string_view,
                       std::string_view) override {
        calls.push_back("expect field " + str(path));
        return Result::failed("");
    }
    Result expectSound(std::string_view path, std::string_view) override {
        calls.push_back("expect sound " + str(path));
        return Result::failed("it plays nothing");
    }
    Result expectEnabled(std::string_view path, std::string_view className, bool on) override {
        return record("expect " + std::string(on ? "enabled " : "disabled ") + str(path) + " " +
                      str(className));
    }
    Result expectChildren(std::string_view path, std::int64_t count) override {
        return record("expect children " + str(path) + " " + std::to_string(count));
    }
    Result expectSilent(std::string_view path) override {
        calls.push_back("expect silent " + str(path));
        return Result::ok();
    }

    std::size_t logLineCount() const override { return log.size(); }
    rt::LogRecord logLine(std::size_t index) const override { return log.at(index); }
    std::size_t usageEventCount() const override { return events.size(); }
    UsageEvent usageEvent(std::size_t index) const override { return events.at(index); }

private:
    static std::string str(std::string_view text) { return std::string(text); }
    static std::string xy(double x, double y) {
        std::ostringstream out;
        out << x << " " << y;
        return out.str();
    }

    // Shared by the calls whose outcome a test can set. The name compared is the text up to the
    // first space: "click Menu/Nope" gives click, and "frame", which has no space, is taken whole
    // because find returns npos.
    Result record(const std::string& line) {
        calls.push_back(line);
        const std::string first = line.substr(0, line.find(' '));
        if (first == throwingCall) {
            throw std::runtime_error("the renderer lost its context");
        }
        if (first == failingCall) {
            return Result::error("no such object");
        }
        return Result::ok();
    }

    // Failure texts name the state that was found, not the one wanted: with Menu active and false
    // wanted, the answer is "it is active". The runner puts this after its own "but".
    Result activation(std::string_view path, bool wanted) {
        const auto it = active.find(str(path));
        if (it == active.end()) {
            return Result::failed("there is no object at " + str(path));
        }
        if (it->second == wanted) {
            return Result::ok();
        }
        return Result::failed(it->second ? "it is active" : "it is inactive");
    }
};

// Each call of run makes a new SessionRunner, so cursors and counts begin afresh, while host and
// out live for the whole test. Tests that call run more than once replace host to clear its calls,
// log, events and time; out keeps growing.
class SessionRunnerTest : public ::testing::Test {
protected:
    SessionRunner::Result run(const std::string& text) {
        return SessionRunner(host, out).run(SessionScript::parse(text, "t.txt"));
    }

    /// The calls after start, which is where the commands of a script show up.
    std::vector<std::string> callsAfterStart() const {
        // Calls made before start are left out, and so is start itself. If start was never called
        // the result is empty rather than an error.
        auto it = std::find(host.calls.begin(), host.calls.end(), "start");
        return it == host.calls.end() ? std::vector<std::string>{}
                                      : std::vector<std::string>(it + 1, host.calls.end());
    }

    FakeHost host;
    std::ostringstream out;
};

using Calls = std::vector<std::string>;

} // namespace

TEST_F(SessionRunnerTest, TapAtPressesRunsOneFrameAndReleasesAtTheSamePoint) {
    const auto result = run("click-at 640 360\n"
                            "tap-at 10.5 20\n"
                            "clock \"1970-01-02 00:00:01\"\n"
                            "expect enabled Door Collider\n"
                            "expect disabled Door Collider\n");
    EXPECT_EQ(result.outcome, Outcome::Passed) << result.message;
    EXPECT_EQ(host.calls, (Calls{"start", "click-at 640 360", "press-at 10.5 20", "frame",
                                 "release-at 10.5 20", "clock 86401",
                                 "expect enabled Door Collider", "expect disabled Door Collider"}));
    EXPECT_EQ(result.framesRun, 1);
}

TEST_F(SessionRunnerTest, APassingScriptRunsEveryCommandInOrderAndExitsWithZero) {
    host.active["Menu"] = true;
    const auto result = run("click Menu/Play\n"
                            "frames 2\n"
                            "key escape\n"
                            "send Sheet Show \"Monitor\"\n"
                            "spawn Sheet Root\n"
                            "grant CAMERA\n"
                            "deny MIC\n"
                            "found Page12\n"
                            "lost Page12\n"
                            "press Door\n"
                            "leave Door\n"
                            "release Door\n"
                            "expect active Menu\n"
                            "screenshot a.png\n");
    EXPECT_EQ(result.outcome, Outcome::Passed);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(host.calls,
              (Calls{"start", "click Menu/Play", "frame", "frame", "key escape",
                     "send Sheet Show [Monitor]", "spawn Sheet Root", "grant CAMERA", "deny MIC",
                     "found Page12", "lost Page12", "press Door", "leave Door", "release Door",
                     "expect active Menu", "screenshot a.png"}));
    // A frames command counts once however many frames it runs: 14 script lines give 14 commands,
    // and its two frames of 0.1 s give the 0.2 s in the message.
    EXPECT_EQ(result.commandsRun, 14u);
    EXPECT_EQ(result.framesRun, 2);
    EXPECT_EQ(result.message, "t.txt: passed, 14 commands, 2 frames, 0.2 s of game time");
    EXPECT_EQ(out.str(), result.message + "\n");
}

TEST_F(SessionRunnerTest, AnEmptyScriptStillStartsTheAppAndPasses) {
    const auto result = run("# nothing to do\n");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(host.calls, Calls{"start"});
}

// The first command is valid, yet it is not run either: errors are gathered from the whole script,
// and one is enough to keep even start from being called. The message holds one error per line.
TEST_F(SessionRunnerTest, AScriptWithErrorsIsRejectedBeforeTheHostSeesAnything) {
    const auto result = run("click Menu/Play\nwait soon\nfrobnicate\n");
    EXPECT_EQ(result.outcome, Outcome::Rejected);
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(result.message, "t.txt:2: wait expects a number of seconds, got \"soon\"\n"
                              "t.txt:3: unknown command \"frobnicate\"");
    EXPECT_EQ(out.str(), result.message + "\n");
}

// The two args commands are merged into one call, with the quoted pair of words kept as a single
// argument. They and language run ahead of start wherever they stand, and still count among the 5
// commands.
TEST_F(SessionRunnerTest, LanguageAndArgsReachTheHostBeforeItStartsEvenAfterAnExpectation) {
    host.active["Menu"] = true;
    const auto result = run("args --demo\n"
                            "expect active Menu\n"
                            "language French\n"
                            "args \"two words\"\n"
                            "frames 1\n");
    EXPECT_EQ(result.exitStatus, 0) << result.message;
    EXPECT_EQ(host.calls, (Calls{"language French", "args [--demo] [two words]", "start",
                                 "expect active Menu", "frame"}));
    EXPECT_EQ(result.commandsRun, 5u);
}

// With the frame in between, the press is in force for one update before the release; the second
// frame belongs to the frames command.
TEST_F(SessionRunnerTest, TapIsPressThenOneFrameThenRelease) {
    run("tap #door\nframes 1\n");
    EXPECT_EQ(callsAfterStart(), (Calls{"press #door", "frame", "release #door", "frame"}));
}

// The value is sent again before each frame instead of once per drag. Without a frame count, as in
// the second command, the drag lasts one frame.
TEST_F(SessionRunnerTest, DragGivesTheAxisValueBeforeEachOfItsFrames) {
    run("drag Model -0.5 3\ndrag Model 2\n");
    EXPECT_EQ(callsAfterStart(), (Calls{"drag Model -0.5", "frame", "drag Model -0.5", "frame",
                                        "drag Model -0.5", "frame", "drag Model 2", "frame"}));
}

// The runner compares the elapsed time with the wanted seconds and allows a small tolerance. For
// wait 0.25 at 0.1 s a frame it sees 0.1, 0.2 and then 0.3, so three frames run; wait 0 is met at
// once and runs none.
TEST_F(SessionRunnerTest, WaitRunsFramesUntilTheSecondsHavePassedWithinATolerance) {
    struct Case {
        double dt;
        std::string script;
        std::int64_t frames;
    };
    const std::vector<Case> table = {
        {0.1, "wait 1", 10},   // ten frames of 0.1 s add up to just below 1 in doubles
        {0.1, "wait 0.25", 3}, // a partial frame still needs a whole frame
        {0.1, "wait 0", 0},
        {1.0 / 60.0, "wait 1", 60},
        {0.1, "frames 1\nwait 0.3", 4}, // counted from the time the wait begins
        {0.5, "frames 0", 0},
    };
    for (const Case& row : table) {
        SCOPED_TRACE(row.script);
        host = FakeHost{};
        host.dt = row.dt;
        const auto result = run(row.script);
        EXPECT_EQ(result.exitStatus, 0) << result.message;
        EXPECT_EQ(result.framesRun, row.frames);
        EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "frame"), row.frames);
    }
}

// One frame is enough to tell: the time before and after it is the same, so the wait ends as a
// failed command with framesRun at 1.
TEST_F(SessionRunnerTest, AWaitWhoseGameTimeDoesNotAdvanceStopsInsteadOfHanging) {
    host.dt = 0.0;
    const auto result = run("wait 1\n");
    EXPECT_EQ(result.outcome, Outcome::CommandFailed);
    EXPECT_EQ(result.message, "t.txt:1: command \"wait\" failed: game time does not advance (it "
                              "stayed at 0 s over a frame)");
    EXPECT_EQ(result.framesRun, 1);
}

// The failed expectation is not counted, so commandsRun is 1 for the frames command alone, and the
// click after it is never sent. The blank line of the script counts towards the 3 in the message.
TEST_F(SessionRunnerTest, AFailedExpectationStopsTheRunWithStatusOneAndNamesTheLine) {
    host.active["Menu/Panel"] = false;
    const auto result = run("frames 1\n"
                            "\n"
                            "expect active Menu/Panel\n"
                            "click Menu/Play\n");
    EXPECT_EQ(result.outcome, Outcome::ExpectationFailed);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.message, "t.txt:3: expectation failed: expected Menu/Panel to be active in "
                              "the hierarchy but it is inactive");
    EXPECT_EQ(callsAfterStart(), (Calls{"frame", "expect active Menu/Panel"}));
    EXPECT_EQ(result.commandsRun, 1u);
    EXPECT_EQ(out.str(), result.message + "\n");
}

// The runner writes the part up to "but" and the host supplies the rest, as in "it shows" with the
// text. The field row covers a host that gives no reason, where the runner falls back to "it was
// not so".
TEST_F(SessionRunnerTest, EachExpectationSaysWhatWasExpectedAndWhatTheHostSaw) {
    struct Case {
        std::string line;
        std::string message;
    };
    const std::vector<Case> table = {
        {"expect inactive Menu",
         "t.txt:1: expectation failed: expected Menu to be inactive in the hierarchy but it is "
         "active"},
        {"expect active Nowhere",
         "t.txt:1: expectation failed: expected Nowhere to be active in the hierarchy but there "
         "is no object at Nowhere"},
        {"expect text Label \"Hola\"",
         "t.txt:1: expectation failed: expected Label to show \"Hola\" but it shows \"Hello\""},
        {"expect field Sheet Ficha indice 3",
         "t.txt:1: expectation failed: expected Ficha.indice of Sheet to be 3 but it was not so"},
        {"expect sound Door Ring",
         "t.txt:1: expectation failed: expected Door to play Ring but it plays nothing"},
    };
    for (const Case& row : table) {
        SCOPED_TRACE(row.line);
        host = FakeHost{};
        host.active["Menu"] = true;
        host.texts["Label"] = "Hello";
        const auto result = run(row.line);
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(result.message, row.message);
    }
}

// Menu has no entry in texts, so the host answers with an error and not a failed expectation. That
// changes the outcome, and the status from 1 to 2.
TEST_F(SessionRunnerTest, AnExpectationTheHostCannotEvaluateIsACommandFailure) {
    const auto result = run("expect text Menu \"x\"\n");
    EXPECT_EQ(result.outcome, Outcome::CommandFailed);
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.message, "t.txt:1: command \"expect text\" failed: Menu has no text display");
}

TEST_F(SessionRunnerTest, ACommandTheHostCannotCarryOutStopsTheRunWithStatusTwo) {
    host.failingCall = "click";
    const auto result = run("frames 1\nclick Menu/Nope\nframes 1\n");
    EXPECT_EQ(result.outcome, Outcome::CommandFailed);
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.message, "t.txt:2: command \"click\" failed: no such object");
    EXPECT_EQ(callsAfterStart(), (Calls{"frame", "click Menu/Nope"}));
}

// Neither the frame nor the release follows a press that failed. The message names the script's
// own command, tap, not the press inside it.
TEST_F(SessionRunnerTest, AFailingPressStopsATapBeforeItsFrame) {
    host.failingCall = "press";
    const auto result = run("tap Door\n");
    EXPECT_EQ(result.message, "t.txt:1: command \"tap\" failed: no such object");
    EXPECT_EQ(callsAfterStart(), Calls{"press Door"});
}

// The first frame fails and the other four are not tried, but framesRun still counts the one that
// was attempted.
TEST_F(SessionRunnerTest, AFailingFrameStopsTheRunAtTheLineThatAskedForIt) {
    host.failingCall = "frame";
    const auto result = run("frames 5\n");
    EXPECT_EQ(result.message, "t.txt:1: command \"frames\" failed: the frame failed: no such "
                              "object");
    EXPECT_EQ(result.framesRun, 1);
}

// The exception does not leave run; its what text takes the place of a host's error message.
TEST_F(SessionRunnerTest, AnExceptionFromTheHostIsReportedAsAFailedCommand) {
    host.throwingCall = "screenshot";
    const auto result = run("screenshot out.png\n");
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.message,
              "t.txt:1: command \"screenshot\" failed: the renderer lost its context");
}

// The language call comes before start and so is recorded, while the frame never happens. The
// message names the script but no line of it, since no command is at fault.
TEST_F(SessionRunnerTest, AnAppThatDoesNotStartRunsNoCommand) {
    host.startFails = true;
    const auto result = run("language French\nframes 1\n");
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.message, "t.txt: the app did not start: no scene named Menu");
    EXPECT_EQ(host.calls, (Calls{"language French", "start"}));
}

// The log cursor starts at the beginning of the run, not at the first expect log, so the two
// frames in between do not hide the line.
TEST_F(SessionRunnerTest, ExpectLogSeesLinesWrittenBeforeItsFirstUseAndMatchesSubstrings) {
    const auto result = run("send Log info \"Loaded scene Menu in 3 ms\"\n"
                            "frames 2\n"
                            "expect log \"scene Menu\"\n");
    EXPECT_EQ(result.exitStatus, 0) << result.message;
}

// A match moves the cursor past the matched line, and no new line follows it here. The message
// refers to the earlier expectation by its place in the script, 2.
TEST_F(SessionRunnerTest, ExpectLogDoesNotSeeALineAgainOnceMatched) {
    const auto result = run("send Log info \"ready\"\n"
                            "expect log \"ready\"\n"
                            "frames 1\n"
                            "expect log \"ready\"\n");
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.message, "t.txt:4: expectation failed: expected a log line containing "
                              "\"ready\" but no line was written after the line matched by line 2");
}

// Matching "second" moves the cursor past both lines, so "first" can no longer be found, although
// the two were written without a frame between them.
TEST_F(SessionRunnerTest, ExpectLogChecksLinesOfOneMomentInTheOrderTheyWereWritten) {
    const std::string writes = "send Log info \"first\"\n"
                               "send Log info \"second\"\n";
    EXPECT_EQ(run(writes + "expect log first\nexpect log second\n").exitStatus, 0);

    host = FakeHost{};
    const auto reversed = run(writes + "expect log second\nexpect log first\n");
    EXPECT_EQ(reversed.exitStatus, 1);
    EXPECT_EQ(reversed.message,
              "t.txt:4: expectation failed: expected a log line containing \"first\" but no "
              "line was written after the line matched by line 3");
}

// The info line contains the text too, but only an error line would do. The lines passed over are
// listed with their levels, in the order written.
TEST_F(SessionRunnerTest, ExpectLogWithALevelIgnoresLinesOfOtherLevelsAndListsWhatItSaw) {
    const auto result = run("send Log warning \"texture missing\"\n"
                            "send Log info \"texture loaded\"\n"
                            "expect log error \"texture\"\n");
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.message,
              "t.txt:3: expectation failed: expected an error line containing \"texture\" but "
              "the lines written since the start were [warning] \"texture missing\", [info] "
              "\"texture loaded\"");

    host = FakeHost{};
    EXPECT_EQ(run("send Log warning \"texture missing\"\n"
                  "expect log warning \"texture\"\n")
                  .exitStatus,
              0);
}

// Seven lines were written and five are shown, line3 to line7; the remaining two are given as a
// count.
TEST_F(SessionRunnerTest, AFailedExpectLogShowsOnlyTheLastFewLines) {
    std::string script;
    for (int i = 1; i <= 7; ++i) {
        script += "send Log info line" + std::to_string(i) + "\n";
    }
    const auto result = run(script + "expect log absent\n");
    EXPECT_EQ(result.message,
              "t.txt:8: expectation failed: expected a log line containing \"absent\" but the "
              "lines written since the start were 2 more, then [info] \"line3\", [info] "
              "\"line4\", [info] \"line5\", [info] \"line6\", [info] \"line7\"");
}

// The text "open" is part of "open sheet" and would satisfy expect log, but an event's action has
// to match as a whole. An event is used up by its match just as a log line is.
TEST_F(SessionRunnerTest, ExpectEventMatchesCategoryAndActionExactlyWithItsOwnCursor) {
    const std::string writes = "send Analytics menu \"open sheet\"\n"
                               "send Log info \"opened\"\n";
    // The log cursor moving does not move the event cursor.
    EXPECT_EQ(run(writes + "expect log opened\nexpect event menu \"open sheet\"\n").exitStatus, 0);

    host = FakeHost{};
    const auto partial = run(writes + "expect event menu \"open\"\n");
    EXPECT_EQ(partial.exitStatus, 1);
    EXPECT_EQ(partial.message,
              "t.txt:3: expectation failed: expected the usage event menu \"open\" but the events "
              "sent since the start were menu \"open sheet\"");

    host = FakeHost{};
    const auto again = run(writes + "expect event menu \"open sheet\"\n"
                                    "expect event menu \"open sheet\"\n");
    EXPECT_EQ(again.message,
              "t.txt:4: expectation failed: expected the usage event menu \"open sheet\" but no "
              "event was sent after the event matched by line 3");
}

// The line is in the host's log before either run and is found by both, so a run starts reading at
// the first line the host holds and takes no position over from the run before it.
TEST_F(SessionRunnerTest, ARunnerRunsASecondScriptWithFreshCursors) {
    SessionRunner runner(host, out);
    host.log.push_back({rt::LogLevel::Info, "ready", 0.0, 0});
    EXPECT_EQ(runner.run(SessionScript::parse("expect log ready\n", "a.txt")).exitStatus, 0);
    EXPECT_EQ(runner.run(SessionScript::parse("expect log ready\n", "b.txt")).exitStatus, 0);
}
