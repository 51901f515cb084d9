// Dragging the AR view over the table of printed pages: the camera follows the pointer, stays
// over the row of pages, leaves presses that something takes alone, and starts afresh each
// time the AR view comes on.

#include "platform/tracking/TablePan.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Collider.h"
#include "platform/input/PointerRouter.h"
#include "platform/render/ARCameraBehaviour.h"
#include "platform/render/Camera.h"
#include "platform/system/Screen.h"
#include "platform/tracking/ImageTarget.h"
#include "platform/tracking/SimulatedTracker.h"
#include "platform/ui/Image.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/layout/RectTransform.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

constexpr int kW = 1280;
constexpr int kH = 720;
const glm::vec3 kHome{0.0f, 1.2f, -1.2f};

// The main scene's arrangement: an AR camera looking down at 45 degrees at the first of
// four pages lying 1.2 apart along +X, each with a small 3D button at its centre.
class TablePanTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.createScene("test");
        rt::Screen::of(engine).setSize(kW, kH);
        camObject = engine.createObject("ARCamera");
        camObject->transform().localPosition = kHome;
        camObject->transform().setLocalEulerAngles({45, 0, 0});
        ar = camObject->addComponent<rt::ARCameraBehaviour>();
        camera = camObject->addComponent<rt::Camera>();
        pan = camObject->addComponent<rt::TablePan>();
        pan->subjectTag = "modelo";
        for (int i = 0; i < 4; ++i) {
            rt::SceneObject* page = engine.createObject("Page" + std::to_string(i));
            page->transform().localPosition = {1.2f * float(i), 0.0f, 0.0f};
            page->transform().setLocalEulerAngles({90, 0, 0});
            page->addComponent<rt::ImageTarget>();
            rt::SceneObject* button = engine.createObject("Button", page);
            button->transform().localScale = {0.12f, 0.12f, 1.0f};
            button->addComponent<rt::Collider>()->size = {1.0f, 1.0f, 0.02f};
        }
        engine.step();
    }

    rt::PointerRouter& router() { return rt::PointerRouter::of(engine); }

    /// Where the screen point's ray meets the table (y = 0) from where the camera is now.
    glm::vec3 tableAt(glm::vec2 p) {
        const auto cast = rt::PointerRouter::ray(*camera, p.x, p.y, kW, kH);
        const float t = -cast.first.y / cast.second.y;
        return cast.first + t * cast.second;
    }
    glm::vec3 lookPoint() { return tableAt({kW / 2.0f, kH / 2.0f}); }

    /// Down at `from`, then moved by `by` pixels over `frames` frames, then up.
    void drag(glm::vec2 from, glm::vec2 by, int frames = 4) {
        router().press(from.x, from.y, kW, kH);
        for (int i = 1; i <= frames; ++i) {
            const glm::vec2 p = from + by * (float(i) / float(frames));
            router().move(p.x, p.y, kW, kH);
            engine.step();
        }
        router().release(from.x + by.x, from.y + by.y, kW, kH);
        engine.step();
    }

    void setARView(bool on) {
        ar->setEnabled(on);
        engine.step();
    }

    rt::Engine engine;
    rt::SceneObject* camObject = nullptr;
    rt::ARCameraBehaviour* ar = nullptr;
    rt::Camera* camera = nullptr;
    rt::TablePan* pan = nullptr;
};

// A free spot of the table: to the right of the first page's button, below the view centre.
const glm::vec2 kFree{900.0f, 450.0f};

TEST_F(TablePanTest, TheTablePointUnderThePressStaysUnderThePointerAsItMoves) {
    const glm::vec3 grabbed = tableAt(kFree);
    const glm::vec2 by{-300.0f, 0.0f};
    router().press(kFree.x, kFree.y, kW, kH);
    router().move(kFree.x + by.x, kFree.y, kW, kH);
    engine.step();
    const glm::vec3 under = tableAt(kFree + by);
    EXPECT_NEAR(under.x, grabbed.x, 1e-3f);
    EXPECT_NEAR(under.z, grabbed.z, 1e-3f);
    // The table went left with the hand, so the camera went right over it, at its height.
    EXPECT_GT(camObject->transform().position().x, 0.5f);
    EXPECT_FLOAT_EQ(camObject->transform().position().y, kHome.y);
    EXPECT_EQ(pan->nearestPage(), "Page1");
}

