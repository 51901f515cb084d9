/*
 * Checks the session script language, in which each line holds one command that becomes either a
 * typed payload or an exact error text. Two tables push single lines through the parser, one for
 * lines that must give one command and one for lines that must give errors and no command. Later
 * tests use longer scripts for rules that span lines, such as line numbers, collected errors and
 * where language and args may stand. The last tests read real files and so cover the path as
 * script name, unreadable paths and byte-order marks. Messages are mostly compared in full, so
 * rewording one in the parser means changing its rows here.
 */
#include "app/SessionScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace app;
using C = SessionCommand;

namespace {

SessionScript parseOne(const std::string& line) {
    return SessionScript::parse(line, "t.txt");
}

// One accepted line and the payload it must turn into; the source line stays in the row so that a
// failure can show it.
struct GoodLine {
    std::string line;
    // The position of the alternative held here is also read as the command kind, so a row states
    // both the kind and the arguments.
    C::Payload expected;
};

// One rejected line with its complete list of messages, in the order the parser must report them.
struct BadLine {
    std::string line;
    // A list because one line can have several faults: "drag Model x 0" must report both the bad
    // DX and the bad N.
    std::vector<std::string> errors;
};

} // namespace

TEST(SessionScript, EveryCommandParsesIntoItsArgumentsWithQuotesAndCommentsRemoved) {
    // Optional arguments keep "left out" apart from "given but empty": "send Sheet Show" yields
    // nullopt, while the same line with "" yields an empty string. A drag without a frame count
    // gets 1. The limits are inclusive, so "wait 0" and "wait 86400" both pass, and 29 February is
    // accepted in the leap year 2024.
    const std::vector<GoodLine> table = {
        {"wait 0.5", C::Wait{0.5}},
        {"wait 0", C::Wait{0.0}},
        {"wait 2 # let the menu settle", C::Wait{2.0}},
        {"frames 3", C::Frames{3}},
        {"frames 0", C::Frames{0}},
        {"frames 2 #", C::Frames{2}},
        {"click Menu/Play", C::Click{"Menu/Play"}},
        {"click\tMenu/Play\t", C::Click{"Menu/Play"}},
        {"click \"Menu/Play Button\"", C::Click{"Menu/Play Button"}},
        {"press #door/Button", C::Press{"#door/Button"}},
        {"release Root/Door", C::Release{"Root/Door"}},
        {"leave Root/Door", C::Leave{"Root/Door"}},
        {"tap #door", C::Tap{"#door"}},
        {"drag Model -0.25", C::Drag{"Model", -0.25, 1}},
        {"drag Model 2 10", C::Drag{"Model", 2.0, 10}},
        {"key escape", C::Key{"escape"}},
        {"send Sheet Show", C::Send{"Sheet", "Show", std::nullopt}},
        {"send Sheet Show \"Monitor Blanco\"", C::Send{"Sheet", "Show", "Monitor Blanco"}},
        {"send Sheet Show \"\"", C::Send{"Sheet", "Show", ""}},
        {"spawn Sheet", C::Spawn{"Sheet", std::nullopt}},
        {"spawn templates/sheet.json Root/Canvas", C::Spawn{"templates/sheet.json", "Root/Canvas"}},
        {"grant CAMERA", C::Grant{"CAMERA"}},
        {"deny CAMERA", C::Deny{"CAMERA"}},
        {"found Page12", C::Found{"Page12"}},
        {"lost Page12", C::Lost{"Page12"}},
        {"language French", C::Language{"French"}},
        {"args", C::Args{{}}},
        {"args --fast \"two words\" #x", C::Args{{"--fast", "two words", "#x"}}},
        {"expect active Root/Panel", C::ExpectActive{"Root/Panel"}},
        {"expect inactive #panel", C::ExpectInactive{"#panel"}},
        {"expect text Root/Label \"Hello, world\"", C::ExpectText{"Root/Label", "Hello, world"}},
        {"expect text Root/Label Hello", C::ExpectText{"Root/Label", "Hello"}},
        {"expect text Root/Label \"say \\\"hi\\\" \\\\o/\"",
         C::ExpectText{"Root/Label", "say \"hi\" \\o/"}},
        {"expect text Root/Label \"# not a comment\" # a comment",
         C::ExpectText{"Root/Label", "# not a comment"}},
        {"expect text Root/Label \"\"", C::ExpectText{"Root/Label", ""}},
        {"expect field Root/Sheet Ficha indice 3",
         C::ExpectField{"Root/Sheet", "Ficha", "indice", "3"}},
        {"expect log \"loaded\"", C::ExpectLog{std::nullopt, "loaded"}},
        {"expect log error \"missing\"", C::ExpectLog{rt::LogLevel::Error, "missing"}},
        {"expect log exception boom", C::ExpectLog{rt::LogLevel::Exception, "boom"}},
        {"expect event menu \"open sheet\"", C::ExpectEvent{"menu", "open sheet"}},
        {"expect sound Root/Door Ring", C::ExpectSound{"Root/Door", "Ring"}},
        {"expect silent Root/Door", C::ExpectSilent{"Root/Door"}},
        {"screenshot out/menu.png", C::Screenshot{"out/menu.png"}},
        {"click-at 640 360", C::ClickAt{640.0, 360.0}},
        {"tap-at 12.5 0", C::TapAt{12.5, 0.0}},
        {"drag-at 700 450 -4.4", C::DragAt{700.0, 450.0, -4.4, 1}},
        {"drag-at 0 10 2 8", C::DragAt{0.0, 10.0, 2.0, 8}},
        {"clock \"2024-03-05 10:59:30\"", C::Clock{{2024, 3, 5, 10, 59, 30}}},
        {"clock \"2024-02-29 23:59:59\"", C::Clock{{2024, 2, 29, 23, 59, 59}}},
        {"expect enabled Root/Door Collider", C::ExpectEnabled{"Root/Door", "Collider"}},
        {"expect disabled #door AudioSource", C::ExpectDisabled{"#door", "AudioSource"}},
        {"expect children Canvas/List 3", C::ExpectChildren{"Canvas/List", 3}},
        {"  wait 1\r", C::Wait{1.0}},
        {"wait 86400", C::Wait{86400.0}},
    };
    for (const GoodLine& row : table) {
        // All rows run through the same assertions, so without this trace a failure would not tell
        // which line caused it.
        SCOPED_TRACE(row.line);
        const SessionScript script = parseOne(row.line);
        // These must be ASSERTs because the checks below index commands()[0]. The price is that a
        // row failing here ends the test, and the rows after it are not tried.
        ASSERT_TRUE(script.valid()) << script.errorText();
        ASSERT_EQ(script.commands().size(), 1u);
        // Comparing names first makes a wrong kind readable in the failure output. The cast relies
        // on CommandKind listing its values in the same order as the alternatives of the payload;
        // inserting one in only one of the two places breaks this.
        EXPECT_EQ(commandName(script.commands()[0].kind()),
                  commandName(static_cast<CommandKind>(row.expected.index())));
        // A mismatch here prints only that the condition was false, so the traced line is the clue
        // to which argument differs.
        EXPECT_TRUE(script.commands()[0].payload() == row.expected);
    }
}

