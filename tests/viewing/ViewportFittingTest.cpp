/*
 * Checks how Position places a UI page, how QuadFondo scales a background quad, and how
 * RectTransform keeps its corner offsets apart. The Position and QuadFondo tests set a screen
 * size, fill in the component's fields, run one engine step and then read the results, so the
 * fields must be set before step(). Sizes are tried in landscape and portrait, because the
 * expected layout takes the longer side as the width however the screen is held.
 */
#include "viewing/Position.h"
#include "viewing/QuadFondo.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/system/Screen.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/layout/RectTransform.h"

#include <gtest/gtest.h>

using portiqa::Position;
using portiqa::QuadFondo;

namespace {

// Each Page owns its own engine, so no state passes from one test or loop turn to the next. The
// pointers are filled by the constructor, and the caller sets the Position fields before stepping.
struct Page {
    rt::Engine engine;
    rt::RectTransform* rect = nullptr;
    Position* position = nullptr;

    Page(int screenWidth, int screenHeight) {
        rt::Screen::of(engine).setSize(screenWidth, screenHeight);
        rt::SceneObject* canvas = engine.createObject("Canvas");
        canvas->addComponent<rt::Canvas>();
        rt::SceneObject* o = engine.createObject("Pagina", canvas);
        rect = o->addComponent<rt::RectTransform>();
        // Anchors at opposite corners with a zero sizeDelta stretch the page over its whole
        // parent, so the offsets start at zero and show only what Position changes.
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->sizeDelta = {0, 0};
        position = o->addComponent<Position>();
    }
};

TEST(Position, AMenuPageMovesRightByItsPlaceInTheRowWhicheverWayTheScreenIsHeld) {
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1080, 1920}}) {
        Page p(w, h);
        p.position->isMenu = true;
        p.position->spacing = 40;
        p.position->level = 2;
        p.engine.step();
        // Two places of one page width plus one gap: 2 * (1920 + 40) = 3920. The 1080x1920 screen
        // must give the same number, which rules out using its raw width.
        EXPECT_FLOAT_EQ(p.position->position, 3920.0f) << w << "x" << h;
        EXPECT_FLOAT_EQ(p.position->width, 1920.0f);
        EXPECT_FLOAT_EQ(p.position->height, 1080.0f);
        // Both corners carry the same offset, so the page is moved without being resized.
        EXPECT_EQ(p.rect->offsetMin(), glm::vec2(3920, 0));
        EXPECT_EQ(p.rect->offsetMax(), glm::vec2(3920, 0));
    }
}

TEST(Position, AFixedPositionWinsOverSpacingAndLevel) {
    Page p(1920, 1080);
    p.position->isMenu = true;
    p.position->fixedPosition = 500;
    p.position->spacing = 40;
    // Spacing and level would give 7 * (1920 + 40) = 13720, far from 500, so the two rules can't
    // be confused.
    p.position->level = 7;
    p.engine.step();
    EXPECT_FLOAT_EQ(p.position->position, 500.0f);
    EXPECT_EQ(p.rect->offsetMin(), glm::vec2(500, 0));
}

TEST(Position, AFullScreenPanelSpansTheLongAndShortSides) {
    Page p(1080, 1920);
    p.engine.step();
    // isMenu is left unset here, and the portrait screen must still give 1920 by 1080.
    EXPECT_EQ(p.rect->offsetMax(), glm::vec2(1920, 1080));
    EXPECT_EQ(p.rect->offsetMin(), glm::vec2(0, 0));
}

TEST(QuadFondo, CoversTheOrthographicViewInEitherOrientation) {
    struct Case {
        int w, h;
        // An orthographicSize of 5 is half the view's height, so the view is 10 units high. In
        // landscape it is 10 * 1920 / 1080, about 17.78, wide and the width decides; in portrait
        // it is only 5.625 wide, so the height of 10 decides.
        float scale;
    } cases[] = {{1920, 1080, 10.0f * 1920.0f / 1080.0f}, {1080, 1920, 10.0f}};
    for (const auto& c : cases) {
        rt::Engine engine;
        rt::Screen::of(engine).setSize(c.w, c.h);
        auto* cam = engine.createObject("CamaraFondo")->addComponent<rt::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 5;
        rt::SceneObject* quad = engine.createObject("Fondo");
        // The object stays inactive until cam is assigned, so the component never becomes active
        // without its camera.
        quad->setActive(false);
        quad->addComponent<QuadFondo>()->cam = cam;
        quad->setActive(true);
        engine.step();
        EXPECT_NEAR(quad->transform().localScale.x, c.scale, 1e-4) << c.w << "x" << c.h;
        EXPECT_NEAR(quad->transform().localScale.y, c.scale, 1e-4);
        EXPECT_FLOAT_EQ(quad->transform().localScale.z, 1.0f);
    }
}

TEST(RectTransformOffsets, SettingOneCornerKeepsTheOther) {
    rt::Engine engine;
    rt::SceneObject* canvas = engine.createObject("Canvas");
    canvas->addComponent<rt::Canvas>()->referenceSize = {800, 600};
    auto* rect = engine.createObject("r", canvas)->addComponent<rt::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    rect->setOffsetMin({10, 20});
    EXPECT_EQ(rect->offsetMax(), glm::vec2(0, 0));
    rect->setOffsetMax({-30, -40});
    EXPECT_EQ(rect->offsetMin(), glm::vec2(10, 20));
    const rt::UiRect r = rect->canvasRect();
    EXPECT_FLOAT_EQ(r.x, 10);
    EXPECT_FLOAT_EQ(r.y, 20);
    // The left offset of 10 and the right offset of -30 both narrow the 800 wide parent, leaving
    // 760; the height is likewise 600 - 20 - 40 = 540.
    EXPECT_FLOAT_EQ(r.width, 800 - 10 - 30);
    EXPECT_FLOAT_EQ(r.height, 600 - 20 - 40);
}

} // namespace
