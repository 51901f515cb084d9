// The stage of a 3D view: an element placed on the free part of its parent, and cameras
// whose viewport follows an element's screen rectangle.

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ViewportFollower.h"
#include "platform/system/Screen.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/FreeAreaFitter.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/layout/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rt::UiRect;

// Formats a rectangle as [x,y widthxheight] for failure messages.
std::string show(const UiRect& r) {
    return "[" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) +
           "x" + std::to_string(r.height) + "]";
}

// With an aspect, the winner is the rectangle that shows content of that shape widest, at
// min(width, height * aspect); with aspect 0 it is the one of largest area. An obstacle counts
// only where it overlaps the area.
TEST(FreeArea, TheLargestFreeRectangleAvoidsEveryObstacleAndHoldsTheWidestContent) {
    struct Case {
        const char* what;
        std::vector<UiRect> obstacles;
        float aspect;
        UiRect expected;
    };
    // y grows upwards, so a block that hangs from the top has y + height = 1000, as the three
    // below do.
    const UiRect area{0, 0, 1600, 1000};
    // A text column on the left, options on the right, both from the top.
    const UiRect tallColumn{0, 300, 600, 700};
    const UiRect shortColumn{0, 400, 600, 600};
    const UiRect options{1200, 700, 400, 300};
    // For the short column and the options, aspect 1.6 gives min(1000, 700 * 1.6) = 1000 on the
    // right against min(1600, 400 * 1.6) = 640 underneath, so the right wins. Aspect 4 turns it
    // round: 1600 underneath against 1000. Beside the wide column the strip allows 400 and the
    // space under it 300 * 1.6 = 480.
    const Case cases[] = {
        {"nothing in the way", {}, 1.6f, area},
        {"between two columns as tall as the area",
         {{0, 0, 600, 1000}, {1200, 0, 400, 1000}},
         1.6f,
         {600, 0, 600, 1000}},
        {"right of the texts and under the options",
         {shortColumn, options},
         1.6f,
         {600, 0, 1000, 700}},
        {"a wide content goes under both", {shortColumn, options}, 4.0f, {0, 0, 1600, 400}},
        {"beside a wide column only a narrow strip is left: under it is wider",
         {{0, 300, 1200, 700}, options},
         1.6f,
         {0, 0, 1600, 300}},
        {"no aspect: the largest area", {tallColumn, options}, 0.0f, {600, 0, 1000, 700}},
        {"an obstacle beside the area is no obstacle", {{1700, 0, 100, 1000}}, 1.6f, area},
        {"a covered area leaves nothing", {{-10, -10, 2000, 2000}}, 1.6f, {0, 0, 0, 0}},
    };
    for (const Case& k : cases) {
        const UiRect r = rt::FreeAreaFitter::largestFree(area, k.obstacles, k.aspect);
        // Where nothing is free only the missing area is compared, so an empty result may have any
        // position.
        EXPECT_EQ(r.width * r.height > 0, k.expected.width * k.expected.height > 0) << k.what;
        if (k.expected.width * k.expected.height > 0) {
            EXPECT_EQ(r, k.expected) << k.what << ": " << show(r);
        }
    }
}

/// A canvas of 1000 × 500 units on a 1000 × 500 screen, with a full-size panel.
class Stage : public ::testing::Test {
protected:
    void SetUp() override {
        engine.createScene("test");
        // Screen and reference size agree, so one canvas unit is one pixel until a test changes
        // the screen.
        rt::Screen::of(engine).setSize(1000, 500);
        canvasObject = engine.createObject("Canvas");
        canvas = canvasObject->addComponent<rt::Canvas>();
        canvas->referenceSize = {1000, 500};
        // Created with zero size and then anchored to all four sides: with no offset and no extra
        // size the panel covers the canvas exactly.
        panel = element("Panel", canvasObject, {0, 0}, {0, 0});
        auto* r = panel->getComponent<rt::RectTransform>();
        r->anchorMin = {0, 0};
        r->anchorMax = {1, 1};
    }

