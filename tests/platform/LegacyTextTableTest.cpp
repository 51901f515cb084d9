/*
 * Checks a table of texts read from CSV, with one row for each key and one column for each
 * language. A table belongs to one engine and is reached through instance(), which finds an
 * existing one or creates it and picks a language. Texts come from a resource file in the content
 * folder or are handed over with loadCsv, which either replaces the contents or reports a problem
 * and changes nothing. Lookups fall back to the key, and a change of language is announced to
 * scene objects by a message, which a small probe component records here.
 */
#include "platform/text/LegacyTextTable.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The Greeting row covers the harder cells: a quoted comma, doubled quotes that stand for one, a
// line break inside quotes and an empty last cell for French.
constexpr const char* kTexts = "KEY,English,Spanish,French\n"
                               "Back,Back,Volver,Retour\n"
                               "Greeting,\"Hello, \"\"friend\"\"\",\"Hola,\namigo\",\n";

/// Records the "OnLocalize" messages it receives and the object they carried.
class LocalizeProbe : public rt::Component {
public:
    static constexpr const char* kClassName = "LocalizeProbe";
    static void describe(rt::ClassBuilder<LocalizeProbe>& b) {
        // Messages find their receiver by this registered name, so the method can stay private.
        b.method("OnLocalize", &LocalizeProbe::OnLocalize);
    }
    std::vector<rt::SceneObject*> received;

private:
    void OnLocalize(rt::SceneObject* table) { received.push_back(table); }
};

// Fetches the engine's table and loads the given CSV into it. The check is an EXPECT because
// googletest's ASSERT macros need a function that returns void.
rt::LegacyTextTable& tableWith(rt::Engine& engine, std::string_view csv) {
    rt::LegacyTextTable& table = rt::LegacyTextTable::instance(engine);
    std::string problem;
    EXPECT_TRUE(table.loadCsv(csv, problem)) << problem;
    return table;
}

TEST(LegacyTextTable, GivesTheTextOfTheCurrentLanguageOrTheKeyItself) {
    // Declared before the engine, so it captures what the engine logs from the start and is
    // destroyed after it.
    rt::ScopedLogCapture log;
    rt::Engine engine;
    rt::LegacyTextTable& table = tableWith(engine, kTexts);
    EXPECT_EQ(table.language(), "English");
    EXPECT_EQ(table.get("Greeting"), "Hello, \"friend\"");
    table.setLanguage("Spanish");
    EXPECT_EQ(table.get("Greeting"), "Hola,\namigo");
    EXPECT_EQ(table.get("Back"), "Volver");
    table.setLanguage("French");
    EXPECT_EQ(table.get("Greeting"), "Greeting") << "an empty cell has no text";
    // has() looks at the current language, so a key whose cell is empty there counts as absent
    // although its row exists.
    EXPECT_FALSE(table.has("Greeting"));
    EXPECT_EQ(table.get("Missing"), "Missing");
    EXPECT_EQ(log.count(rt::LogLevel::Warning, "no texts for the language"), 0u);

    // A language without a column is accepted but logged once, and lookups then give the key. An
    // empty cell, as in French above, causes no such warning.
    table.setLanguage("Polish");
    EXPECT_EQ(table.get("Back"), "Back");
    EXPECT_EQ(log.count(rt::LogLevel::Warning, "no texts for the language \"Polish\""), 1u);
}

TEST(LegacyTextTable, IsOneSharedObjectCreatedOnFirstUse) {
    rt::ScopedLogCapture log;
    rt::Engine engine;
    EXPECT_EQ(engine.find(rt::LegacyTextTable::kObjectName), nullptr);
    rt::LegacyTextTable& first = rt::LegacyTextTable::instance(engine);
    EXPECT_EQ(&rt::LegacyTextTable::instance(engine), &first);
    EXPECT_EQ(engine.find(rt::LegacyTextTable::kObjectName), first.objectPtr());
    // Without content there is nothing to read, which is said once.
    EXPECT_EQ(log.count(rt::LogLevel::Warning, "no text resource \"LegacyTexts\""), 1u);
    EXPECT_EQ(first.get("Back"), "Back");
}

TEST(LegacyTextTable, EachEngineHasATableOfItsOwn) {
    rt::ScopedLogCapture log;
    rt::Engine a;
    rt::LegacyTextTable& ofA = rt::LegacyTextTable::instance(a);
    {
        rt::Engine b;
        rt::LegacyTextTable& ofB = rt::LegacyTextTable::instance(b);
        EXPECT_NE(&ofB, &ofA);
        EXPECT_EQ(&ofB.engine(), &b);
        EXPECT_EQ(&rt::LegacyTextTable::instance(a), &ofA);
        EXPECT_EQ(&rt::LegacyTextTable::instance(b), &ofB);
    }
    // Engine b and its table are gone by now, and the lookup for a must be unaffected.
    EXPECT_EQ(&rt::LegacyTextTable::instance(a), &ofA);
    EXPECT_EQ(a.find(rt::LegacyTextTable::kObjectName), ofA.objectPtr());
}