// A wrong argument count is reported alone, but once the count fits, each bad argument gets its
// own message.
TEST(SessionScript, BadLinesAreRejectedWithTheFileTheLineAndWhatWasExpected) {
    const std::vector<BadLine> table = {
        {"foo 1", {"t.txt:1: unknown command \"foo\""}},
        {"Wait 1", {"t.txt:1: unknown command \"Wait\""}},
        {"wait x", {"t.txt:1: wait expects a number of seconds, got \"x\""}},
        {"wait 1s", {"t.txt:1: wait expects a number of seconds, got \"1s\""}},
        {"wait inf", {"t.txt:1: wait expects a number of seconds, got \"inf\""}},
        {"wait nan", {"t.txt:1: wait expects a number of seconds, got \"nan\""}},
        {"wait -1", {"t.txt:1: wait expects a non-negative number of seconds, got \"-1\""}},
        {"wait 1e308",
         {"t.txt:1: wait expects at most 86400 seconds (one day of game time), got \"1e308\""}},
        {"wait 86400.5",
         {"t.txt:1: wait expects at most 86400 seconds (one day of game time), got "
          "\"86400.5\""}},
        {"wait", {"t.txt:1: wait expects S, got no arguments"}},
        {"wait 1 2", {"t.txt:1: wait expects S, got 2 arguments"}},
        {"frames 1.5",
         {"t.txt:1: frames expects a non-negative whole number of frames, got \"1.5\""}},
        {"frames -2",
         {"t.txt:1: frames expects a non-negative whole number of frames, got \"-2\""}},
        {"frames 2 #fast",
         {"t.txt:1: frames expects N, got 2 arguments (a comment needs a blank after the #)"}},
        {"click", {"t.txt:1: click expects PATH, got no arguments"}},
        {"click \"\"", {"t.txt:1: click expects a non-empty PATH, got \"\""}},
        {"tap A B", {"t.txt:1: tap expects PATH, got 2 arguments"}},
        {"drag Model", {"t.txt:1: drag expects PATH DX [N], got 1 argument"}},
        {"drag Model x", {"t.txt:1: drag expects a number for DX, got \"x\""}},
        {"drag Model 1 0",
         {"t.txt:1: drag expects a positive whole number of frames for N, got \"0\""}},
        {"drag Model x 0",
         {"t.txt:1: drag expects a number for DX, got \"x\"",
          "t.txt:1: drag expects a positive whole number of frames for N, got \"0\""}},
        {"send Sheet", {"t.txt:1: send expects PATH METHOD [ARG], got 1 argument"}},
        {"send Sheet Show a b", {"t.txt:1: send expects PATH METHOD [ARG], got 4 arguments"}},
        {"spawn", {"t.txt:1: spawn expects TEMPLATE [PARENT], got no arguments"}},
        {"language", {"t.txt:1: language expects NAME, got no arguments"}},
        {"expect",
         {"t.txt:1: expect needs what to expect: active, inactive, enabled, disabled, text, field, "
          "log, event, sound or silent"}},
        {"expect visible Root",
         {"t.txt:1: unknown expectation \"visible\" (expected active, inactive, enabled, "
          "disabled, text, field, log, event, sound or silent)"}},
        {"key Escape", {"t.txt:1: key expects a key the app reads (escape), got \"Escape\""}},
        {"key space", {"t.txt:1: key expects a key the app reads (escape), got \"space\""}},
        {"click-at 10", {"t.txt:1: click-at expects X Y, got 1 argument"}},
        {"drag-at 10 20", {"t.txt:1: drag-at expects X Y DX [N], got 2 arguments"}},
        {"drag-at 10 20 1 0",
         {"t.txt:1: drag-at expects a positive whole number of frames for N, got \"0\""}},
        {"tap-at -1 5",
         {"t.txt:1: tap-at expects a non-negative number of pixels for X, got \"-1\""}},
        {"click-at x y",
         {"t.txt:1: click-at expects a non-negative number of pixels for X, got \"x\"",
          "t.txt:1: click-at expects a non-negative number of pixels for Y, got \"y\""}},
        {"clock 2024-03-05",
         {"t.txt:1: clock expects a local date and time \"YYYY-MM-DD "
          "HH:MM:SS\" from 1970 on, got \"2024-03-05\""}},
        {"clock \"2023-02-29 10:00:00\"",
         {"t.txt:1: clock expects a local date and time "
          "\"YYYY-MM-DD HH:MM:SS\" from 1970 on, got "
          "\"2023-02-29 10:00:00\""}},
        {"clock \"2024-03-05 24:00:00\"",
         {"t.txt:1: clock expects a local date and time "
          "\"YYYY-MM-DD HH:MM:SS\" from 1970 on, got "
          "\"2024-03-05 24:00:00\""}},
        {"clock \"2024-3-05 10:00:00\"",
         {"t.txt:1: clock expects a local date and time "
          "\"YYYY-MM-DD HH:MM:SS\" from 1970 on, got "
          "\"2024-3-05 10:00:00\""}},
        {"expect enabled Root", {"t.txt:1: expect enabled expects PATH CLASS, got 1 argument"}},
        {"expect text Root/Label Hello world",
         {"t.txt:1: expect text expects PATH \"TEXT\", got 3 arguments"}},
        {"expect field Root/Sheet Ficha indice",
         {"t.txt:1: expect field expects PATH CLASS FIELD VALUE, got 3 arguments"}},
        {"expect log", {"t.txt:1: expect log expects [LEVEL] \"TEXT\", got no arguments"}},
        {"expect log fatal \"x\"",
         {"t.txt:1: expect log expects a LEVEL of info, warning, error or exception, got "
          "\"fatal\""}},
        {"expect event menu",
         {"t.txt:1: expect event expects CATEGORY \"ACTION\", got 1 argument"}},
        {"expect sound Root/Door", {"t.txt:1: expect sound expects PATH CLIP, got 1 argument"}},
        {"screenshot \"\"", {"t.txt:1: screenshot expects a non-empty FILE, got \"\""}},
        {"click \"Menu/Play", {"t.txt:1: unterminated string, expected a closing \""}},
        {"click \"Menu/Play\\\"", {"t.txt:1: unterminated string, expected a closing \""}},
        {"expect text R \"a\\nb\"",
         {"t.txt:1: unknown escape \\n in a string (only \\\" and \\\\ are known)"}},
        {"expect text R \"a\"b",
         {"t.txt:1: expected a space after the closing quote of \"a\", got 'b'"}},
        {"wait\xe2\x80\x8b 1", {"t.txt:1: unknown command \"wait\\u200B\""}},
        {"\xc2\xa0wait 1", {"t.txt:1: unknown command \"\\u00A0wait\""}},
        {"wa\xefit 1", {"t.txt:1: unknown command \"wa\\xEFit\""}},
        {"wa\x01it 1", {"t.txt:1: unknown command \"wa\\x01it\""}},
        {"wait\xef\xbb\xbf 1", {"t.txt:1: unknown command \"wait\\uFEFF\""}},
        {"ma\xc3\xb1"
         "ana 1",
         {"t.txt:1: unknown command \"ma\xc3\xb1"
          "ana\""}},
        {"click Me\"nu",
         {"t.txt:1: unexpected quote inside the word Me\"nu (quote the whole argument: \"...\")"}},
    };
    for (const BadLine& row : table) {
        SCOPED_TRACE(row.line);
        const SessionScript script = parseOne(row.line);
        // EXPECT lets the loop carry on, so one run shows each row whose message has changed.
        EXPECT_FALSE(script.valid());
        // Comparing whole vectors checks the number and order of messages too: "click-at x y" must
        // complain about X before Y, and an extra message fails the row.
        EXPECT_EQ(script.errors(), row.errors);
        EXPECT_TRUE(script.commands().empty());
    }
}

