/*
 * Checks how a content folder is indexed once, how each file gets its kind and how loads are
 * cached, refused or reported. The fixture writes files and links into a temporary folder; a case
 * adds its own, and only then opens the database, because files written later are not in the
 * index. Loaders are registered on the open database and turn the bytes of a file into an asset,
 * with small fake assets standing for kinds that have no loader by default. Failures come back as
 * null together with a log entry, so most cases capture the log and look for the path and the
 * reason.
 */
#include "platform/content/AssetDatabase.h"
#include "platform/content/TextAsset.h"
#include "platform/core/Log.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace rt;
namespace fs = std::filesystem;

namespace {

/// An asset of a kind the runtime does not define, built by the tests' own loader.
class FakeTemplate : public Asset {
public:
    // The static constant lets a typed load know the wanted kind without having an object, and
    // kind() returns the same constant so that the two cannot disagree.
    static constexpr AssetKind kAssetKind = AssetKinds::kTemplate;
    FakeTemplate(const AssetSource& source, std::string titleText)
        : Asset(source), title(std::move(titleText)) {}
    AssetKind kind() const override { return kAssetKind; }
    std::string title;
};

class FakeAudio : public Asset {
public:
    static constexpr AssetKind kAssetKind = AssetKinds::kAudio;
    // Keeps only the number of bytes, which is enough to show that the loader was given the
    // contents of the file.
    explicit FakeAudio(const AssetSource& source) : Asset(source), size(source.bytes.size()) {}
    AssetKind kind() const override { return kAssetKind; }
    std::size_t size;
};

/// A content folder in a fresh temporary directory, with a file and a folder beside it
/// (outside the content) and links that lead there.
class AssetDatabaseTest : public ::testing::Test {
protected:
    // Relative link targets are resolved from the folder that holds the link, so "../outside"
    // starts at the content folder and leads to its sibling. Two of the links escape, one to a
    // file and one to a folder, and the third stays inside.
    void SetUp() override {
        root = m_base / "content";
        outside = m_base / "outside";
        fs::create_directories(root);
        fs::create_directories(outside);

        write("notes.txt", "plain notes\n");
        write("scenes/main.json", R"({"kind": "scene", "roots": []})");
        write("templates/card.template.json", R"({"kind": "template", "title": "Card"})");
        write(outside / "secret.txt", "outside the content");
        fs::create_symlink("../outside/secret.txt", root / "escape.txt");
        fs::create_directory_symlink("../outside", root / "elsewhere");
        fs::create_symlink("notes.txt", root / "alias.txt");
    }

    // A relative path lands in the content folder and an absolute one is used as it is, which is
    // how the file outside gets written. Missing parent folders are created. Binary mode keeps
    // line endings and odd bytes exactly as given.
    void write(const fs::path& path, std::string_view bytes) {
        const fs::path absolute = path.is_absolute() ? path : root / path;
        fs::create_directories(absolute.parent_path());
        std::ofstream(absolute, std::ios::binary) << bytes;
    }

    /// Opens the database over the folder as written so far. The console is muted while it
    /// indexes, since the fixture's escaping links are reported then; `indexLog` keeps what
    /// was logged.
    AssetDatabase& open() {
        // A second call replaces the database, so a reference returned by an earlier one must no
        // longer be used. The capture ends with this function, and later messages go to whatever
        // capture the case itself has opened.
        ScopedLogCapture capture;
        m_database = std::make_unique<AssetDatabase>(root);
        indexLog = capture.records();
        return *m_database;
    }
    std::size_t indexErrors(std::string_view text) const {
        std::size_t count = 0;
        for (const LogRecord& record : indexLog) {
            // The condition is a bool and adds 1 or 0, so this counts the errors that contain the
            // text.
            count +=
                record.level == LogLevel::Error && record.message.find(text) != std::string::npos;
        }
        return count;
    }

