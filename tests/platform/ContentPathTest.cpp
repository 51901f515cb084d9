/*
 * Checks that content paths and scene loads cannot leave the content folder, whether by spelling
 * or through symbolic links. The fixture builds a real content tree beside an outside folder on
 * disk, and the tests plant links between the two. The first test calls the path check directly;
 * the other two go through an engine's blocking and asynchronous scene loads and look for an
 * object that the scene files carry. Refusals are matched on their wording as well as their
 * result, so a path refused for the wrong reason fails too.
 */
#include "platform/content/ContentPath.h"
#include "platform/content/AssetDatabase.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace rt;
namespace fs = std::filesystem;

namespace {

// A content folder beside an "outside" folder holding what content must never reach.
class ContentBoundary : public ::testing::Test {
protected:
    void SetUp() override {
        root = base / "content";
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "resources");
        fs::create_directories(base / "outside" / "scenes");
        const char* scene = R"({"kind": "scene", "objects": [{"name": "Secret"}]})";
        std::ofstream(base / "outside" / "stolen.json") << scene;
        std::ofstream(base / "outside" / "scenes" / "far.json") << scene;
        std::ofstream(base / "outside" / "passwd") << "root:x:0:0";
        std::ofstream(root / "scenes" / "real.json") << scene;
        std::ofstream(root / "resources" / "notes.txt") << "notes";
        // Canonical form needs the folder to exist, so this comes after the folders are made. It
        // also resolves links in the temporary path itself, so later comparisons with resolved
        // files are like with like.
        root = fs::canonical(root);
    }
    testsupport::TempFolder m_folder{"velmora-boundary"};
    // Initialised after m_folder, whose path it reads, so the declaration order matters.
    fs::path base = m_folder.path(), root;
};

TEST_F(ContentBoundary, EveryPathIsConfinedToTheContentFolderLinksIncluded) {
    fs::create_symlink(base / "outside" / "passwd", root / "resources" / "abs-link.txt");
    // A relative link target is resolved from the link's own folder: from content/resources, two
    // steps up is the base folder, which gives outside/passwd.
    fs::create_symlink("../../outside/passwd", root / "resources" / "rel-link.txt");
    fs::create_symlink("notes.txt", root / "resources" / "inside-link.txt");
    fs::create_directory_symlink(base / "outside", root / "resources" / "away");
    fs::create_symlink("missing.txt", root / "resources" / "dangling.txt");
    struct Case {
        const char* path;
        bool accepted;
        const char* problem; // a part of the reason for a refusal
    };
    // The outside file exists, so the '..' cases cannot pass as merely missing:
    // resources/../../outside/passwd really leads to it. The links show that the target decides,
    // since inside-link.txt is accepted and rel-link.txt is not.
    const Case cases[] = {
        {"resources/notes.txt", true, ""},
        {"resources/./notes.txt", true, ""},
        {"resources/inside-link.txt", true, ""},
        {"resources/abs-link.txt", false, "outside the content folder"},
        {"resources/rel-link.txt", false, "outside the content folder"},
        {"resources/away/passwd", false, "outside the content folder"},
        {"resources/dangling.txt", false, "link to a missing file"},
        {"../outside/passwd", false, "'..' is not allowed"},
        {"resources/../../outside/passwd", false, "'..' is not allowed"},
        {"/etc/passwd", false, "absolute paths are not allowed"},
        {"resources", false, "not a regular file"},
        {"resources/", false, "names a folder"},
        {"resources\\notes.txt", false, "'\\'"},
        {"", false, "empty"},
        {"resources/absent.txt", false, "no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string problem;
        const auto file = confineToContent(root, c.path, problem);
        EXPECT_EQ(file.has_value(), c.accepted) << problem;
        if (c.accepted) {
            ASSERT_TRUE(file);
            EXPECT_TRUE(isInsideFolder(root, *file));
            // The accepted spellings all end at the same file, so the result must be the resolved
            // path, with "." and the inside link gone.
            EXPECT_EQ(*file, fs::canonical(root / "resources" / "notes.txt"));
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        }
    }
}

TEST_F(ContentBoundary, ASceneLinkedOutOfTheFolderIsRefusedNamingTheFile) {
    fs::create_symlink(base / "outside" / "stolen.json", root / "scenes" / "stolen.json");
    fs::create_symlink("real.json", root / "scenes" / "alias.json");
    struct Case {
        const char* name;
        bool loads;
    };
    // The alias case keeps the check from refusing links as such: it points to real.json in the
    // same folder and has to load.
    for (const Case& c : {Case{"stolen", false}, Case{"alias", true}, Case{"real", true}}) {
        SCOPED_TRACE(c.name);
        for (bool async : {false, true}) {
            // A new engine for each run means that finding "Secret" can only be due to this load.
            Engine engine(EngineOptions{root});
            engine.createScene("startup");
            ScopedLogCapture log;
            bool loaded = false;
            if (async) {
                auto op = engine.loadSceneAsync(c.name);
                // Steps at most five frames, and not at all when the load was refused with a null
                // operation; below, a null operation counts as not loaded.
                for (int f = 0; op && f < 5 && !op->isDone(); ++f) {
                    engine.step();
                }
                loaded = op && op->isDone() && !op->failed();
            } else {
                loaded = engine.loadScene(c.name, true) != nullptr;
            }
            EXPECT_EQ(loaded, c.loads);
            EXPECT_EQ(engine.find("Secret") != nullptr, c.loads);
            if (!c.loads) {
                const std::string want = std::string("Scene '") + c.name +
                                         "' couldn't be loaded: scenes/" + c.name +
                                         ".json is refused: it leads to '";
                bool named = false;
                for (const auto& m : log.messages()) {
                    // Finding the text at position 0 makes this a prefix test; the link's target,
                    // which varies with the temporary folder, comes after the prefix.
                    named |= m.rfind(want, 0) == 0 &&
                             m.find("outside the content folder") != std::string::npos;
                }
                EXPECT_TRUE(named) << ::testing::PrintToString(log.messages());
            }
        }
    }
}

TEST_F(ContentBoundary, AScenesFolderLinkedOutOfTheContentLoadsNoScene) {
    // The real folder must go first, because a link cannot be created over an existing name.
    // Through the link scenes/far.json does exist, so the refusal is about where it leads.
    fs::remove_all(root / "scenes");
    fs::create_directory_symlink(base / "outside" / "scenes", root / "scenes");
    Engine engine(EngineOptions{root});
    ScopedLogCapture log;
    EXPECT_EQ(engine.loadScene("far"), nullptr);
    EXPECT_EQ(engine.loadSceneAsync("far"), nullptr);
    EXPECT_EQ(engine.find("Secret"), nullptr);
    EXPECT_NE(engine.lastLoadProblem().find("outside the content folder"), std::string::npos)
        << engine.lastLoadProblem();
}

} // namespace
