#include "app/DesktopSession.h"
#include "app/EngineHost.h"

#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

constexpr int kW = 320;
constexpr int kH = 180;

struct Pixel {
    int r, g, b;
};

bool near(Pixel a, Pixel b) {
    return std::abs(a.r - b.r) <= 6 && std::abs(a.g - b.g) <= 6 && std::abs(a.b - b.b) <= 6;
}

// The scan page after a sheet was opened and closed: the sheet's 3D backdrop belongs to the 3D
// view only, so the AR camera shows the table behind the pages all the way to the top, as it
// does when no sheet was ever opened.
TEST(ScanPage, AfterASheetWasClosedShowsTheTableAndNotTheSheetsBackdrop) {
    const auto dir = std::filesystem::temp_directory_path() / "velmora-scan-backdrop-test";
    std::filesystem::remove_all(dir);
    app::HostOptions h;
    h.content = VELMORA_CONTENT_DIR;
    h.scene = "main";
    h.dataDir = dir / "data";
    h.systemLanguage = "Spanish";
    h.width = kW;
    h.height = kH;
    app::EngineHost host(h);
    ASSERT_TRUE(host.start().isOk());
    app::AppOptions o;
    o.width = kW;
    o.height = kH;
    auto backend = app::DesktopSession::start(host.engine(), o, true);
    if (!backend) {
        GTEST_SKIP() << "no offscreen GL ES 3 context";
    }
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(host.runFrame().isOk());
        }
    };
    auto click = [&](const char* path, int thenFrames) {
        const auto r = host.click(path);
        ASSERT_TRUE(r.isOk()) << path << ": " << r.text();
        frames(thenFrames);
    };
    frames(1);
    click("Canvas/Menu/Fila/Nivel1/Monitores", 40);
    click("Canvas/Menu/Fila/Nivel2/GamaQEX", 40);
    click("Canvas/Menu/Fila/Nivel3/TarjetaQEX", 60);
    click("Canvas/Ficha/BotonCerrarFicha", 60);
    click("Canvas/Menu/Fila/Nivel3/BotonAtras", 40);
    click("Canvas/Menu/Fila/Nivel2/BotonEscanear", 40);
    const auto file = dir / "scan.png";
    ASSERT_TRUE(host.screenshot(file.string()).isOk());
    std::ifstream f(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), {});
    std::string problem;
    auto picture = rt::Texture::decodePng("scan", "scan.png", bytes, problem);
    ASSERT_TRUE(picture) << problem;
    ASSERT_EQ(picture->width(), unsigned(kW));
    auto at = [&](int x, int y) {
        const glm::u8vec4 p = picture->pixel(std::uint32_t(x), std::uint32_t(y));
        return Pixel{p.r, p.g, p.b};
    };
    // Low on the screen, beside the back button: the table near the camera. High on the left,
    // away from the pages and the hint: the table far away, where the backdrop stood.
    const Pixel table = at(75, kH - 4);
    const Pixel far = at(40, 40);
    EXPECT_TRUE(near(far, table)) << "far (" << far.r << ", " << far.g << ", " << far.b
                                  << ") and near (" << table.r << ", " << table.g << ", " << table.b
                                  << ") differ";
}

} // namespace