    // A file without a title gives an empty one. Malformed JSON makes the parser throw, which is
    // left to the database to handle.
    static std::shared_ptr<Asset> loadTemplate(const AssetSource& source) {
        const nlohmann::json json = nlohmann::json::parse(source.text());
        return std::make_shared<FakeTemplate>(source, json.value("title", ""));
    }

    // Filled in by SetUp and not by an initializer, because m_base is declared further down and
    // does not exist yet when this member is constructed.
    fs::path root;
    fs::path outside;
    std::vector<LogRecord> indexLog;

private:
    // Declared before the database so that it is destroyed after it: the folder outlives whatever
    // reads from it.
    testsupport::TempFolder m_base{"portiqa-assetdb"};
    std::unique_ptr<AssetDatabase> m_database;
};

TEST_F(AssetDatabaseTest, ATextFileLoadsWithItsBytesUnchanged) {
    // A byte order mark, CRLF endings and a byte that is not UTF-8 all survive.
    const std::string bytes = "\xEF\xBB\xBFline one\r\nl\xE9ne two\r\n";
    // The hex escapes above end where they should only because the letters after them, l and n,
    // are not hex digits. A letter from a to f there would be read as part of the escape.
    write("data/lines.txt", bytes);
    AssetDatabase& database = open();

    const auto text = database.load<TextAsset>("data/lines.txt");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), bytes);
    // Building the expected vector converts each char to an unsigned byte, so 0xE9 compares as 233
    // even where char is signed.
    EXPECT_EQ(text->bytes(), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    EXPECT_EQ(text->name(), "lines");
    EXPECT_EQ(text->path(), "data/lines.txt");
    EXPECT_EQ(text->kind(), AssetKinds::kText);
}

TEST_F(AssetDatabaseTest, TextExtensionsAreRecognisedWhateverTheirCase) {
    const std::vector<std::string> textFiles = {"a.txt", "b.xml", "c.csv",
                                                "d.md",  "E.TXT", "f.Xml"};
    for (const std::string& file : textFiles) {
        write("texts/" + file, "x");
    }
    // A file with an extension that nothing claims has an empty kind, which is how kindOf says
    // that it does not know the file.
    write("texts/g.bin", "x");
    AssetDatabase& database = open();

    for (const std::string& file : textFiles) {
        SCOPED_TRACE(file);
        EXPECT_EQ(database.kindOf("texts/" + file), AssetKinds::kText);
        EXPECT_NE(database.load<TextAsset>("texts/" + file), nullptr);
    }
    EXPECT_EQ(database.kindOf("texts/g.bin"), "");
}

TEST_F(AssetDatabaseTest, AnAssetIsNamedAfterItsFileWithoutAnyExtension) {
    EXPECT_EQ(AssetDatabase::nameOf("templates/card.template.json"), "card");
    EXPECT_EQ(AssetDatabase::nameOf("notes.txt"), "notes");
    EXPECT_EQ(AssetDatabase::nameOf("voices/puertaAbierta_ES.wav"), "puertaAbierta_ES");
    EXPECT_EQ(AssetDatabase::nameOf("README"), "README");
}

// The path is normalised before the cache is searched, so "./notes.txt" finds the entry of
// "notes.txt". Typed and untyped loads share that entry as well.
TEST_F(AssetDatabaseTest, ASecondLoadOfAPathGivesTheSameObject) {
    AssetDatabase& database = open();
    const auto first = database.load("notes.txt");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(database.load("notes.txt"), first);
    // Spellings of the same path share the cached asset.
    EXPECT_EQ(database.load("./notes.txt"), first);
    EXPECT_EQ(database.load<TextAsset>("notes.txt"), first);
}

TEST_F(AssetDatabaseTest, ACachedAssetIsNotReadAgainFromDisk) {
    AssetDatabase& database = open();
    const auto first = database.load<TextAsset>("notes.txt");
    ASSERT_NE(first, nullptr);
    // Changing the file after the first load must not show: the second load gives the text read
    // earlier.
    write("notes.txt", "changed on disk");
    EXPECT_EQ(database.load<TextAsset>("notes.txt")->text(), "plain notes\n");
}

