// The main scene's interface at phone, laptop and desktop window sizes, landscape and
// portrait, in two languages: from the layout's own rectangles, no two visible texts overlap,
// every text fits its rectangle as the renderer draws it (the one text layout routine), and
// every visible button lies on the screen; on the product sheet the 3D cameras draw into a
// stage that covers none of them. The journey is driven by clicks on the objects.

#include "app/EngineHost.h"
#include "app/HostWithApp.h"
#include "backends/desktop/DesktopBackend.h"

#include "localisation/Localizacion.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/system/Screen.h"
#include "platform/text/UIText.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/PointerClick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Rect = rt::CanvasLayout::Rect;

struct Size {
    int w, h;
};
constexpr Size kSizes[] = {{800, 600},   {1024, 768}, {1280, 720}, {1920, 1080},
                           {2560, 1440}, {720, 1280}, {2560, 1080}};
const char* const kLanguages[] = {"Spanish", "French", "German", "Russian"};

std::string describe(const rt::SceneObject& o, const Rect& r) {
    return o.path() + " [" + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " +
           std::to_string(int(r.w)) + "x" + std::to_string(int(r.h)) + "]";
}

bool overlap(const Rect& a, const Rect& b) {
    // Rectangles that only touch along an edge do not overlap.
    constexpr float e = 0.5f;
    return a.x + e < b.x + b.w && b.x + e < a.x + a.w && a.y + e < b.y + b.h && b.y + e < a.y + a.h;
}