TEST(LegacyTextTable, UsesATableThatTheSceneAlreadyHas) {
    rt::ScopedLogCapture log;
    rt::Engine engine;
    rt::SceneObject* authored = engine.createObject("Interface");
    // The existing table is found although its object is inactive and has another name. No object
    // under the default name is created beside it.
    authored->setActive(false);
    auto* table = authored->addComponent<rt::LegacyTextTable>();
    EXPECT_EQ(&rt::LegacyTextTable::instance(engine), table);
    EXPECT_EQ(engine.findByPath(rt::LegacyTextTable::kObjectName), nullptr);
}

TEST(LegacyTextTable, ALanguageChangeSendsOnLocalizeWithTheTableToActiveReceiversOnly) {
    rt::ScopedLogCapture log;
    rt::Engine engine;
    rt::LegacyTextTable& table = tableWith(engine, kTexts);
    auto* active = engine.createObject("Active")->addComponent<LocalizeProbe>();
    rt::SceneObject* hidden = engine.createObject("Hidden");
    auto* inactive = hidden->addComponent<LocalizeProbe>();
    hidden->setActive(false);
    engine.createObject("Bystander");

    // Setting the language that is already current sends no message.
    table.setLanguage("English");
    EXPECT_TRUE(active->received.empty()) << "the language did not change";

    table.setLanguage("Spanish");
    ASSERT_EQ(active->received.size(), 1u);
    EXPECT_EQ(active->received[0], table.objectPtr());
    EXPECT_TRUE(inactive->received.empty());
    EXPECT_EQ(log.count(rt::LogLevel::Error), 0u) << "objects without a receiver get nothing";
}

TEST(LegacyTextTable, TakesTheSystemLanguageThenEnglishThenTheFirstColumn) {
    struct Case {
        const char* system;
        const char* csv;
        const char* expected;
    };
    // Danish has no column in either table. English is then taken even from the second column, and
    // without English the first column, French, is used.
    const Case cases[] = {
        {"Spanish", "KEY,English,Spanish\n", "Spanish"},
        {"Danish", "KEY,Spanish,English\n", "English"},
        {"Danish", "KEY,French,Spanish\n", "French"},
    };
    for (const Case& c : cases) {
        const testsupport::TempFolder folder("portiqa-legacy");
        const fs::path& root = folder.path();
        fs::create_directories(root / "resources");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the engine reads it.
        std::ofstream(root / "resources/LegacyTexts.csv") << c.csv;
        {
            rt::ScopedLogCapture log;
            rt::EngineOptions options;
            options.contentRoot = root;
            rt::Engine engine(options);
            // Must be set before the first instance() call, which reads the resource and picks the
            // language.
            engine.environment().systemLanguage = c.system;
            EXPECT_EQ(rt::LegacyTextTable::instance(engine).language(), c.expected) << c.csv;
            EXPECT_EQ(log.count(rt::LogLevel::Warning), 0u);
        }
    }
}

TEST(LegacyTextTable, ReadsLineEndsAndAByteOrderMark) {
    rt::Engine engine;
    // The mark at the start must not become part of the first header cell. Blank lines are
    // skipped, a line end inside quotes is reduced to a single line feed, and the last row needs
    // no line end.
    rt::LegacyTextTable& table =
        tableWith(engine, "\xEF\xBB\xBFKEY,English\r\nYes,Yes\r\n\r\nNo,\"N\r\no\"\r\nOk,Fine");
    EXPECT_EQ(table.get("Yes"), "Yes");
    EXPECT_EQ(table.get("No"), "N\no");
    EXPECT_EQ(table.get("Ok"), "Fine");
}

TEST(LegacyTextTable, RefusesAMalformedTableKeepingItsTexts) {
    struct Case {
        const char* csv;
        const char* problem;
    };
    const Case cases[] = {
        {"", "line 1: the header row"},
        {"KEY,English,\nYes,Yes\n", "line 1: column 3 of the header has no language name"},
        {"KEY,English,English\n", "line 1: the language \"English\" has two columns"},
        {"KEY,English\nYes,Yes\nYes,Sure\n", "line 3: the key \"Yes\" has two rows"},
        {"KEY,English\n,Orphan\n", "line 2: a row without a key"},
        {"KEY,English\nYes,Yes,Extra\n", "line 2: more cells than the header"},
        {"KEY,English\nYes,\"Yes\n", "line 2: a quoted cell is not closed"},
        {"KEY,English\nYes,\"Ye\"s\n", "line 2: text after the closing quote"},
    };
    rt::Engine engine;
    rt::LegacyTextTable& table = tableWith(engine, kTexts);
    // The same table takes all the bad inputs in turn, so a refusal that altered anything would
    // also show in the later rounds.
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_FALSE(table.loadCsv(c.csv, problem)) << c.csv;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.csv << " gave: " << problem;
        EXPECT_EQ(table.get("Back"), "Back") << "the earlier texts stay";
        EXPECT_EQ(table.languages(), (std::vector<std::string>{"English", "Spanish", "French"}));
    }
}

} // namespace