// Skipped lines still count, so the numbers in messages match what an editor shows for the script.
TEST(SessionScript, CommentsAndBlankLinesAreSkippedAndLineNumbersStayThoseOfTheFile) {
    // The fourth line has no blank after its #, yet it is skipped, because a # that opens the line
    // makes all of it a comment. The blank is only required for a # further along, where it could
    // start an argument.
    const SessionScript script = SessionScript::parse("# journey: open a sheet\n"
                                                      "\n"
                                                      "   \t\n"
                                                      "#click Menu/Play\n"
                                                      "click Menu/Play   # the first product\n"
                                                      "\n"
                                                      "wait 1\n",
                                                      "journey.txt");
    ASSERT_TRUE(script.valid()) << script.errorText();
    // Guards the indexing below, which would run past the end if fewer commands came back.
    ASSERT_EQ(script.commands().size(), 2u);
    EXPECT_EQ(script.commands()[0].line(), 5);
    EXPECT_EQ(script.commands()[0].as<C::Click>().path, "Menu/Play");
    EXPECT_EQ(script.commands()[1].line(), 7);
    EXPECT_EQ(script.name(), "journey.txt");
}

// Parsing goes on after a bad line, so an author sees all mistakes of a script in one run.
TEST(SessionScript, AScriptWithSeveralBadLinesReportsEveryOneInLineOrderAndKeepsNoCommand) {
    const SessionScript script = SessionScript::parse("wait 1\n"
                                                      "jump Menu\n"
                                                      "click Menu/Play\n"
                                                      "frames many\n"
                                                      "expect log loud \"x\"\n",
                                                      "bad.txt");
    EXPECT_FALSE(script.valid());
    EXPECT_TRUE(script.commands().empty());
    const std::vector<std::string> expected = {
        "bad.txt:2: unknown command \"jump\"",
        "bad.txt:4: frames expects a non-negative whole number of frames, got \"many\"",
        "bad.txt:5: expect log expects a LEVEL of info, warning, error or exception, got "
        "\"loud\"",
    };
    EXPECT_EQ(script.errors(), expected);
    // The messages are joined by line breaks, with none after the last.
    EXPECT_EQ(script.errorText(), expected[0] + "\n" + expected[1] + "\n" + expected[2]);
}