TEST_F(AssetDatabaseTest, AMissingFileGivesNothingAndAnErrorNamingIt) {
    AssetDatabase& database = open();
    ScopedLogCapture capture;
    EXPECT_EQ(database.load("scenes/nowhere.json"), nullptr);
    EXPECT_EQ(capture.count(LogLevel::Error, "'scenes/nowhere.json'"), 1u) << capture.messages()[0];
    EXPECT_FALSE(database.contains("scenes/nowhere.json"));
}

// The index is made when the database opens and is not refreshed by a failed load. The message has
// to mention the indexing, since the file does exist on disk by then.
TEST_F(AssetDatabaseTest, AFileAddedAfterIndexingIsNotFoundAndTheErrorSaysWhy) {
    AssetDatabase& database = open();
    write("late.txt", "too late");
    ScopedLogCapture capture;
    EXPECT_EQ(database.load("late.txt"), nullptr);
    EXPECT_EQ(capture.count(LogLevel::Error, "indexed"), 1u);
}

// Paths are judged by how they are written as well as by where they lead. An absolute path is
// refused even if it names a content file, and ".." is refused even if the path ends up inside.
// Backslashes are no separators here, and a path that names a folder is no file.
TEST_F(AssetDatabaseTest, PathsThatLeaveTheContentFolderAreRefused) {
    AssetDatabase& database = open();
    struct Case {
        std::string path;
        std::string why;
    };
    const std::vector<Case> cases = {
        {"../outside/secret.txt", "'..'"},
        // Refused even when the path comes back inside.
        {"scenes/../notes.txt", "'..'"},
        {(root / "notes.txt").string(), "absolute"},
        {"/etc/hostname", "absolute"},
        {"escape.txt", "outside the content folder"},
        {"elsewhere/secret.txt", "outside the content folder"},
        {"scenes\\..\\notes.txt", "'/'"},
        {"", "empty"},
        {".", "folder"},
        {"scenes/", "folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("path \"" + c.path + "\"");
        // Both load and resolve are called with the path and each logs its own refusal, hence the
        // counts of two below.
        ScopedLogCapture capture;
        EXPECT_EQ(database.load(c.path), nullptr);
        EXPECT_EQ(database.resolve(c.path), std::nullopt);
        // Fatal, because the message of the next check reads the first log entry, which has to
        // exist.
        ASSERT_EQ(capture.count(LogLevel::Error), 2u);
        EXPECT_EQ(capture.count(LogLevel::Error, c.why), 2u) << capture.messages()[0];
        EXPECT_EQ(capture.count(LogLevel::Error, "'" + c.path + "'"), 2u);
    }
}

TEST_F(AssetDatabaseTest, ALinkLeadingOutOfTheFolderIsReportedWhenIndexing) {
    AssetDatabase& database = open();
    EXPECT_EQ(indexErrors("'escape.txt'"), 1u);
    // The linked folder is reported once under its own name, and the files behind it are never
    // listed.
    EXPECT_EQ(indexErrors("'elsewhere'"), 1u);
    EXPECT_FALSE(database.contains("escape.txt"));
    for (const std::string& file : database.files()) {
        EXPECT_NE(file, "escape.txt");
        EXPECT_FALSE(file.starts_with("elsewhere/")) << file;
    }
}

// Being in the index is not enough: where the path really leads is checked again at the load. Here
// a plain file was indexed and then swapped for a link to the outside.
TEST_F(AssetDatabaseTest, AFileReplacedByAnEscapingLinkAfterIndexingIsRefused) {
    AssetDatabase& database = open();
    ASSERT_TRUE(database.contains("notes.txt"));
    fs::remove(root / "notes.txt");
    fs::create_symlink(outside / "secret.txt", root / "notes.txt");

    ScopedLogCapture capture;
    EXPECT_EQ(database.load("notes.txt"), nullptr);
    EXPECT_EQ(capture.count(LogLevel::Error, "outside the content folder"), 1u);
}

