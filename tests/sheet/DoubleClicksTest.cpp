// Double and repeated clicks on the main scene's menu, card, close and AR buttons, through
// the pointer at the buttons' screen positions: a second press while the first one's work
// still runs changes nothing, and every journey ends with the menu at rest on a page that
// shows.

#include "support/MainScene.h"

#include "platform/render/ARCameraBehaviour.h"
#include "sheet/ModificaFicha.h"
#include "viewing/botonRA.h"

#include <functional>

using testsupport::Device;
using testsupport::MainScene;
using testsupport::Screen;

namespace {

constexpr const char* kMonitores = "Canvas/Menu/Fila/Nivel1/Monitores";
constexpr const char* kGamaQex = "Canvas/Menu/Fila/Nivel2/GamaQEX";
constexpr const char* kCard = "Canvas/Menu/Fila/Nivel3/TarjetaQEX";
constexpr const char* kClose = "Canvas/Ficha/BotonCerrarFicha";
constexpr const char* kArButton = "Canvas/Ficha/BotonRA";
constexpr const char* kToggles = "Canvas/Ficha/opciones/Toggles";
constexpr const char* kThumbnails = "Canvas/Ficha/Fotos/Miniaturas";

// The sheet holds one build of the QEX: each of its options once, one thumbnail per
// photograph, one model.
::testing::AssertionResult oneQexSheet(MainScene& s) {
    auto* builder = s.at("Productos/QEX")->getComponent<portiqa::ModificaFicha>();
    rt::SceneObject* toggles = s.at(kToggles);
    for (std::size_t i = 0; i < builder->toggleName.size(); ++i) {
        std::size_t copies = 0;
        std::function<void(const rt::SceneObject&)> count = [&](const rt::SceneObject& o) {
            for (const auto& child : o.children()) {
                copies += child->name() == "toggle" + std::to_string(i) ? 1 : 0;
                count(*child);
            }
        };
        count(*toggles);
        if (copies != 1) {
            return ::testing::AssertionFailure()
                   << "option " << i << " shows " << copies << " times";
        }
    }
    if (s.children(kThumbnails) != builder->textures.size()) {
        return ::testing::AssertionFailure() << s.children(kThumbnails) << " thumbnails";
    }
    if (s.engine->findAllWithTag("modelo").size() != 1) {
        return ::testing::AssertionFailure()
               << s.engine->findAllWithTag("modelo").size() << " models";
    }
    return ::testing::AssertionSuccess();
}

bool inArView(MainScene& s) {
    return s.engine->findObjectOfType<rt::ARCameraBehaviour>()->enabled() &&
           !s.active("Camara3D") && !s.active("Canvas/Menu");
}

// Frames at 1/60 s after the first click at which the second one lands, from the same
// frame (0) to the end of the half-second moves (30).
std::vector<int> framesOfTheMove() {
    std::vector<int> f;
    for (int i = 0; i <= 30; ++i) {
        f.push_back(i);
    }
    return f;
}

// The menu's transitions take 0.4 s: a second press up to their last frame is ignored.
constexpr int kLastFrameOfTheTransition = 23;

class SecondClickOnMonitores : public ::testing::TestWithParam<int> {};

TEST_P(SecondClickOnMonitores, LeavesTheMenuOnLevelTwoAndBackReturnsToAShownLevelOne) {
    MainScene s;
    const auto point = s.click(kMonitores);
    s.frames(GetParam());
    s.tapAt(point); // what is there now: the row has moved to level 2
    s.seconds(1.0);
    if (GetParam() <= kLastFrameOfTheTransition) {
        EXPECT_TRUE(s.restsIn("menuIdle2"));
    }
    const std::string level = s.menuState();
    ASSERT_TRUE(level == "menuIdle2" || level == "menuIdle3") << level;
    s.click(level == "menuIdle2" ? "Canvas/Menu/Fila/Nivel2/BotonAtras"
                                 : "Canvas/Menu/Fila/Nivel3/BotonAtras");
    s.seconds(1.0);
    EXPECT_TRUE(s.restsIn(level == "menuIdle2" ? "menuIdle" : "menuIdle2"));
    EXPECT_FALSE(
        s.active(level == "menuIdle2" ? "Canvas/Menu/Fila/Nivel2" : "Canvas/Menu/Fila/Nivel3"));
}

INSTANTIATE_TEST_SUITE_P(EveryFrame, SecondClickOnMonitores,
                         ::testing::ValuesIn(framesOfTheMove()));

class SecondClickOnTheCard : public ::testing::TestWithParam<int> {};

TEST_P(SecondClickOnTheCard, BuildsOneSheetThatClosesBackToTheCards) {
    MainScene s;
    s.toLevelThree();
    const auto point = s.click(kCard);
    s.frames(GetParam());
    s.tapAt(point); // the card, or what the open sheet shows there
    s.seconds(1.0);
    EXPECT_TRUE(s.restsIn("fichaAbierta"));
    EXPECT_TRUE(oneQexSheet(s));
    s.click(kClose);
    s.seconds(1.0);
    EXPECT_TRUE(s.restsIn("menuIdle3"));
    EXPECT_EQ(s.children(kToggles), 0u);
    s.click(kCard);
    s.seconds(1.0);
    EXPECT_TRUE(s.restsIn("fichaAbierta")) << "the card opens the sheet again";
    EXPECT_TRUE(oneQexSheet(s));
}

INSTANTIATE_TEST_SUITE_P(EveryFrame, SecondClickOnTheCard, ::testing::ValuesIn(framesOfTheMove()));

class SecondClickOnClose : public ::testing::TestWithParam<int> {};

TEST_P(SecondClickOnClose, ReturnsOnceToTheCardsWithTheSheetEmpty) {
    MainScene s;
    s.openQexSheet();
    const auto point = s.click(kClose);
    s.frames(GetParam());
    s.tapAt(point); // the close button, or what the menu shows there now
    s.seconds(1.0);
    if (GetParam() <= kLastFrameOfTheTransition) {
        EXPECT_TRUE(s.restsIn("menuIdle3"));
        EXPECT_EQ(s.children(kToggles), 0u);
        EXPECT_EQ(s.children(kThumbnails), 0u);
    } else {
        const std::string state = s.menuState();
        EXPECT_TRUE(s.restsIn(state));
    }
}

// After the first press the menu is drawn over the sheet again, so the second one lands on
// the menu: frames through the transition and just after it.
INSTANTIATE_TEST_SUITE_P(FramesOfTheMove, SecondClickOnClose,
                         ::testing::Values(0, 1, 2, 5, 10, 15, 20, 23, 24, 30));

class SecondClickOnTheArButton : public ::testing::TestWithParam<int> {};

TEST_P(SecondClickOnTheArButton, WhileTheViewChangesKeepsTheArView) {
    MainScene s;
    s.openQexSheet();
    s.grantCamera();
    const auto point = s.click(kArButton);
    s.frames(GetParam());
    s.tapAt(point);
    s.seconds(3.0);
    EXPECT_TRUE(inArView(s));
    auto* button = s.at(kArButton)->getComponent<portiqa::botonRA>();
    EXPECT_EQ(button->Estado, portiqa::botonRA::estado::RA);
    s.click(kArButton);
    s.seconds(1.5);
    EXPECT_FALSE(inArView(s)) << "once the change is over, a press returns";
    EXPECT_TRUE(s.restsIn("fichaAbierta"));
}

// The change into the AR view lasts two seconds (120 frames).
INSTANTIATE_TEST_SUITE_P(FramesOfTheChange, SecondClickOnTheArButton,
                         ::testing::Values(0, 1, 2, 3, 5, 30, 60, 90, 118, 119));

class DoubleClick80ms : public ::testing::TestWithParam<Device> {
protected:
    // Two clicks at the centre of the element, 80 ms apart (five frames at 1/60 s).
    void doubleClick(MainScene& s, const char* path) {
        const auto point = s.click(path);
        s.seconds(0.08);
        s.tapAt(point);
    }
};

TEST_P(DoubleClick80ms, TakesEachStepOfTheTypicalUseOnce) {
    MainScene s(GetParam().screen, GetParam().language);
    doubleClick(s, kMonitores);
    s.seconds(1.0);
    EXPECT_TRUE(s.restsIn("menuIdle2"));
    doubleClick(s, kGamaQex);
    s.seconds(1.0);
    EXPECT_TRUE(s.restsIn("menuIdle3"));
    doubleClick(s, kCard);
    s.seconds(1.0);
    EXPECT_TRUE(s.restsIn("fichaAbierta"));
    EXPECT_TRUE(oneQexSheet(s));
    s.grantCamera();
    doubleClick(s, kArButton);
    s.seconds(3.0);
    EXPECT_TRUE(inArView(s));
    doubleClick(s, kArButton);
    s.seconds(2.0);
    EXPECT_FALSE(inArView(s));
    doubleClick(s, kClose);
    s.seconds(1.0);
    EXPECT_TRUE(s.restsIn("menuIdle3"));
    EXPECT_EQ(s.children(kToggles), 0u);
    doubleClick(s, "Canvas/Menu/Fila/Nivel3/BotonAtras");
    s.seconds(1.0);
    EXPECT_TRUE(s.restsIn("menuIdle2")) << "one level up, not two";
}

INSTANTIATE_TEST_SUITE_P(Screens, DoubleClick80ms,
                         ::testing::Values(Device{{1280, 720}, "Spanish"},
                                           Device{{720, 1280}, "English"},
                                           Device{{1920, 1080}, "English"}),
                         testsupport::deviceName);

} // namespace