// Language and args belong to a prelude that lasts until the first command that acts or runs
// frames. Expectations only look at the state, so they don't end it.
TEST(SessionScript, LanguageAndArgsMayFollowExpectationsButNotACommandThatActs) {
    // Here args stands twice and is accepted, unlike language, which may be given only once.
    const SessionScript fine = SessionScript::parse("expect active Menu\n"
                                                    "language French\n"
                                                    "args --demo\n"
                                                    "args\n"
                                                    "click Menu/Play\n",
                                                    "t.txt");
    EXPECT_TRUE(fine.valid()) << fine.errorText();

    const SessionScript late = SessionScript::parse("args --demo\n"
                                                    "expect active Menu\n"
                                                    "frames 1\n"
                                                    "expect active Menu\n"
                                                    "language French\n"
                                                    "args --fast\n",
                                                    "t.txt");
    const std::vector<std::string> expected = {
        "t.txt:5: language must come before the first command that runs frames or acts (line 3: "
        "frames)",
        "t.txt:6: args must come before the first command that runs frames or acts (line 3: "
        "frames)",
    };
    EXPECT_EQ(late.errors(), expected);
}

// Even "wait 0" and "frames 0" close the prelude: the kind of command decides, not whether any
// time passes.
TEST(SessionScript, EveryActingCommandEndsThePrelude) {
    // This list is kept by hand, so a new acting command is covered only once a line for it is
    // added here.
    const std::vector<std::string> acting = {
        "wait 0",       "frames 0",   "click A",       "press A",
        "release A",    "leave A",    "tap A",         "drag A 1",
        "key escape",   "send A M",   "spawn T",       "grant CAMERA",
        "deny CAMERA",  "found Page", "lost Page",     "screenshot a.png",
        "click-at 1 2", "tap-at 1 2", "drag-at 1 2 3", "clock \"2024-03-05 10:59:30\"",
    };
    for (const std::string& line : acting) {
        SCOPED_TRACE(line);
        const SessionScript script = SessionScript::parse(line + "\nlanguage French\n", "t.txt");
        // Exactly one error also shows that the acting line itself parsed; a typo in the list
        // would add a second one. It must be an ASSERT, since errors()[0] is read next.
        ASSERT_EQ(script.errors().size(), 1u);
        // Only the start of the message is compared, because its end names the acting command and
        // so differs from row to row.
        EXPECT_NE(script.errors()[0].find("t.txt:2: language must come before"), std::string::npos)
            << script.errors()[0];
    }
}