TEST_F(AssetDatabaseTest, ALinkThatStaysInsideTheFolderIsFollowed) {
    AssetDatabase& database = open();
    const auto alias = database.load<TextAsset>("alias.txt");
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(alias->text(), "plain notes\n");
    // A link resolves to the file it points at, so the canonical path is that of notes.txt and not
    // of alias.txt.
    EXPECT_EQ(database.resolve("alias.txt"), fs::canonical(root / "notes.txt"));
}

TEST_F(AssetDatabaseTest, ResolveGivesTheCanonicalPathOfAFileInside) {
    AssetDatabase& database = open();
    // The "." in the middle is dropped during normalisation. Unlike "..", it is no reason for a
    // refusal.
    const auto resolved = database.resolve("scenes/./main.json");
    ASSERT_TRUE(resolved.has_value());
    EXPECT_EQ(*resolved, fs::canonical(root / "scenes/main.json"));
    EXPECT_TRUE(resolved->is_absolute());
}

// The kind is looked for only at the top level of an object and must be a string of the accepted
// form. Each failure, from an empty file to a number, an array or a missing colon, leaves the file
// out of the index with one warning. A leading byte order mark is skipped.
TEST_F(AssetDatabaseTest, JsonFilesTakeTheirKindFromTheirTopLevelKindField) {
    struct Case {
        std::string json;
        std::string kind; // empty: ignored with a warning
    };
    const std::vector<Case> cases = {
        {R"({"kind": "material", "color": [1, 0, 0]})", "material"},
        // A "kind" inside a nested object is not the file's kind.
        {R"({"object": {"kind": "inner"}, "list": [{"kind": "x"}], "kind": "animation"})",
         "animation"},
        // Indexing stops at the kind: what follows is the loader's to check.
        {R"({"kind": "statemachine", "states": [ oops)", "statemachine"},
        {"\xEF\xBB\xBF{\"kind\": \"scene\"}", "scene"},
        {R"({"object": {"kind": "inner"}})", ""},
        {R"({"kind": 3})", ""},
        {R"({"kind": {"name": "template"}})", ""},
        {R"({"kind": ["template"]})", ""},
        {R"({"kind": ""})", ""},
        {R"({"kind": "Not A Kind"})", ""},
        {R"(["kind", "template"])", ""},
        {R"("template")", ""},
        {R"({"kind" "template"})", ""},
        {"", ""},
    };
    // All the files are written first, because the index is taken a single time, in open. The
    // number in each name ties the file to its case.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        write("json/case" + std::to_string(i) + ".json", cases[i].json);
    }
    AssetDatabase& database = open();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string path = "json/case" + std::to_string(i) + ".json";
        SCOPED_TRACE(cases[i].json);
        EXPECT_EQ(database.kindOf(path), cases[i].kind);
        // An ignored file is treated as if it were not in the content at all, so contains follows
        // from whether a kind was expected.
        EXPECT_EQ(database.contains(path), !cases[i].kind.empty());
        std::size_t warnings = 0;
        for (const LogRecord& record : indexLog) {
            warnings += record.level == LogLevel::Warning &&
                        record.message.find("'" + path + "'") != std::string::npos;
        }
        // Exactly one warning for an ignored file and none for an accepted one, even if the rest
        // of its JSON is broken, as in the statemachine case.
        EXPECT_EQ(warnings, cases[i].kind.empty() ? 1u : 0u);
    }
}

