#include "app/DesktopSession.h"
#include "app/EngineHost.h"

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
    app::EngineHost host(h);
    ASSERT_TRUE(host.start().isOk());
    app::AppOptions o;
    o.width = 96;
    o.height = 54;
    auto backend = app::DesktopSession::start(host.engine(), o, true);
    if (!backend) {
        GTEST_SKIP() << "no offscreen GL ES 3 context";
    }
    ASSERT_TRUE(host.supports(app::CommandKind::Screenshot));
    ASSERT_TRUE(host.runFrame().isOk());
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
    app::EngineHost host(h);
    ASSERT_TRUE(host.start().isOk());
    auto r = host.screenshot("never.png");
    EXPECT_FALSE(r.isOk());
    EXPECT_NE(r.text().find("libegl-mesa0"), std::string::npos);
}

} // namespace