    // Both anchors and the pivot sit at the parent's lower left corner, so "at" is the distance
    // between the two lower left corners, and the size does not depend on the parent. A test that
    // needs another corner overwrites the anchors afterwards.
    rt::SceneObject* element(const std::string& name, rt::SceneObject* parent, glm::vec2 at,
                             glm::vec2 size) {
        rt::SceneObject* o = engine.createObject(name, parent);
        auto* r = o->addComponent<rt::RectTransform>();
        r->anchorMin = r->anchorMax = r->pivot = {0.0f, 0.0f};
        r->anchoredPosition = at;
        r->sizeDelta = size;
        return o;
    }

    rt::Engine engine;
    rt::SceneObject* canvasObject = nullptr;
    rt::Canvas* canvas = nullptr;
    rt::SceneObject* panel = nullptr;
};

TEST_F(Stage, TheFitterPlacesItsElementInThePaddedSpaceTheShownElementsLeave) {
    auto* column = element("Column", panel, {20, 200}, {300, 280}); // upper left
    auto* extra = element("Extra", panel, {20, 40}, {300, 150});    // below it, hidden
    extra->setActive(false);
    auto* stage = element("Stage", panel, {0, 0}, {10, 10});
    auto* fitter = stage->addComponent<rt::FreeAreaFitter>();
    fitter->padding = {20, 20, 20, 40}; // left, right, top, bottom: x 20..980, y 40..480
    fitter->spacing = 10;
    fitter->aspectRatio = 1.0f;
    fitter->keepClear = {rt::Handle<rt::SceneObject>(column), rt::Handle<rt::SceneObject>(extra)};

    engine.step();
    const UiRect beside = stage->getComponent<rt::RectTransform>()->canvasRect();
    // The column ends at x 320 and the spacing adds 10, so the free part runs from 330 to 980, 650
    // wide, over the full padded height of 440. Square content gets 440 there, but only 150 in the
    // gap below the column, between y 40 and 190.
    EXPECT_EQ(beside, (UiRect{330, 40, 650, 440})) << show(beside);

    extra->setActive(true);
    engine.step();
    EXPECT_EQ(stage->getComponent<rt::RectTransform>()->canvasRect(), beside)
        << "the shown element below the column changes nothing to its right";

    fitter->aspectRatio = 0.0f;
    // With both elements hidden, the list of things to keep clear has no effect and the whole
    // padded space is free: 980 - 20 = 960 by 480 - 40 = 440. Calling fit directly applies this
    // without a frame.
    column->setActive(false);
    extra->setActive(false);
    fitter->fit();
    EXPECT_EQ(stage->getComponent<rt::RectTransform>()->canvasRect(), (UiRect{20, 40, 960, 440}));
}