// The file was dropped during indexing, but a load must still name the missing "kind" as the cause
// and not just say that the file was not found.
TEST_F(AssetDatabaseTest, LoadingAnIgnoredJsonFileSaysWhyItWasIgnored) {
    write("broken.json", R"({"title": "no kind here"})");
    AssetDatabase& database = open();
    ScopedLogCapture capture;
    EXPECT_EQ(database.load("broken.json"), nullptr);
    ASSERT_EQ(capture.count(LogLevel::Error, "'broken.json'"), 1u);
    EXPECT_EQ(capture.count(LogLevel::Error, "\"kind\""), 1u) << capture.messages()[0];
}

// The scene is indexed with a valid kind, but nothing was registered to build it. That is a
// different failure from a file whose kind is unknown, which the next case covers.
TEST_F(AssetDatabaseTest, AKindWithoutLoaderGivesNothingAndSaysSo) {
    AssetDatabase& database = open();
    ScopedLogCapture capture;
    EXPECT_EQ(database.load("scenes/main.json"), nullptr);
    EXPECT_EQ(capture.count(LogLevel::Error, "no loader for kind 'scene'"), 1u);
}

TEST_F(AssetDatabaseTest, AFileNoLoaderClaimsGivesNothingAndSaysSo) {
    write("model.bin", "\x01\x02");
    AssetDatabase& database = open();
    ScopedLogCapture capture;
    EXPECT_EQ(database.load("model.bin"), nullptr);
    EXPECT_EQ(capture.count(LogLevel::Error, "'model.bin'"), 1u);
    EXPECT_EQ(capture.count(LogLevel::Error, "no loader"), 1u);
}

TEST_F(AssetDatabaseTest, ARegisteredLoaderReceivesTheFileAndBuildsItsAsset) {
    AssetDatabase& database = open();
    AssetSource seen;
    database.registerLoader(AssetKinds::kTemplate, [&](const AssetSource& source) {
        // The source is copied so that it can be examined after the load has finished.
        seen = source;
        return loadTemplate(source);
    });

    const auto card = database.load<FakeTemplate>("templates/card.template.json");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->title, "Card");
    EXPECT_EQ(card->name(), "card");
    EXPECT_EQ(card->path(), "templates/card.template.json");
    // The absolute path handed to a loader is canonical, while the relative one keeps the form
    // used inside the content.
    EXPECT_EQ(seen.absolutePath, fs::canonical(root / "templates/card.template.json"));
    EXPECT_EQ(seen.relativePath, "templates/card.template.json");
    EXPECT_EQ(seen.name, "card");
    EXPECT_EQ(seen.text(), R"({"kind": "template", "title": "Card"})");
}

// Extensions may be registered with or without the leading dot and match in either case: "wav"
// claims bell.wav and ".ogg" claims voice.OGG. The text file beside them keeps its own kind.
TEST_F(AssetDatabaseTest, ALoaderRegisteredByExtensionClaimsThoseFilesOnly) {
    write("sounds/bell.wav", "RIFF....");
    write("sounds/voice.OGG", "OggS");
    write("sounds/bell.txt", "not a sound");
    AssetDatabase& database = open();
    int calls = 0;
    database.registerLoader(AssetKinds::kAudio, {"wav", ".ogg"}, [&](const AssetSource& s) {
        ++calls;
        return std::make_shared<FakeAudio>(s);
    });

    const auto bell = database.load<FakeAudio>("sounds/bell.wav");
    ASSERT_NE(bell, nullptr);
    EXPECT_EQ(bell->size, 8u);
    EXPECT_NE(database.load<FakeAudio>("sounds/voice.OGG"), nullptr);
    EXPECT_EQ(database.load<FakeAudio>("sounds/bell.wav"), bell);
    // Three loads were made, but the second one of bell.wav came from the cache and did not reach
    // the loader.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(database.kindOf("sounds/bell.txt"), AssetKinds::kText);
}