TEST_F(TablePanTest, TheViewStopsAtTheFirstAndTheLastPageWhereverThePointerGoes) {
    struct Case {
        const char* what;
        float dx;
        float lookX;
        const char* page;
    };
    const Case cases[] = {
        {"far to the left: the last page", -5000.0f, 3.6f, "Page3"},
        {"far to the right again: the first page", 5000.0f, 0.0f, "Page0"},
        {"to the right of the first page: it stays", 400.0f, 0.0f, "Page0"},
    };
    for (const Case& c : cases) {
        drag(kFree, {c.dx, 0.0f});
        EXPECT_NEAR(lookPoint().x, c.lookX, 1e-3f) << c.what;
        EXPECT_NEAR(lookPoint().z, 0.0f, 1e-3f) << c.what;
        EXPECT_EQ(pan->nearestPage(), c.page) << c.what;
    }
    // Along the row only: a vertical drag finds no room across a single row.
    drag(kFree, {0.0f, -200.0f});
    EXPECT_NEAR(lookPoint().z, 0.0f, 1e-3f);
}

TEST_F(TablePanTest, APressThatA3DButtonOrAnInterfaceElementTakesDoesNotPan) {
    std::string why;
    const auto onButton = router().screenPointOf(*engine.find("Page0/Button"), kW, kH, why);
    ASSERT_TRUE(onButton.has_value()) << why;
    drag(*onButton, {-400.0f, 0.0f});
    EXPECT_EQ(camObject->transform().position(), kHome);

    rt::SceneObject* canvas = engine.createObject("Canvas");
    canvas->addComponent<rt::Canvas>()->referenceSize = {float(kW), float(kH)};
    rt::SceneObject* panel = engine.createObject("Panel", canvas);
    auto* r = panel->addComponent<rt::RectTransform>();
    r->anchorMin = {0.0f, 0.0f};
    r->anchorMax = {1.0f, 1.0f};
    panel->addComponent<rt::Image>();
    engine.step();
    drag(kFree, {-400.0f, 0.0f});
    EXPECT_EQ(camObject->transform().position(), kHome);
}

TEST_F(TablePanTest, NothingPansWhileTheARViewIsOff) {
    setARView(false);
    drag(kFree, {-400.0f, 0.0f});
    EXPECT_EQ(camObject->transform().position(), kHome);
    EXPECT_EQ(pan->nearestPage(), "");
}

TEST_F(TablePanTest, EnteringTheARViewAgainStartsAtHomeOrOverThePageOfTheTaggedSubject) {
    drag(kFree, {-5000.0f, 0.0f});
    ASSERT_EQ(pan->nearestPage(), "Page3");
    setARView(false);
    EXPECT_NE(camObject->transform().position(), kHome); // it stays where it was, unseen
    setARView(true);
    EXPECT_EQ(camObject->transform().position(), kHome);

    // A product model shown on the third page: the view starts over that page.
    setARView(false);
    rt::SceneObject* model = engine.createObject("Model", engine.find("Page2"));
    model->setTag("modelo");
    setARView(true);
    EXPECT_NEAR(lookPoint().x, 2.4f, 1e-3f);
    EXPECT_NEAR(lookPoint().z, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(camObject->transform().position().y, kHome.y);
    EXPECT_EQ(pan->nearestPage(), "Page2");
}

TEST_F(TablePanTest, PanningToAPageHasTheTrackerFindItAndPanningAwayLosesIt) {
    rt::SimulatedTracker tracker(engine);
    const auto tracked = [&](const char* name) {
        return engine.find(name)->getComponent<rt::ImageTarget>()->tracked();
    };
    tracker.step(float(kW) / float(kH));
    EXPECT_TRUE(tracked("Page0"));
    EXPECT_FALSE(tracked("Page3"));
    drag(kFree, {-5000.0f, 0.0f});
    tracker.step(float(kW) / float(kH));
    EXPECT_TRUE(tracked("Page3"));
    EXPECT_FALSE(tracked("Page0"));
}

} // namespace
