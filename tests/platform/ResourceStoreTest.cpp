/*
 * Checks lookup of content files by name and kind, against real files in a temporary folder. The
 * fixture writes the tree in SetUp, and database() indexes it on its first call, so a test that
 * needs more files writes them before it builds its ResourceStore. Loads then go through the store
 * to that one database. Log output is checked too: a plain miss is silent, a malformed name is an
 * error and an ambiguous one a warning.
 */
#include "platform/content/ResourceStore.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/TextAsset.h"
#include "platform/core/Log.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace rt;
namespace fs = std::filesystem;

namespace {

// Holds nothing beyond its source, so bytes such as RIFF-es need not be real audio. Tests ask for
// it by type, as in load<FakeClip>, or by passing AssetKinds::kAudio.
class FakeClip : public Asset {
public:
    static constexpr AssetKind kAssetKind = AssetKinds::kAudio;
    explicit FakeClip(const AssetSource& source) : Asset(source) {}
    AssetKind kind() const override { return kAssetKind; }
};

class FakeTemplate : public Asset {
public:
    static constexpr AssetKind kAssetKind = AssetKinds::kTemplate;
    explicit FakeTemplate(const AssetSource& source) : Asset(source) {}
    AssetKind kind() const override { return kAssetKind; }
};

/// A content folder with resources of three kinds, a text outside resources/, a file
/// outside the content folder and a resource that is a link to it.
class ResourceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = m_base / "content";
        outside = m_base / "outside";
        fs::create_directories(outside);

        write("resources/localizacion.xml", "<localizacion/>");
        write("resources/voices/puertaAbierta_ES.wav", "RIFF-es");
        write("resources/voices/puertaAbierta_EN.wav", "RIFF-en");
        write("resources/ImageThumbnail.json", R"({"kind": "template"})");
        write("resources/greeting.txt", "hola");
        write("resources/greeting.wav", "RIFF-hola");
        write("notes.txt", "not a resource");
        write(outside / "secret.txt", "outside the content");
        // Comes last because a link can only be made in an existing folder, and the writes above
        // create resources/.
        fs::create_symlink(outside / "secret.txt", root / "resources/leak.txt");
    }

    // Takes a relative path from root and keeps an absolute one. The stream is a temporary, so the
    // file is flushed and closed when that statement ends, before anything reads it back.
    void write(const fs::path& path, std::string_view bytes) {
        const fs::path absolute = path.is_absolute() ? path : root / path;
        fs::create_directories(absolute.parent_path());
        std::ofstream(absolute, std::ios::binary) << bytes;
    }

    /// The database with loaders for the kinds of the fixture, opened after the files are
    /// written so that tests can add their own first.
    AssetDatabase& database() {
        if (!m_database) {
            // The fixture's escaping link is reported while indexing; keep it off the console.
            ScopedLogCapture capture;
            m_database = std::make_unique<AssetDatabase>(root);
            // Copied out because the capture ends with this block, while a test body still checks
            // the link's error later.
            indexLog = capture.records();
            m_database->registerLoader(AssetKinds::kAudio, {".wav"}, [](const AssetSource& s) {
                return std::make_shared<FakeClip>(s);
            });
            m_database->registerLoader(AssetKinds::kTemplate, [](const AssetSource& s) {
                return std::make_shared<FakeTemplate>(s);
            });
        }
        return *m_database;
    }

    fs::path root;
    fs::path outside;
    std::vector<LogRecord> indexLog;

private:
    // Declared before m_database and so destroyed after it: the folder outlives the database
    // opened on it.
    testsupport::TempFolder m_base{"portiqa-resources"};
    std::unique_ptr<AssetDatabase> m_database;
};

TEST_F(ResourceStoreTest, AResourceLoadsByItsNameAndKind) {
    ResourceStore store(database());
    const auto table = store.load<TextAsset>("localizacion");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->text(), "<localizacion/>");
    EXPECT_EQ(table->path(), "resources/localizacion.xml");

    const auto clip = store.load<FakeClip>("voices/puertaAbierta_ES");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->path(), "resources/voices/puertaAbierta_ES.wav");
    EXPECT_EQ(clip->name(), "puertaAbierta_ES");

    const auto thumbnail = store.load("ImageThumbnail", AssetKinds::kTemplate);
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(thumbnail->kind(), AssetKinds::kTemplate);
}

// Apart from the FR voice, each row points at something that exists on disk: a file of another
// kind, a folder, a file named with its extension, or a path counted from the wrong folder.
TEST_F(ResourceStoreTest, AMissingNameOrOneOfAnotherKindGivesNothingSilently) {
    ResourceStore store(database());
    struct Case {
        std::string name;
        AssetKind kind;
    };
    const std::vector<Case> cases = {
        {"voices/puertaAbierta_FR", AssetKinds::kAudio},
        {"voices/puertaAbierta_ES", AssetKinds::kText},
        {"localizacion", AssetKinds::kAudio},
        {"ImageThumbnail", AssetKinds::kText},
        {"voices", AssetKinds::kAudio},
        // With its extension it is not a name.
        {"greeting.txt", AssetKinds::kText},
        // Files outside resources/ are no resources.
        {"notes", AssetKinds::kText},
        {"resources/greeting", AssetKinds::kText},
    };
    ScopedLogCapture capture;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " as " + std::string(c.kind));
        EXPECT_EQ(store.load(c.name, c.kind), nullptr);
        EXPECT_FALSE(store.contains(c.name, c.kind));
    }
    // The message is read only when the check fails, and then there is at least one record, so
    // index 0 is valid.
    EXPECT_TRUE(capture.records().empty()) << capture.messages()[0];
}

