/*
 * Runs the engine host on the startup scene and takes screenshots of it, once with the offscreen
 * renderer and once without any. The first picture is written to disk, read back and decoded, so
 * the test covers the whole path from frame to file; the second must end in an error.
 */
#include "app/EngineHost.h"
#include "app/HostWithApp.h"

#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

TEST(Screenshot, WritesAPngOfTheScreensSizeThatDecodes) {
    auto dir = std::filesystem::temp_directory_path() / "velmora-screenshot-test";
    std::filesystem::remove_all(dir);
    app::HostOptions h;
    h.content = VELMORA_CONTENT_DIR;
    h.scene = "startup";
    h.dataDir = dir / "data";
    h.width = 96;
    h.height = 54;
    app::HostWithApp<> host(h, app::withPictures());
    ASSERT_TRUE(host.start().isOk());
    if (host.app().services().desktop() == nullptr) {
        GTEST_SKIP() << "no offscreen GL ES 3 context";
    }
    ASSERT_TRUE(host.runFrame().isOk());
    // Nothing in the test creates the shots folder, so a pass means the host did.
    auto file = dir / "shots" / "a.png";
    ASSERT_TRUE(host.screenshot(file.string()).isOk());
    std::ifstream f(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), {});
    std::string problem;
    auto picture = rt::Texture::decodePng("a", "a.png", bytes, problem);
    ASSERT_TRUE(picture) << problem;
    EXPECT_EQ(picture->width(), 96u);
    EXPECT_EQ(picture->height(), 54u);
}

TEST(Screenshot, WithoutARendererIsAnErrorThatSaysWhatToInstall) {
    app::HostOptions h;
    h.content = VELMORA_CONTENT_DIR;
    h.scene = "startup";
    h.dataDir = std::filesystem::temp_directory_path() / "velmora-screenshot-test-none";
    app::HostWithApp<> host(h);
    ASSERT_TRUE(host.start().isOk());
    auto r = host.screenshot("never.png");
    EXPECT_FALSE(r.isOk());
    // Only the package name is looked for, so the rest of the message may change.
    EXPECT_NE(r.text().find("libegl-mesa0"), std::string::npos);
}

} // namespace