TEST_F(Stage, TheCamerasOfTheFollowersObjectDrawIntoTheElementsScreenRectangle) {
    canvas->scaleWithScreenSize = true;
    canvas->matchWidthOrHeight = 0.0f; // the scale follows the width
    // 300 × 200 units, 50 from the right edge and 100 from the top.
    auto* stage = element("Stage", panel, {-50, -100}, {300, 200});
    auto* sr = stage->getComponent<rt::RectTransform>();
    // Anchors and pivot move to the upper right corner, which turns the offset of (-50, -100) into
    // distances from the right and top edges.
    sr->anchorMin = sr->anchorMax = sr->pivot = {1, 1};
    auto* camObject = engine.createObject("Camera");
    auto* first = camObject->addComponent<rt::Camera>();
    auto* second = camObject->addComponent<rt::Camera>();
    auto* follower = camObject->addComponent<rt::ViewportFollower>();
    follower->stage = rt::Handle<rt::RectTransform>(sr);

    struct Case {
        int w, h;
        rt::Camera::PixelRect expected; // x, y from the top, w, h
    };
    // The scale is screen width / 1000. At 500 wide it is 0.5: the size becomes 150 × 100, x is
    // 500 - 25 - 150 = 325 and y is 50. At 2000 wide it is 2, so x is 2000 - 100 - 600 = 1300. The
    // height plays no part, since the element hangs from the top.
    for (Case k : {Case{1000, 500, {650, 100, 300, 200}}, Case{500, 500, {325, 50, 150, 100}},
                   Case{2000, 600, {1300, 200, 600, 400}}}) {
        rt::Screen::of(engine).setSize(k.w, k.h);
        // The follower passes the rectangle on during a frame, so the cameras are read only after
        // a step. Both cameras on its object must get it, not just the first.
        engine.step();
        const auto r = rt::CanvasLayout::of(engine).rectOf(*stage, float(k.w), float(k.h));
        for (const rt::Camera* c : {first, second}) {
            const auto p = c->pixelRect(k.w, k.h);
            EXPECT_EQ(p.x, k.expected.x) << k.w << "x" << k.h;
            EXPECT_EQ(p.y, k.expected.y) << k.w << "x" << k.h;
            EXPECT_EQ(p.w, k.expected.w) << k.w << "x" << k.h;
            EXPECT_EQ(p.h, k.expected.h) << k.w << "x" << k.h;
        }
        EXPECT_NEAR(r.x, float(k.expected.x), 0.5f) << "the layout's own rectangle";
        EXPECT_NEAR(r.y, float(k.expected.y), 0.5f);
    }

    stage->setActive(false); // no stage: the whole screen
    engine.step();
    // The viewport is held as fractions of the screen, so (0, 0, 1, 1) is all of it at any size.
    EXPECT_EQ(first->viewport, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(second->viewport, glm::vec4(0, 0, 1, 1));
}

TEST_F(Stage, InTheFrameAWindowIsResizedTheCamerasDrawIntoTheStageFittedForTheNewSize) {
    canvas->scaleWithScreenSize = true;
    canvas->matchWidthOrHeight = 0.0f;
    // The camera comes first, as in the main scene: its late step runs before the fitter's.
    auto* camObject = engine.createObject("Camera");
    auto* camera = camObject->addComponent<rt::Camera>();
    auto* follower = camObject->addComponent<rt::ViewportFollower>();
    // A column of 300 × 400 units at the upper left; the stage in what it leaves.
    auto* column = element("Column", panel, {0, 0}, {300, 400});
    auto* cr = column->getComponent<rt::RectTransform>();
    // Hangs the column from the panel's upper left corner, so it stays at the top when the canvas
    // height in units changes with the window's shape.
    cr->anchorMin = cr->anchorMax = {0, 1};
    cr->pivot = {0, 1};
    auto* stage = element("Stage", panel, {0, 0}, {10, 10});
    auto* fitter = stage->addComponent<rt::FreeAreaFitter>();
    fitter->aspectRatio = 1.0f;
    fitter->keepClear = {rt::Handle<rt::SceneObject>(column)};
    follower->stage = rt::Handle<rt::RectTransform>(stage->getComponent<rt::RectTransform>());

    // In all three sizes the widest square fits to the right of the column. At 500 × 500 the scale
    // is 0.5 and the canvas 1000 units high, which leaves 600 units below the column but 700
    // beside it. At 1000 × 250 the column is taller than the canvas, and only the right side is
    // left.
    for (glm::ivec2 size : {glm::ivec2(1000, 500), glm::ivec2(500, 500), glm::ivec2(1000, 250)}) {
        rt::Screen::of(engine).setSize(size.x, size.y);
        // Exactly one step for each size: a second one would hide a viewport that lags a frame
        // behind the fitted stage.
        engine.step();
        auto& layout = rt::CanvasLayout::of(engine);
        const auto s = layout.rectOf(*stage, float(size.x), float(size.y));
        const auto c = layout.rectOf(*column, float(size.x), float(size.y));
        const auto p = camera->pixelRect(size.x, size.y);
        const std::string at = std::to_string(size.x) + "x" + std::to_string(size.y);
        // The viewport is in whole pixels and the layout in fractions, hence the tolerance of one
        // pixel.
        EXPECT_NEAR(float(p.x), s.x, 1.0f) << at;
        EXPECT_NEAR(float(p.y), s.y, 1.0f) << at;
        EXPECT_NEAR(float(p.w), s.w, 1.0f) << at;
        EXPECT_NEAR(float(p.h), s.h, 1.0f) << at;
        EXPECT_GE(float(p.x), c.x + c.w - 1.0f) << at << ": the viewport is right of the column";
        // An empty viewport could meet the checks above if the stage had collapsed as well.
        EXPECT_GT(p.w * p.h, 0) << at;
    }
}

} // namespace