// Both the path rule and the built-in text rule match tables/prices.csv, and the one registered
// later wins. Rules registered after opening also apply to files that are already indexed.
TEST_F(AssetDatabaseTest, TheNewestRuleThatClaimsAFileDecidesItsKind) {
    write("tables/prices.csv", "a;b");
    write("notes.csv", "c;d");
    AssetDatabase& database = open();
    database.registerLoader(
        "pricetable", [](std::string_view path) { return path.starts_with("tables/"); },
        [](const AssetSource& source) { return std::make_shared<TextAsset>(source); });

    EXPECT_EQ(database.kindOf("tables/prices.csv"), "pricetable");
    EXPECT_EQ(database.kindOf("notes.csv"), AssetKinds::kText);
    // Registering a kind again replaces its rule.
    database.registerLoader(AssetKinds::kText, {".md"}, [](const AssetSource& source) {
        return std::make_shared<TextAsset>(source);
    });
    // The new rule for text covers only .md. It replaces the old list and does not add to it, so
    // .csv files outside the tables folder are no longer claimed.
    EXPECT_EQ(database.kindOf("notes.csv"), "");
}

TEST_F(AssetDatabaseTest, AFileOfAnotherKindIsRefusedWithoutBeingRead) {
    AssetDatabase& database = open();
    int calls = 0;
    database.registerLoader(AssetKinds::kTemplate, [&](const AssetSource& source) {
        ++calls;
        return loadTemplate(source);
    });
    ScopedLogCapture capture;
    EXPECT_EQ(database.load<TextAsset>("templates/card.template.json"), nullptr);
    // The wanted kind is compared with the file's kind before a loader runs, so a mismatch costs
    // no read.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(capture.count(LogLevel::Error, "'template' asset, not a 'text'"), 1u);

    // The same holds once the asset is cached.
    ASSERT_NE(database.load<FakeTemplate>("templates/card.template.json"), nullptr);
    EXPECT_EQ(database.load<TextAsset>("templates/card.template.json"), nullptr);
    EXPECT_EQ(database.load<FakeTemplate>("notes.txt"), nullptr);
    // One error from the load above and two from here: the cached template asked for as text, and
    // the text file asked for as a template. The successful load between them adds none.
    EXPECT_EQ(capture.count(LogLevel::Error, "not a"), 3u);
}

// An exception from a loader does not reach the caller. It becomes a null result and one error
// that holds both the path and the text of the exception.
TEST_F(AssetDatabaseTest, AFailedLoadIsLoggedAndNotCached) {
    AssetDatabase& database = open();
    int calls = 0;
    bool fail = true;
    database.registerLoader(AssetKinds::kScene,
                            [&](const AssetSource& source) -> std::shared_ptr<Asset> {
                                ++calls;
                                if (fail) {
                                    throw std::runtime_error("bad root list");
                                }
                                return loadTemplate(source);
                            });
    ScopedLogCapture capture;
    EXPECT_EQ(database.load("scenes/main.json"), nullptr);
    EXPECT_EQ(capture.count(LogLevel::Error, "bad root list"), 1u);
    EXPECT_EQ(capture.count(LogLevel::Error, "'scenes/main.json'"), 1u);
    EXPECT_EQ(database.load("scenes/main.json"), nullptr);
    // A failure is not remembered, so each further load runs the loader again and the count grows
    // by one every time.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(database.load("scenes/main.json"), nullptr);
    EXPECT_EQ(calls, 3);
}

// A loader may also fail by returning null without throwing, and the error then still names the
// file.
TEST_F(AssetDatabaseTest, ALoaderThatGivesNothingMakesTheLoadFail) {
    AssetDatabase& database = open();
    database.registerLoader(AssetKinds::kScene, [](const AssetSource&) { return nullptr; });
    ScopedLogCapture capture;
    EXPECT_EQ(database.load("scenes/main.json"), nullptr);
    EXPECT_EQ(capture.count(LogLevel::Error, "'scenes/main.json'"), 1u);
}