class Journey {
public:
    Journey(Size size, const char* language) : m_size(size) {
        app::HostOptions h;
        h.content = VELMORA_CONTENT_DIR;
        h.scene = "startup";
        h.dataDir = std::filesystem::temp_directory_path() /
                    ("velmora-interface-layout-" + std::to_string(size.w) + "x" +
                     std::to_string(size.h) + language);
        std::filesystem::remove_all(h.dataDir);
        h.width = size.w;
        h.height = size.h;
        // Each screen checked is also drawn offscreen, text bitmaps and all, where a GL ES 3
        // context can be made; the checks themselves read the layout's rectangles.
        m_host = std::make_unique<app::HostWithApp<>>(h, app::withPictures());
        m_backend = m_host->app().services().desktop();
        // The app's own start: the start-up scene sets the language from the system's, loads
        // the main scene and hands over to it, so the main scene's texts bind in that language.
        EXPECT_TRUE(m_host->language(language).isOk());
        EXPECT_TRUE(m_host->start().isOk());
        rt::Screen::of(m_host->engine()).setSize(size.w, size.h);
        wait(4.5);
        EXPECT_NE(m_host->resolve("Canvas/Menu"), nullptr) << "the main scene is shown";
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(m_host->runFrame().isOk());
        }
    }
    void wait(double seconds) { frames(int(seconds * 60.0 + 0.5)); }

    rt::SceneObject& at(const std::string& path) {
        rt::SceneObject* o = m_host->resolve(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    void click(const std::string& path) {
        std::string why;
        EXPECT_TRUE(rt::ui::click(at(path), &why)) << path << ": " << why;
    }
    app::EngineHost& host() { return *m_host; }

    // What a person sees of the interface now, checked against the rules above; `expected`
    // are texts that must be among what is seen, so that a screen that failed to open does
    // not pass for want of anything to check.
    void check(const std::string& screen, std::initializer_list<const char*> expected) {
        if (m_backend) {
            m_backend->drawScreen();
        }
        auto& layout = rt::CanvasLayout::of(m_host->engine());
        const float W = float(m_size.w);
        const float H = float(m_size.h);
        const std::string where =
            screen + " at " + std::to_string(m_size.w) + "x" + std::to_string(m_size.h);
        struct Shown {
            rt::SceneObject* object;
            Rect rect;
        };
        std::vector<Shown> texts;
        int buttons = 0;
        m_host->engine().forEachObject(
            [&](rt::SceneObject& o) {
                if (!o.activeInHierarchy()) {
                    return true;
                }
                Rect clip;
                const bool clipped = layout.clipOf(o, W, H, clip);
                const Rect r = layout.rectOf(o, W, H);
                if ((clipped && !overlap(clip, r)) || !overlap(r, {0, 0, W, H})) {
                    return true; // scrolled out of its view, or a page beside the screen's
                }
                const bool onScreen =
                    r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= W + 0.5f && r.y + r.h <= H + 0.5f;
                const auto* text = o.getComponent<rt::UIText>();
                if (text && text->enabled() && !text->text().empty() &&
                    text->effectiveOpacity() > 0.0f) {
                    const auto& block = rt::CanvasLayout::textBlock(*text, r.w, r.h);
                    EXPECT_LE(block.width, r.w + 0.01f)
                        << where << ": \"" << text->text() << "\" is wider than " << describe(o, r);
                    EXPECT_LE(block.height, r.h + 0.01f)
                        << where << ": \"" << text->text() << "\" (" << block.lines.size()
                        << " lines) is taller than " << describe(o, r);
                    EXPECT_TRUE(onScreen) << where << ": \"" << text->text()
                                          << "\" is cut by the screen's edge at " << describe(o, r);
                    texts.push_back({&o, r});
                }
                const auto* button = o.getComponent<rt::Button>();
                const auto* graphic = o.getComponent<rt::Graphic>();
                if (button && button->enabled() &&
                    (graphic == nullptr || graphic->effectiveOpacity() > 0.0f)) {
                    ++buttons;
                    EXPECT_TRUE(onScreen)
                        << where << ": the button " << describe(o, r) << " is off the screen";
                }
                return true;
            },
            true);
        EXPECT_GT(buttons, 0) << where << ": no button is shown";
        for (const char* path : expected) {
            const bool seen = std::any_of(texts.begin(), texts.end(),
                                          [&](const Shown& t) { return t.object->path() == path; });
            EXPECT_TRUE(seen) << where << ": " << path << " is not shown";
        }
        // The message pop-up is shown over the page on purpose; it is only checked to fit.
        auto popUp = [](const rt::SceneObject& o) {
            return o.path().starts_with("Canvas/Mensaje");
        };
        for (std::size_t i = 0; i < texts.size(); ++i) {
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                if (popUp(*texts[i].object) != popUp(*texts[j].object)) {
                    continue;
                }
                EXPECT_FALSE(overlap(texts[i].rect, texts[j].rect))
                    << where << ": " << describe(*texts[i].object, texts[i].rect) << " overlaps "
                    << describe(*texts[j].object, texts[j].rect);
            }
        }
    }

    // The sheet's 3D cameras draw into the stage: a sizeable part of the screen that no
    // shown text or button lies on, so the model never covers them.
    void checkStage(const std::string& screen) {
        auto& layout = rt::CanvasLayout::of(m_host->engine());
        const float W = float(m_size.w);
        const float H = float(m_size.h);
        const std::string where =
            screen + " at " + std::to_string(m_size.w) + "x" + std::to_string(m_size.h);
        const Rect stage = layout.rectOf(at("Canvas/Ficha/Escenario"), W, H);
        EXPECT_GE(stage.w, 0.25f * std::min(W, H)) << where << ": the stage is too narrow";
        EXPECT_GE(stage.h, 0.2f * std::min(W, H)) << where << ": the stage is too low";
        for (const char* path : {"Camara3D", "Camara3DRotacion"}) {
            const auto* camera = at(path).getComponent<rt::Camera>();
            ASSERT_NE(camera, nullptr) << path;
            const auto p = camera->pixelRect(m_size.w, m_size.h);
            EXPECT_NEAR(float(p.x), stage.x, 1.0f) << where << ": " << path << " draws elsewhere";
            EXPECT_NEAR(float(p.y), stage.y, 1.0f) << where << ": " << path << " draws elsewhere";
            EXPECT_NEAR(float(p.w), stage.w, 1.0f) << where << ": " << path << " draws elsewhere";
            EXPECT_NEAR(float(p.h), stage.h, 1.0f) << where << ": " << path << " draws elsewhere";
        }
        int seen = 0;
        m_host->engine().forEachObject(
            [&](rt::SceneObject& o) {
                if (!o.activeInHierarchy() || o.path().starts_with("Canvas/Mensaje")) {
                    return true;
                }
                const auto* text = o.getComponent<rt::UIText>();
                const auto* button = o.getComponent<rt::Button>();
                const auto* graphic = o.getComponent<rt::Graphic>();
                const bool shownText = text && text->enabled() && !text->text().empty() &&
                                       text->effectiveOpacity() > 0.0f;
                const bool shownButton = button && button->enabled() &&
                                         (graphic == nullptr || graphic->effectiveOpacity() > 0.0f);
                if (!shownText && !shownButton) {
                    return true;
                }
                ++seen;
                const Rect r = layout.rectOf(o, W, H);
                EXPECT_FALSE(overlap(stage, r)) << where << ": the model's stage "
                                                << describe(at("Canvas/Ficha/Escenario"), stage)
                                                << " covers " << describe(o, r);
                return true;
            },
            true);
        EXPECT_GT(seen, 5) << where << ": the sheet's texts and buttons are not shown";
    }

private:
    Size m_size;
    std::unique_ptr<app::EngineHost> m_host;
    rt::DesktopBackend* m_backend = nullptr; // the host's engine owns it
};

