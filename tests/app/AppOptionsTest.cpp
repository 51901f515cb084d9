/*
 * Checks how app::parseOptions turns a command line into AppOptions. Accepted lines go through
 * parsed, which fails the test on an error; refused lines call the parser directly and compare its
 * message. Together the cases fix the defaults, the split between the host's options and the app's
 * own words, and the limits on numbers.
 */
#include "app/AppOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

// Puts a program name in front, as the parser expects one in first place. On a refusal the test is
// marked as failed and default options are returned, so the caller's remaining checks still run.
app::AppOptions parsed(Words words) {
    words.insert(words.begin(), "catalogue");
    std::string error;
    const auto o = app::parseOptions(words, error);
    EXPECT_TRUE(o.has_value()) << error;
    return o.value_or(app::AppOptions{});
}

TEST(AppOptions, EveryOptionSetsItsField) {
    const app::AppOptions o =
        parsed({"--content", "/c", "--scene", "main", "--headless", "--fullscreen", "--script",
                "s.txt", "--events", "e.jsonl", "--data-dir", "/d", "--dt", "0.05", "--trace-rect",
                "A/B", "--trace-rect", "C", "--version"});
    EXPECT_EQ(o.content, "/c");
    EXPECT_EQ(o.scene, "main");
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.script, std::filesystem::path("s.txt"));
    EXPECT_EQ(o.events, std::filesystem::path("e.jsonl"));
    EXPECT_EQ(o.dataDir, std::filesystem::path("/d"));
    EXPECT_DOUBLE_EQ(o.dt, 0.05);
    // A repeated --trace-rect accumulates, unlike --scene and --dt, where the last one replaces
    // the others.
    EXPECT_EQ(o.traceRects, (Words{"A/B", "C"}));
    EXPECT_TRUE(o.version);
    EXPECT_FALSE(o.help);
    EXPECT_TRUE(o.appArgs.empty());

    // With no words at all, the paths stay unset and the frame time is a sixtieth of a second.
    const app::AppOptions none = parsed({});
    EXPECT_TRUE(none.content.empty());
    EXPECT_FALSE(none.headless || none.fullscreen || none.help || none.version);
    EXPECT_FALSE(none.script || none.events || none.dataDir);
    EXPECT_DOUBLE_EQ(none.dt, 1.0 / 60.0);
}

TEST(AppOptions, HelpIsAskedForWithEitherSpelling) {
    EXPECT_TRUE(parsed({"--help"}).help);
    EXPECT_TRUE(parsed({"-h"}).help);
    EXPECT_FALSE(parsed({"-help"}).help) << "a one-dash word belongs to the app";
    EXPECT_EQ(parsed({"-help"}).appArgs, Words{"-help"});
}

TEST(AppOptions, OneDashWordsAndWordsAfterTheSeparatorGoToTheAppInOrder) {
    struct Case {
        Words words;
        Words appArgs;
        std::string scene;
    };
    // In the second case the parser keeps "--scene main" and passes on "-a" and "b"; the first
    // "--" is dropped and everything after it goes through unread, so the later "--scene x" does
    // not change the scene and "-h" does not ask for help. The third case shows that a second "--"
    // is an ordinary word.
    const Case cases[] = {
        {{"-forceLanguage", "fr_FR"}, {"-forceLanguage", "fr_FR"}, ""},
        {{"-a", "--scene", "main", "b", "--", "--scene", "x", "--bogus", "-h"},
         {"-a", "b", "--scene", "x", "--bogus", "-h"},
         "main"},
        {{"--", "--"}, {"--"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.words));
        const app::AppOptions o = parsed(c.words);
        EXPECT_EQ(o.appArgs, c.appArgs);
        EXPECT_EQ(o.scene, c.scene);
        EXPECT_FALSE(o.help);
    }
}

TEST(AppOptions, AValueIsTheNextWordWhateverItLooksLikeAndTheLastGivenWins) {
    EXPECT_EQ(parsed({"--scene", "-x"}).scene, "-x");
    EXPECT_EQ(parsed({"--scene", "--headless"}).scene, "--headless");
    // The word was used up as the scene's name, so it must not act as an option as well.
    EXPECT_FALSE(parsed({"--scene", "--headless"}).headless);
    EXPECT_EQ(parsed({"--scene", "a", "--scene", "b"}).scene, "b");
    // Both values are exact in binary, so plain equality is enough.
    EXPECT_EQ(parsed({"--dt", "0.5", "--dt", "0.25"}).dt, 0.25);
}

TEST(AppOptions, ABadCommandLineIsRefusedWithALineNamingTheProblem) {
    struct Case {
        Words words;
        std::string error;
    };
    // The numeric cases lie outside the accepted ranges: 9000 is above 8192, 10x10 is below 16 and
    // a frame time of 2 is above 1. "--sizes" shows that a longer word is not taken for "--size".
    const Case cases[] = {
        {{"--scene"}, "--scene needs a value"},
        {{"--headless", "--size"}, "--size needs a value"},
        {{"--trace-rect"}, "--trace-rect needs a value"},
        {{"--dt"}, "--dt needs a value"},
        {{"--bogus"}, "unknown option --bogus (see --help)"},
        {{"--headless", "--sizes", "1x1"}, "unknown option --sizes (see --help)"},
        {{"--width", "abc"},
         "--width expects a whole number of pixels from 16 to 8192, got \"abc\""},
        {{"--height", "9000"},
         "--height expects a whole number of pixels from 16 to 8192, got \"9000\""},
        {{"--size", "10x10"},
         "--size expects WxH, two whole numbers of pixels from 16 to 8192 "
         "such as 1280x720, got \"10x10\""},
        {{"--dt", "2"}, "--dt expects a frame time in seconds from 0.0001 to 1, got \"2\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.words));
        Words words = c.words;
        words.insert(words.begin(), "catalogue");
        std::string error;
        EXPECT_FALSE(app::parseOptions(words, error).has_value());
        // The whole message is compared, so a change of wording in the parser has to be made here
        // too.
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
