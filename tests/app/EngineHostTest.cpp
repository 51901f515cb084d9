/*
 * Drives the session host with short scripts on the hello scene and checks the exit status, the
 * message and the engine state that come back. Scripts are parsed under the name t.txt, so a
 * message places its failure as t.txt and a line number. Status 0 means the script ran to its end,
 * 1 a failed expectation and 2 a command that could not be carried out. Tests that need only the
 * result use runScript, whose host is gone when it returns; those that look into the engine
 * afterwards build their own host. The field value test needs no host.
 */
#include "app/EngineHost.h"
#include "app/HostWithApp.h"
#include "app/SessionRunner.h"
#include "app/SessionScript.h"
#include "demo/RegisterDemo.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

using namespace app;

namespace {

HostOptions helloOptions() {
    demo::registerDemoClasses(); // the hello scene's sample components
    HostOptions h;
    h.content = VELMORA_CONTENT_DIR;
    h.scene = "hello";
    h.dataDir = std::filesystem::temp_directory_path() / "velmora-host-test";
    return h;
}

SessionRunner::Result runScript(const std::string& text) {
    rt::ScopedLogCapture quiet;
    HostWithApp<> host(helloOptions());
    std::ostringstream out;
    return SessionRunner(host, out).run(SessionScript::parse(text, "t.txt"));
}

TEST(EngineHost, RunsTheHelloSceneScriptToTheEnd) {
    // The Blinker's period is 0.5, so waiting 0.5 seconds reaches one toggle, which turns the lamp
    // from active to inactive.
    auto r =
        runScript("frames 1\nexpect active Hello/Lamp\nwait 0.5\nexpect inactive Hello/Lamp\n"
                  "expect field Hello Blinker toggles 1\nexpect field Hello Blinker period 0.5\n"
                  "expect field Hello Blinker target \"Hello/Lamp\"\n");
    EXPECT_EQ(r.exitStatus, 0) << r.message;
}

TEST(EngineHost, AFailedExpectationExitsWithOneAndNamesTheLine) {
    auto r = runScript("frames 1\n\nexpect inactive Hello/Lamp\n");
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_NE(r.message.find("t.txt:3"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("it is active"), std::string::npos) << r.message;
}

TEST(EngineHost, ACommandThatCannotBeCarriedOutStopsTheRunNamingItsLine) {
    rt::ScopedLogCapture quiet;
    HostWithApp<> host(helloOptions());
    std::ostringstream out;
    auto r = SessionRunner(host, out).run(
        SessionScript::parse("frames 2\nfound BalizaRA_QEX\nframes 5\n", "t.txt"));
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_NE(r.message.find("t.txt:2: command \"found\" failed"), std::string::npos) << r.message;
    // Two frames come from the first line; a count of 7 would mean that the run went on past the
    // failure.
    EXPECT_EQ(host.engine().frameCount(), 2) << "nothing runs after the failed command";
}

TEST(EngineHost, SendReadsTheWordAsTheMethodsParameterKind) {
    // Stop comes well inside the first period of 0.5 seconds, so the count must still be 0 after a
    // whole second.
    auto ok = runScript("frames 1\nsend Hello greet \"Ana\"\nexpect field Hello Greeter "
                        "lastGreeting \"Hello, Ana!\"\n"
                        "send Hello stop\nwait 1\nexpect field Hello Blinker toggles 0\n");
    EXPECT_EQ(ok.exitStatus, 0) << ok.message;
    auto missing = runScript("send Hello/Nobody greet x\n");
    EXPECT_EQ(missing.exitStatus, 2);
    EXPECT_NE(missing.message.find("no object"), std::string::npos) << missing.message;
}

TEST(EngineHost, PathsResolveByNamesFromARootOrByTag) {
    rt::ScopedLogCapture quiet;
    HostWithApp<> host(helloOptions());
    ASSERT_TRUE(host.start().isOk());
    EXPECT_EQ(host.resolve("Hello/Sign")->name(), "Sign") << "inactive objects are found";
    // A leading # starts the path at the object with that tag, and further names go down from
    // there.
    EXPECT_EQ(host.resolve("#hello"), host.resolve("Hello"));
    EXPECT_EQ(host.resolve("#hello/Lamp"), host.resolve("Hello/Lamp"));
    EXPECT_EQ(host.resolve("#nothing"), nullptr);
    EXPECT_EQ(host.resolve("Hello/Ghost"), nullptr);
}

TEST(EngineHost, SpawnTakesAResourceNameOrAContentPath) {
    // The first spawn names no parent and lands at the root; the second is put under Hello.
    auto r = runScript("spawn Spark\nspawn resources/Spark.json Hello\nframes 1\n"
                       "expect active Spark(Clone)\nexpect active Hello/Spark(Clone)\n");
    EXPECT_EQ(r.exitStatus, 0) << r.message;
    auto bad = runScript("spawn ../outside.json\n");
    EXPECT_EQ(bad.exitStatus, 2);
}

TEST(EngineHost, TheAppSeesTheScriptsLanguageAndArguments) {
    rt::ScopedLogCapture quiet;
    HostWithApp<> host(helloOptions());
    std::ostringstream out;
    auto r = SessionRunner(host, out).run(
        SessionScript::parse("language French\nargs -forceLanguage de_DE\nframes 1\n", "t.txt"));
    ASSERT_EQ(r.exitStatus, 0) << r.message;
    EXPECT_EQ(host.engine().environment().systemLanguage, "French");
    // The script gave only the last two words; the program's name stands before them.
    EXPECT_EQ(host.engine().environment().args,
              (std::vector<std::string>{"catalogue", "-forceLanguage", "de_DE"}));
}

struct FieldCase {
    // The actual value is JSON text and is parsed first, while the expected one stays the plain
    // word a script would hold.
    const char* actual;
    const char* expected;
    bool match;
};

TEST(FieldValues, CompareByTheFieldsType) {
    // Numbers match by value within a small tolerance, strings with or without their quotes but
    // with case respected, and arrays whatever their spacing.
    const FieldCase cases[] = {
        {"0.5", "0.5", true},       {"0.30000001", "0.3", true}, {"2", "2.0", true},
        {"2", "3", false},          {"true", "true", true},      {"true", "false", false},
        {"\"Hola\"", "Hola", true}, {"\"Hola\"", "hola", false}, {"\"12\"", "12", true},
        {"null", "null", true},     {"[0, 1]", "[0,1]", true},   {"[0, 1]", "[0]", false},
        {"\"on\"", "\"on\"", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fieldValueMatches(nlohmann::json::parse(c.actual), c.expected), c.match)
            << c.actual << " vs " << c.expected;
    }
}

} // namespace