// The loader loads its own file while that file is still being built. The inner load must give
// null with a cycle error instead of calling the loader again, which would never end.
TEST_F(AssetDatabaseTest, ContentThatLoadsItselfIsRefusedInsteadOfRecursing) {
    write("loop.json", R"({"kind": "template", "include": "loop.json"})");
    AssetDatabase& database = open();
    int calls = 0;
    database.registerLoader(AssetKinds::kTemplate, [&](const AssetSource& source) {
        ++calls;
        const nlohmann::json json = nlohmann::json::parse(source.text());
        const auto included = database.load(json.value("include", ""));
        // Succeeds only if the inner load was refused, so the non-null result below proves the
        // refusal and also that the outer load survives it.
        return included ? nullptr : loadTemplate(source);
    });
    ScopedLogCapture capture;
    EXPECT_NE(database.load("loop.json"), nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(capture.count(LogLevel::Error, "cycle"), 1u);
}

TEST_F(AssetDatabaseTest, TryLoadExplainsAFailureWithoutLogging) {
    AssetDatabase& database = open();
    ScopedLogCapture capture;
    std::string whyNot;
    EXPECT_EQ(database.tryLoad("../outside/secret.txt", {}, whyNot), nullptr);
    EXPECT_NE(whyNot.find("'..'"), std::string::npos) << whyNot;
    EXPECT_EQ(database.tryLoad("notes.txt", AssetKinds::kAudio, whyNot), nullptr);
    EXPECT_NE(whyNot.find("'audio'"), std::string::npos) << whyNot;
    EXPECT_NE(database.tryLoad("notes.txt", AssetKinds::kText, whyNot), nullptr);
    // A success clears the reason left over from the failure before it, so an empty string means
    // that nothing went wrong.
    EXPECT_TRUE(whyNot.empty());
    // The first message is read only if the check fails, that is, when there is at least one
    // record.
    EXPECT_TRUE(capture.records().empty()) << capture.messages()[0];
}

// A leading dot hides a file or folder at any depth, and a hidden folder hides what is in it, even
// a .txt that would otherwise be text.
TEST_F(AssetDatabaseTest, HiddenFilesAndFoldersAreNotContent) {
    write(".gitkeep", "");
    write(".git/config.txt", "x");
    write("scenes/.main.json.swp", "x");
    AssetDatabase& database = open();
    for (const std::string& file : database.files()) {
        // This finds a hidden name below a folder; the next check covers one at the top level,
        // which has no slash before it.
        EXPECT_EQ(file.find("/."), std::string::npos) << file;
        EXPECT_NE(file.front(), '.') << file;
    }
    EXPECT_FALSE(database.contains(".git/config.txt"));
}

// Entries in subfolders are included, with full content paths in sorted order, so a/z.txt comes
// before b.txt. The folder has to match as a whole: resourcesExtra begins with the same letters
// but is left out. A trailing slash makes no difference.
TEST_F(AssetDatabaseTest, FilesListsTheIndexedFilesOfAFolderInOrder) {
    write("resources/b.txt", "");
    write("resources/a/z.txt", "");
    write("resourcesExtra/c.txt", "");
    AssetDatabase& database = open();
    EXPECT_EQ(database.files("resources"),
              (std::vector<std::string>{"resources/a/z.txt", "resources/b.txt"}));
    EXPECT_EQ(database.files("resources/"), database.files("resources"));
}

TEST_F(AssetDatabaseTest, AContentFolderThatDoesNotExistIsReportedAndLoadsNothing) {
    ScopedLogCapture capture;
    // Built directly and not through open, so that the capture above sees the error. The
    // constructor does not throw on a missing folder; the object stays usable but closed, and its
    // loads and resolves give nothing.
    AssetDatabase database(root / "missing");
    EXPECT_FALSE(database.isOpen());
    EXPECT_EQ(capture.count(LogLevel::Error, "missing"), 1u);
    EXPECT_EQ(database.load("notes.txt"), nullptr);
    EXPECT_EQ(database.resolve("notes.txt"), std::nullopt);
}

} // namespace
