#pragma once
// The catalogue's main scene from the bundled content, driven as a user drives it: presses
// and releases of the real pointer at screen positions, through the pointer router and the
// canvas layout the renderer draws with, on a screen of a chosen size.

#include "localisation/TestFiles.h"
#include "support/TempFolder.h"

#include "analytics/RegisterAnalytics.h"
#include "emulators/RegisterEmulators.h"
#include "localisation/RegisterLocalisation.h"
#include "localisation/uiLocalizacion.h"
#include "platform/PlatformClasses.h"
#include "platform/animator/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/PointerRouter.h"
#include "platform/system/Permissions.h"
#include "platform/text/TextClasses.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/PointerClick.h"
#include "platform/ui/Selectable.h"
#include "sheet/RegisterSheet.h"
#include "shell/RegisterShell.h"
#include "viewing/RegisterViewing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace testsupport {

struct Screen {
    int width;
    int height;
};

/// A screen and the system language of the device.
struct Device {
    Screen screen;
    const char* language;
};

/// Test names for devices: "1280x720_Spanish".
inline std::string deviceName(const ::testing::TestParamInfo<Device>& info) {
    return std::to_string(info.param.screen.width) + "x" +
           std::to_string(info.param.screen.height) + "_" + info.param.language;
}

class MainScene {
public:
    explicit MainScene(Screen screen = {1280, 720}, const char* systemLanguage = "Spanish")
        : m_screen(screen) {
        rt::registerPlatformClasses();
        rt::registerPlatformTextClasses();
        portiqa::registerLocalisationClasses();
        portiqa::registerShellClasses();
        portiqa::registerEmulatorClasses();
        portiqa::registerSheetClasses();
        portiqa::registerViewingClasses();
        portiqa::registerAnalyticsClasses();
        portiqa::uiLocalizacion::discard();
        rt::EngineOptions options;
        options.contentRoot = VELMORA_CONTENT_DIR;
        engine = std::make_unique<rt::Engine>(options);
        auto& env = engine->environment();
        env.systemLanguage = systemLanguage;
        env.persistentDataPath = m_data.path();
        env.dataPath = VELMORA_CONTENT_DIR;
        env.args = {"catalogue"};
        EXPECT_NE(engine->loadScene("main"), nullptr);
        router = &rt::PointerRouter::of(*engine);
        menuAnimator = at("Canvas/Menu")->getComponent<rt::Animator>();
        frames(1);
    }
    ~MainScene() {
        router = nullptr;
        engine.reset();
        portiqa::uiLocalizacion::discard();
    }
    MainScene(const MainScene&) = delete;
    MainScene& operator=(const MainScene&) = delete;

    rt::SceneObject* at(const std::string& path) const {
        rt::SceneObject* o = engine->findByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }

    /// The control a press at the screen point reaches: the topmost element there that
    /// takes hits, or the control that element is a label of (the nearest ancestor with a
    /// control); nullptr when none.
    rt::SceneObject* controlAt(std::pair<float, float> p) {
        rt::SceneObject* o = router->elementAt(p.first, p.second, m_screen.width, m_screen.height);
        return o ? rt::PointerRouter::handlerOf(*o) : nullptr;
    }

    /// The centre of the object's rectangle on the screen.
    std::pair<float, float> centreOf(const std::string& path) {
        const auto r = rt::CanvasLayout::of(*engine).rectOf(*at(path), float(m_screen.width),
                                                            float(m_screen.height));
        return {r.x + r.w / 2.0f, r.y + r.h / 2.0f};
    }

    /// A press and a release at that screen point, between frames; the router delivers the
    /// click in the input step of the next frame.
    void tapAt(std::pair<float, float> p) {
        router->press(p.first, p.second, m_screen.width, m_screen.height);
        router->release(p.first, p.second, m_screen.width, m_screen.height);
    }

    /// A click at the centre of the element; it must be what the pointer reaches there.
    std::pair<float, float> click(const std::string& path) {
        const auto p = centreOf(path);
        EXPECT_EQ(controlAt(p), at(path))
            << path << " is not what the pointer reaches at its centre";
        tapAt(p);
        return p;
    }

    void frames(int n) { engine->runFrames(n); }
    void seconds(double s) { engine->runSeconds(s); }

    std::string menuState() const { return menuAnimator->currentState(); }
    bool active(const std::string& path) const { return at(path)->activeInHierarchy(); }

    /// The menu rests in `state`, with nothing left to carry out, showing the page of that
    /// level, or the sheet with one model when the sheet is open.
    ::testing::AssertionResult restsIn(const std::string& state) const {
        if (menuState() != state) {
            return ::testing::AssertionFailure() << "the menu is in " << menuState();
        }
        if (menuAnimator->IsInTransition(0) || menuAnimator->anyTriggerSet()) {
            return ::testing::AssertionFailure() << "the menu still has a move to make";
        }
        const char* page = state == "menuIdle"    ? "Canvas/Menu/Fila/Nivel1"
                           : state == "menuIdle2" ? "Canvas/Menu/Fila/Nivel2"
                           : state == "menuIdle3" ? "Canvas/Menu/Fila/Nivel3"
                                                  : nullptr;
        if (page && (!active(page) || !active("Canvas/Menu/Fila"))) {
            return ::testing::AssertionFailure() << page << " is not shown";
        }
        const auto models = engine->findAllWithTag("modelo").size();
        if (state == "fichaAbierta" && models != 1) {
            return ::testing::AssertionFailure() << "the open sheet has " << models << " models";
        }
        if (state != "fichaAbierta" && models != 0) {
            return ::testing::AssertionFailure() << "a model stays without a sheet";
        }
        return ::testing::AssertionSuccess();
    }

    std::size_t children(const std::string& path) const { return at(path)->childCount(); }

    void grantCamera() { rt::Permissions::of(*engine).answer("android.permission.CAMERA", true); }

    /// From the first level to the QEX card's level, resting there.
    void toLevelThree() {
        click("Canvas/Menu/Fila/Nivel1/Monitores");
        seconds(0.6);
        click("Canvas/Menu/Fila/Nivel2/GamaQEX");
        seconds(0.6);
    }
    /// The QEX sheet open and at rest.
    void openQexSheet() {
        toLevelThree();
        click("Canvas/Menu/Fila/Nivel3/TarjetaQEX");
        seconds(0.8);
    }

    std::unique_ptr<rt::Engine> engine;
    rt::PointerRouter* router = nullptr; // the engine's
    rt::Animator* menuAnimator = nullptr;

private:
    Screen m_screen;
    TempFolder m_data{"portiqa-main-scene"};
    loctest::CurrentLanguageGuard m_language;
    rt::ScopedLogCapture m_quiet;
};

} // namespace testsupport