TEST_F(ResourceStoreTest, OneNameCanHoldAResourceOfEachKind) {
    ResourceStore store(database());
    const auto text = store.load<TextAsset>("greeting");
    const auto clip = store.load<FakeClip>("greeting");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(text->text(), "hola");
    EXPECT_EQ(clip->path(), "resources/greeting.wav");
    EXPECT_TRUE(store.contains("greeting", AssetKinds::kText));
    EXPECT_TRUE(store.contains("greeting", AssetKinds::kAudio));
    EXPECT_FALSE(store.contains("greeting", AssetKinds::kTemplate));
}

// Compares shared pointers, so equality means the same object and not merely equal content. The
// load by path must meet the object the store returned by name.
TEST_F(ResourceStoreTest, LoadingANameTwiceGivesTheDatabasesCachedObject) {
    ResourceStore store(database());
    const auto first = store.load("voices/puertaAbierta_EN", AssetKinds::kAudio);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(store.load("voices/puertaAbierta_EN", AssetKinds::kAudio), first);
    EXPECT_EQ(database().load("resources/voices/puertaAbierta_EN.wav"), first);
    EXPECT_NE(store.load("voices/puertaAbierta_ES", AssetKinds::kAudio), first);
}

// Refusal depends on the form of the name, not on what it would reach: voices/../greeting would
// resolve to the existing greeting.txt and still gives null.
TEST_F(ResourceStoreTest, NamesThatLeaveTheResourcesAreRefusedWithAnError) {
    ResourceStore store(database());
    const std::vector<std::string> names = {"../notes", "voices/../greeting", "/etc/hostname",
                                            (root / "resources/greeting").string(), ""};
    for (const std::string& name : names) {
        SCOPED_TRACE("name \"" + name + "\"");
        ScopedLogCapture capture;
        EXPECT_EQ(store.load(name, AssetKinds::kText), nullptr);
        EXPECT_EQ(capture.count(LogLevel::Error), 1u);
        EXPECT_EQ(capture.count(LogLevel::Error, "'" + name + "'"), 1u);
        EXPECT_FALSE(store.contains(name, AssetKinds::kText));
    }
}

// The link is reported when the folder is indexed, not when it is asked for. The later load is
// therefore an ordinary silent miss.
TEST_F(ResourceStoreTest, AResourceLinkedFromOutsideTheContentIsNoResource) {
    ResourceStore store(database());
    ASSERT_EQ(indexLog.size(), 1u);
    EXPECT_EQ(indexLog[0].level, LogLevel::Error);
    EXPECT_NE(indexLog[0].message.find("'resources/leak.txt'"), std::string::npos);
    ScopedLogCapture capture;
    EXPECT_EQ(store.load<TextAsset>("leak"), nullptr);
    EXPECT_TRUE(capture.records().empty());
}

TEST_F(ResourceStoreTest, ANameIsThePathBelowResourcesWithoutAnyExtension) {
    write("resources/models/modeloQEX.template.json", R"({"kind": "template"})");
    ResourceStore store(database());
    EXPECT_NE(store.load<FakeTemplate>("models/modeloQEX"), nullptr);
    EXPECT_NE(store.load<FakeClip>("./voices//puertaAbierta_ES"), nullptr);
    EXPECT_EQ(store.names(), (std::vector<std::string>{
                                 "ImageThumbnail", "greeting", "localizacion", "models/modeloQEX",
                                 "voices/puertaAbierta_EN", "voices/puertaAbierta_ES"}));
}

// greeting.md comes before greeting.txt in path order, so it wins although it was written last,
// and the warning names the file left out. The second load returns the same object without another
// warning. greeting.wav is of another kind and plays no part.
TEST_F(ResourceStoreTest, TwoFilesOfOneNameAndKindUseTheFirstAndWarnOnce) {
    write("resources/greeting.md", "# hola");
    ResourceStore store(database());
    ScopedLogCapture capture;
    const auto text = store.load<TextAsset>("greeting");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->path(), "resources/greeting.md");
    EXPECT_EQ(store.load<TextAsset>("greeting"), text);
    ASSERT_EQ(capture.count(LogLevel::Warning), 1u);
    EXPECT_EQ(capture.count(LogLevel::Warning, "'resources/greeting.txt'"), 1u);
}

// The file is there when the folder is indexed, but no loader claims .ogg yet, so the first load
// misses. That miss must not stick: the same store finds the file once the loader is registered.
TEST_F(ResourceStoreTest, KindsFollowLoadersRegisteredAfterTheStoreWasBuilt) {
    write("resources/bell.ogg", "OggS");
    ResourceStore store(database());
    EXPECT_EQ(store.load("bell", AssetKinds::kAudio), nullptr);
    database().registerLoader(AssetKinds::kAudio, {".wav", ".ogg"},
                              [](const AssetSource& s) { return std::make_shared<FakeClip>(s); });
    EXPECT_NE(store.load<FakeClip>("bell"), nullptr);
}

} // namespace