TEST(SessionScript, ASecondLanguageIsRejectedNamingTheFirst) {
    const SessionScript script =
        SessionScript::parse("language French\n# again\nlanguage German\n", "t.txt");
    EXPECT_EQ(script.errors(),
              std::vector<std::string>{"t.txt:3: language given twice (first at line 1)"});
}

TEST(SessionScript, LoadingAFileNamesItByItsPathAndAMissingFileIsAnError) {
    // The process id in the folder name keeps test processes running at the same time from
    // overwriting each other's files.
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                      ("session-script-load-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "journey.txt";
    {
        // The inner block closes the stream, and so flushes it to disk, before load reads the
        // file.
        std::ofstream out(file);
        out << "wait 1\r\nwat 2\r\n";
    }
    const SessionScript script = SessionScript::load(file);
    EXPECT_EQ(script.name(), file.string());
    EXPECT_EQ(script.errors(),
              std::vector<std::string>{file.string() + ":2: unknown command \"wat\""});

    // Nothing was read, so this message carries the path but no line number.
    const SessionScript missing = SessionScript::load(dir / "none.txt");
    EXPECT_EQ(missing.errors(), std::vector<std::string>{(dir / "none.txt").string() +
                                                         ": cannot read the script file"});

    // On POSIX systems a folder can be opened for reading like a file, so a failed open alone
    // would not detect this case; it has a message of its own.
    const SessionScript folder = SessionScript::load(dir);
    EXPECT_FALSE(folder.valid());
    EXPECT_EQ(folder.errors(),
              std::vector<std::string>{dir.string() + ": is a folder, not a script file"});

    // A byte-order mark is not part of the first line; one further on still is an error.
    {
        // Opening the stream again truncates the file, so none of the earlier text is left, and
        // binary mode writes the mark and line ends byte for byte.
        std::ofstream out(file, std::ios::binary);
        out << "\xEF\xBB\xBFwait 1\nframes 2\n";
    }
    const SessionScript marked = SessionScript::load(file);
    EXPECT_TRUE(marked.valid()) << marked.errorText();
    // The count shows that the marked first line was kept as a command and not merely skipped.
    EXPECT_EQ(marked.commands().size(), 2u);
    EXPECT_EQ(SessionScript::parse("wait 1\n\xEF\xBB\xBFwait 1\n", "t.txt").errors(),
              std::vector<std::string>{"t.txt:2: unknown command \"\\uFEFFwait\""});
    // The checks above are EXPECTs, which don't return on failure, so the folder is removed even
    // when one of them fails.
    std::filesystem::remove_all(dir);
}

// Ties the parser to the scripts that are really in use: a stricter rule that breaks one of them
// fails here. The scripts are only parsed, not run.
TEST(SessionScript, EveryScriptOfTheContentPackParses) {
    const std::filesystem::path folder = std::filesystem::path(VELMORA_CONTENT_DIR) / "scripts";
    std::size_t seen = 0;
    // Iterating over a folder that doesn't exist would throw, so its absence is checked first and
    // ends in the skip below.
    if (std::filesystem::is_directory(folder)) {
        // The iterator doesn't descend, so scripts in subfolders are not checked.
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() != ".txt") {
                continue;
            }
            // Counted before loading, so a folder holding nothing but broken scripts fails instead
            // of being skipped.
            ++seen;
            const SessionScript script = SessionScript::load(entry.path());
            EXPECT_TRUE(script.valid()) << script.errorText();
        }
    }
    // Without scripts nothing was checked, and a skip says so where a pass would hide it.
    if (seen == 0) {
        GTEST_SKIP() << "no scripts in " << folder;
    }
}
