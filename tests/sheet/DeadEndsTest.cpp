// Journeys of the main scene that used to end where nothing answers: the sheet closed in
// the AR view, the sheet closed before its model came, the AR view entered again over a
// page that is still tracked; and the frames at which a click's work lands.

#include "support/MainScene.h"

#include "platform/input/PointerInput.h"
#include "platform/render/ARCameraBehaviour.h"
#include "platform/render/Renderer.h"
#include "platform/text/UIText.h"
#include "platform/tracking/ImageTarget.h"
#include "sheet/VaciaFicha.h"
#include "viewing/botonRA.h"

#include <algorithm>

using testsupport::Device;
using testsupport::MainScene;
using testsupport::Screen;

namespace {

constexpr const char* kCard = "Canvas/Menu/Fila/Nivel3/TarjetaQEX";
constexpr const char* kClose = "Canvas/Ficha/BotonCerrarFicha";
constexpr const char* kArButton = "Canvas/Ficha/BotonRA";

rt::ARCameraBehaviour& arCamera(MainScene& s) {
    return *s.engine->findObjectOfType<rt::ARCameraBehaviour>();
}

// Every renderer of the shown model is on: what the tracker does when it finds the page.
bool modelDrawn(MainScene& s) {
    rt::SceneObject* model = s.engine->findWithTag("modelo");
    if (!model) {
        return false;
    }
    for (rt::Renderer* r : model->getComponentsInChildren<rt::Renderer>(true)) {
        if (!r->enabled()) {
            return false;
        }
    }
    return true;
}

class ClosingInTheArView : public ::testing::TestWithParam<Device> {};

TEST_P(ClosingInTheArView, ReturnsToThe3DViewAndTheCardsThatOpenTheSheetAgain) {
    MainScene s(GetParam().screen, GetParam().language);
    s.openQexSheet();
    s.grantCamera();
    s.click(kArButton);
    s.seconds(2.5);
    ASSERT_TRUE(arCamera(s).enabled());
    ASSERT_FALSE(s.active("Canvas/Menu"));
    s.click(kClose);
    s.seconds(1.0);
    EXPECT_FALSE(arCamera(s).enabled());
    EXPECT_TRUE(s.active("Camara3D"));
    EXPECT_TRUE(s.active("Camara3DRotacion"));
    EXPECT_TRUE(s.active("CamaraFondo"));
    EXPECT_FALSE(s.active("Canvas/CapturaPantalla"));
    EXPECT_TRUE(s.restsIn("menuIdle3"));
    EXPECT_EQ(s.at(kArButton)->getComponent<portiqa::botonRA>()->Estado,
              portiqa::botonRA::estado::tresD);
    s.click(kCard);
    s.seconds(1.0);
    EXPECT_TRUE(s.restsIn("fichaAbierta"));
    EXPECT_TRUE(modelDrawn(s)) << "the model is back on the 3D stage";
}

TEST_P(ClosingInTheArView, WhileTheViewIsStillChangingAlsoEndsIn3D) {
    MainScene s(GetParam().screen, GetParam().language);
    s.openQexSheet();
    s.grantCamera();
    s.click(kArButton); // the AR view comes one frame after the press frame
    s.click(kClose);
    s.seconds(3.0);
    EXPECT_FALSE(arCamera(s).enabled()) << "the change under way was dropped";
    EXPECT_TRUE(s.active("Camara3D"));
    EXPECT_TRUE(s.restsIn("menuIdle3"));
}

INSTANTIATE_TEST_SUITE_P(Screens, ClosingInTheArView,
                         ::testing::Values(Device{{1280, 720}, "Spanish"},
                                           Device{{720, 1280}, "English"}),
                         testsupport::deviceName);

class ClosingBeforeTheModel : public ::testing::TestWithParam<int> {};

// The close button takes no clicks while the menu moves, so the emptying is called as
// another control wired to it would call it.
TEST_P(ClosingBeforeTheModel, LeavesNoModelAndNoTexts) {
    MainScene s;
    s.toLevelThree();
    s.click(kCard);
    s.frames(GetParam());
    ASSERT_EQ(s.engine->findWithTag("modelo"), nullptr);
    s.at(kClose)->getComponent<portiqa::VaciaFicha>()->OnClick();
    s.seconds(1.0);
    EXPECT_TRUE(s.engine->findAllWithTag("modelo").empty());
    EXPECT_EQ(s.at("Canvas/Ficha/Nombre")->getComponent<rt::UIText>()->text(), "");
    EXPECT_EQ(s.children("Canvas/Ficha/opciones/Toggles"), 0u);
}

// The click is handled in the next frame and the model comes 18 frames after that.
INSTANTIATE_TEST_SUITE_P(FramesOfTheBuild, ClosingBeforeTheModel,
                         ::testing::Values(1, 2, 10, 17, 18));

TEST(BuildingTheSheet, TheOptionsTakeNoClicksUntilTheModelIsThere) {
    MainScene s;
    s.toLevelThree();
    s.click(kCard);
    s.frames(1);
    // The second option of the finish group: switching it on sends its finish to the model.
    rt::SceneObject* option = s.at("Canvas/Ficha/opciones/Toggles/toggleGroup1/toggle1");
    ASSERT_NE(option, nullptr);
    EXPECT_FALSE(rt::ui::click(*option)) << "no model to take its message yet";
    s.frames(18);
    ASSERT_NE(s.engine->findWithTag("modelo"), nullptr);
    EXPECT_TRUE(rt::ui::click(*option));
}

TEST(ScanningAPage, ADoubleTapOnItsButtonOpensOneSheetAndSendsOneEvent) {
    MainScene s;
    std::vector<std::string> events;
    s.engine->journal().subscribe([&](const nlohmann::json& e) {
        if (e["type"] == "event") {
            events.push_back(e["action"].get<std::string>());
        }
    });
    s.click("Canvas/Menu/Fila/Nivel1/Monitores");
    s.seconds(0.6);
    s.click("Canvas/Menu/Fila/Nivel2/BotonEscanear");
    s.seconds(0.6);
    ASSERT_TRUE(s.active("Canvas/ScanRA"));
    s.at("BalizaRA_QEX")->getComponent<rt::ImageTarget>()->found();
    s.frames(1);
    rt::SceneObject* pageButton = s.at("BalizaRA_QEX/BotonFichaQEX");
    auto& pointer = rt::PointerInput::of(*s.engine);
    for (int tap = 0; tap < 2; ++tap) { // 80 ms apart
        pointer.queuePress(*pageButton);
        s.frames(1);
        pointer.queueRelease(*pageButton);
        s.frames(4);
    }
    s.seconds(1.0);
    EXPECT_TRUE(s.restsIn("fichaAbierta"));
    EXPECT_EQ(std::count(events.begin(), events.end(), "scanCatalogueFoundAndHit_TarjetaQEX"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "fichaQEX"), 1);
}

TEST(EnteringTheArView, OverAPageStillTrackedShowsTheModelAtOnce) {
    MainScene s;
    s.openQexSheet();
    s.grantCamera();
    s.click(kArButton);
    s.frames(3);
    EXPECT_FALSE(modelDrawn(s)) << "hidden until the page is found";
    EXPECT_TRUE(s.active("Canvas/BtnFocus"));
    s.at("BalizaRA_QEX")->getComponent<rt::ImageTarget>()->found();
    EXPECT_TRUE(modelDrawn(s));
    s.seconds(2.5);
    s.click(kArButton);
    s.seconds(1.5);
    ASSERT_FALSE(arCamera(s).enabled());
    s.click(kArButton); // the page has stayed tracked
    s.frames(3);
    ASSERT_TRUE(arCamera(s).enabled());
    EXPECT_TRUE(modelDrawn(s));
    EXPECT_FALSE(s.active("Canvas/BtnFocus")) << "the page is found: no focus needed";
    s.at("BalizaRA_QEX")->getComponent<rt::ImageTarget>()->lost();
    EXPECT_FALSE(modelDrawn(s));
}

// Where a click comes from: between frames (a session script) or in a frame's input step
// (the desktop's pointer, whose events of one frame are delivered in the next).
enum class ClickAt { BetweenFrames, InputStep };

// Clicks the element at its centre so that the click is handled in the next frame; returns
// that frame. In the input step the click comes from a hook, in a frame this runs.
std::int64_t clickInNextFrame(MainScene& s, const char* path, ClickAt when) {
    const auto point = s.centreOf(path);
    if (when == ClickAt::BetweenFrames) {
        s.tapAt(point);
    } else {
        const std::int64_t frame = s.engine->frameCount() + 1;
        s.engine->addHook(rt::Engine::Hook::Input, [&s, point, frame] {
            if (s.engine->frameCount() == frame) {
                s.tapAt(point);
            }
        });
        s.frames(1);
    }
    return s.engine->frameCount() + 1;
}

class ArButtonTiming : public ::testing::TestWithParam<ClickAt> {};

TEST_P(ArButtonTiming, TheViewChangesTheFrameAfterThePress) {
    MainScene s;
    s.openQexSheet();
    s.grantCamera();
    const std::int64_t press = clickInNextFrame(s, kArButton, GetParam());
    s.frames(1);
    ASSERT_EQ(s.engine->frameCount(), press);
    EXPECT_FALSE(arCamera(s).enabled()) << "not in the frame of the press";
    s.frames(1);
    EXPECT_TRUE(arCamera(s).enabled());
}

INSTANTIATE_TEST_SUITE_P(Both, ArButtonTiming,
                         ::testing::Values(ClickAt::BetweenFrames, ClickAt::InputStep),
                         [](const ::testing::TestParamInfo<ClickAt>& param) {
                             return std::string(param.param == ClickAt::BetweenFrames
                                                    ? "BetweenFrames"
                                                    : "InputStep");
                         });

TEST(ClickTiming, TheModelComesEighteenFramesAfterACardClickInTheInputStep) {
    MainScene s;
    s.toLevelThree();
    const std::int64_t press = clickInNextFrame(s, kCard, ClickAt::InputStep);
    s.frames(18);
    ASSERT_EQ(s.engine->frameCount(), press + 17);
    EXPECT_EQ(s.engine->findWithTag("modelo"), nullptr);
    s.frames(1);
    EXPECT_NE(s.engine->findWithTag("modelo"), nullptr) << "0.3 s at 1/60 s";
}

} // namespace
