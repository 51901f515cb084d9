#include "app/EngineHost.h"
#include "app/HostWithApp.h"
#include "backends/desktop/DesktopBackend.h"

#include "platform/render/Texture.h"
#include "platform/ui/CanvasLayout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

struct Pixel {
    int r, g, b;
};

bool near(Pixel a, Pixel b) {
    return std::abs(a.r - b.r) <= 6 && std::abs(a.g - b.g) <= 6 && std::abs(a.b - b.b) <= 6;
}

// The main scene at a small screen, drawn offscreen, clicked by path between frames.
class Session {
public:
    Session(const char* name, int width, int height) : kW(width), kH(height) {
        const auto dir = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(dir);
        m_shot = dir / "screen.png";
        app::HostOptions h;
        h.content = VELMORA_CONTENT_DIR;
        h.scene = "main";
        h.dataDir = dir / "data";
        h.systemLanguage = "Spanish";
        h.width = kW;
        h.height = kH;
        m_host = std::make_unique<app::HostWithApp<>>(h, app::withPictures());
        EXPECT_TRUE(m_host->start().isOk());
        m_backend = m_host->app().services().desktop();
        frames(1);
    }
    bool drawn() const { return m_backend != nullptr; }
    app::EngineHost& host() { return *m_host; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(m_host->runFrame().isOk());
        }
    }
    void click(const char* path, int thenFrames) {
        const auto r = m_host->click(path);
        ASSERT_TRUE(r.isOk()) << path << ": " << r.text();
        frames(thenFrames);
    }
    void openQexSheet() {
        click("Canvas/Menu/Fila/Nivel1/Monitores", 40);
        click("Canvas/Menu/Fila/Nivel2/GamaQEX", 40);
        click("Canvas/Menu/Fila/Nivel3/TarjetaQEX", 60);
    }
    /// The screen as the last frame left it.
    std::shared_ptr<rt::Texture> picture() {
        EXPECT_TRUE(m_host->screenshot(m_shot.string()).isOk());
        std::ifstream f(m_shot, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), {});
        std::string problem;
        auto p = rt::Texture::decodePng("screen", "screen.png", bytes, problem);
        EXPECT_TRUE(p) << problem;
        return p;
    }
    /// The centre of the object's rectangle on the screen, in pixels.
    std::pair<int, int> centreOf(const char* path) {
        const auto r = rt::CanvasLayout::of(m_host->engine())
                           .rectOf(*m_host->resolve(path), float(kW), float(kH));
        return {int(r.x + r.w / 2), int(r.y + r.h / 2)};
    }

public:
    const int kW;
    const int kH;

private:
    std::filesystem::path m_shot;
    std::unique_ptr<app::EngineHost> m_host;
    rt::DesktopBackend* m_backend = nullptr;
};

Pixel at(const rt::Texture& picture, int x, int y) {
    const glm::u8vec4 p = picture.pixel(std::uint32_t(x), std::uint32_t(y));
    return Pixel{p.r, p.g, p.b};
}

// The scan page after a sheet was opened and closed: the sheet's 3D backdrop belongs to the 3D
// view only, so the AR camera shows the table behind the pages all the way to the top, as it
// does when no sheet was ever opened.
TEST(ScanPage, AfterASheetWasClosedShowsTheTableAndNotTheSheetsBackdrop) {
    Session s("velmora-scan-backdrop-test", 320, 180);
    const int kW = s.kW;
    const int kH = s.kH;
    if (!s.drawn()) {
        GTEST_SKIP() << "no offscreen GL ES 3 context";
    }
    s.openQexSheet();
    s.click("Canvas/Ficha/BotonCerrarFicha", 60);
    s.click("Canvas/Menu/Fila/Nivel3/BotonAtras", 40);
    s.click("Canvas/Menu/Fila/Nivel2/BotonEscanear", 40);
    const auto picture = s.picture();
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width(), unsigned(kW));
    // Low on the screen, beside the back button: the table near the camera. High on the left,
    // away from the pages and the hint: the table far away, where the backdrop stood.
    const Pixel table = at(*picture, 75, kH - 4);
    const Pixel far = at(*picture, 40, 40);
    EXPECT_TRUE(near(far, table)) << "far (" << far.r << ", " << far.g << ", " << far.b
                                  << ") and near (" << table.r << ", " << table.g << ", " << table.b
                                  << ") differ";
}

// The round controls show their symbols: dark ink at the centre of a light disc, not a plain
// light square. The screenshot and focus controls in the AR view, the close control over the
// photographs.
TEST(RoundControls, ShowTheirSymbolOnALightDisc) {
    Session s("velmora-round-controls-test", 640, 360);
    const int kW = s.kW;
    const int kH = s.kH;
    if (!s.drawn()) {
        GTEST_SKIP() << "no offscreen GL ES 3 context";
    }
    s.openQexSheet();
    auto check = [&](const char* path) {
        const auto picture = s.picture();
        ASSERT_TRUE(picture);
        const auto [x, y] = s.centreOf(path);
        const Pixel centre = at(*picture, x, y);
        EXPECT_LT(centre.r + centre.g + centre.b, 3 * 90)
            << path << ": no symbol at its centre (" << centre.r << ", " << centre.g << ", "
            << centre.b << ")";
        // Between the symbol and the rim, a seventh of the way in from the left edge.
        const auto r = rt::CanvasLayout::of(s.host().engine())
                           .rectOf(*s.host().resolve(path), float(kW), float(kH));
        const Pixel disc = at(*picture, int(r.x + r.w * 0.14f), y);
        EXPECT_GT(disc.r + disc.g + disc.b, 3 * 200)
            << path << ": no light disc (" << disc.r << ", " << disc.g << ", " << disc.b << ")";
    };
    s.click("Canvas/Ficha/BotonRA", 2);
    ASSERT_TRUE(s.host().grant("android.permission.CAMERA").isOk());
    s.frames(150);
    check("Canvas/CapturaPantalla");
    check("Canvas/BtnFocus");
    s.click("Canvas/Ficha/BotonRA", 70);
    s.click("Canvas/Ficha/Fotos/Miniaturas/Image0", 30);
    check("Canvas/Galeria/BotonCerrarGaleria");
}

} // namespace