class InterfaceLayout : public ::testing::TestWithParam<const char*> {
protected:
    void TearDown() override { Velmora::Localizacion::idiomaActual = m_language; }

private:
    decltype(Velmora::Localizacion::idiomaActual) m_language = Velmora::Localizacion::idiomaActual;
};

TEST_P(InterfaceLayout, TheMenuTheSheetAndTheArViewFitEveryWindowSize) {
    for (const Size size : kSizes) {
        Journey j(size, GetParam());
        j.check("the menu's families", {"Canvas/Menu/Fila/Nivel1/BotonWeb/Texto"});
        j.click("Canvas/Menu/Fila/Nivel1/Monitores");
        j.wait(0.6);
        j.check("the menu's ranges", {"Canvas/Menu/Fila/Nivel2/BotonEscanear/Texto"});
        j.click("Canvas/Menu/Fila/Nivel2/GamaQEX");
        j.wait(0.6);
        j.check("the product cards", {"Canvas/Menu/Fila/Nivel3/TarjetaKELVARAPLUS/Titulo"});
        j.click("Canvas/Menu/Fila/Nivel3/TarjetaQEX");
        j.wait(1.0);
        j.check("the QEX sheet",
                {"Canvas/Ficha/Caracteristicas", "Canvas/Ficha/BotonEmularLlamada/Texto",
                 "Canvas/Ficha/opciones/Toggles/toggleGroup1/toggle3/label"});
        j.checkStage("the QEX sheet");
        j.click("Canvas/Ficha/BotonRA");
        j.frames(2);
        ASSERT_TRUE(j.host().grant("android.permission.CAMERA").isOk());
        j.wait(0.5);
        ASSERT_TRUE(j.host().found("BalizaRA_QEX").isOk());
        j.wait(2.0);
        j.check("the AR view", {"Canvas/Ficha/AvisoRA", "Canvas/Ficha/BotonRA/Texto"});
        j.click("Canvas/Ficha/BotonRA");
        j.wait(1.0);
        j.click("Canvas/Ficha/BotonCerrarFicha");
        j.wait(1.0);
        j.click("Canvas/Menu/Fila/Nivel3/BotonAtras");
        j.wait(0.6);
        j.click("Canvas/Menu/Fila/Nivel2/BotonEscanear");
        j.wait(0.6);
        j.check("the catalogue scan", {"Canvas/ScanRA/Aviso"});
        if (::testing::Test::HasFailure()) {
            return; // one size's faults are enough to read
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, InterfaceLayout, ::testing::ValuesIn(kLanguages),
                         [](const auto& p) { return std::string(p.param); });

} // namespace
