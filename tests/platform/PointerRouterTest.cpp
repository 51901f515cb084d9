/*
 * Checks which object a press, move or release at a screen point reaches, and in which frame that
 * object hears of it. A test builds its elements, runs a frame, gives the router its pointer calls
 * and runs another frame, because handlers are called from engine.step() and not from press or
 * release themselves. Canvas elements have the first claim on a point; a collider seen through a
 * camera gets it where no element takes it. Screen points count y down from the top, while
 * elements are placed upwards from the lower-left corner.
 */
#include "platform/input/PointerRouter.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Collider.h"
#include "platform/input/PointerHandler.h"
#include "platform/render/Camera.h"
#include "platform/text/UIText.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/layout/ScrollRect.h"
#include "platform/ui/layout/Toggle.h"
#include "platform/ui/layout/ToggleGroup.h"

#include <gtest/gtest.h>

namespace {

constexpr int kW = 800;
constexpr int kH = 400;

// Being a component as well as a PointerHandler, it can sit on the same object as a collider and
// be told what happens there. Its callbacks only count, so a test can tell a down followed by an
// exit from a down followed by an up.
class TouchProbe : public rt::Component, public rt::PointerHandler {
public:
    static constexpr const char* kClassName = "TouchProbe";
    static void describe(rt::ClassBuilder<TouchProbe>&) {}
    int downs = 0;
    int ups = 0;
    int exits = 0;
    void onPointerDown() override { ++downs; }
    void onPointerUp() override { ++ups; }
    void onPointerExit() override { ++exits; }
};

/// A canvas as large as the screen, so that its units are pixels, with elements placed by
/// their lower-left corner in canvas units.
class PointerRouterTest : public ::testing::Test {
protected:
    // Runs before each test on a new fixture with its own engine, so no element or click carries
    // over. A derived fixture that overrides it must call it first, or canvas stays null and the
    // scene is not created.
    void SetUp() override {
        engine.createScene("test");
        canvas = engine.createObject("Canvas");
        canvas->addComponent<rt::Canvas>()->referenceSize = {float(kW), float(kH)};
    }

    rt::SceneObject* element(const std::string& name, rt::SceneObject* parent, glm::vec2 at,
                             glm::vec2 size) {
        rt::SceneObject* o = engine.createObject(name, parent);
        auto* r = o->addComponent<rt::RectTransform>();
        // Placed in the parent's rectangle from its lower-left corner.
        r->anchorMin = r->anchorMax = r->pivot = {0.0f, 0.0f};
        // With both anchors and the pivot at the parent's lower-left corner, the position is a
        // plain offset and sizeDelta is the size itself. An element at {100, 100} of size {200,
        // 80} directly on the canvas covers x 100 to 300 and, counted from the top of the 400 px
        // screen, y 220 to 300.
        r->anchoredPosition = at;
        r->sizeDelta = size;
        return o;
    }

    rt::Button* button(const std::string& name, rt::SceneObject* parent, glm::vec2 at,
                       glm::vec2 size, int& clicks) {
        rt::SceneObject* o = element(name, parent, at, size);
        // The Image gives the element a surface that takes the pointer, and the Button on the same
        // object is what answers.
        o->addComponent<rt::Image>();
        auto* b = o->addComponent<rt::Button>();
        // The listener keeps a reference to the caller's counter. That counter is a local of the
        // test body while the engine belongs to the fixture, so no frame that could deliver a
        // click may run after the body ends.
        b->onClick.addListener([&clicks](const rt::Value&) { ++clicks; });
        return b;
    }

    /// The centre of the object on the screen, as the layout places it.
    glm::vec2 centre(const rt::SceneObject& o) {
        // Asking the layout, rather than adding up offsets by hand, keeps the tests right for
        // nested parents and for the change from upward canvas units to downward screen points.
        // The result can go straight to the router.
        const auto r = rt::CanvasLayout::of(engine).rectOf(o, float(kW), float(kH));
        return {r.x + r.w / 2.0f, r.y + r.h / 2.0f};
    }

    /// A press and a release at the point, then the frame that delivers them.
    void clickAt(glm::vec2 p) {
        // Both calls are made before the one step, so press and release arrive in the same frame.
        // A test that needs to look between them calls the router itself.
        router.press(p.x, p.y, kW, kH);
        router.release(p.x, p.y, kW, kH);
        engine.step();
    }

    // Must stay declared before router: members are initialised in the order of declaration, and
    // router is bound to what PointerRouter::of finds for this engine.
    rt::Engine engine;
    rt::SceneObject* canvas = nullptr;
    rt::PointerRouter& router = rt::PointerRouter::of(engine);
};

TEST_F(PointerRouterTest, ALabelOnAButtonLetsTheButtonAnswerAnywhereOnIt) {
    int clicks = 0;
    rt::Button* ok = button("Ok", canvas, {100, 100}, {200, 80}, clicks);
    rt::SceneObject* label = element("Label", &ok->object(), {10, 10}, {180, 60});
    label->addComponent<rt::UIText>()->setText("OK");
    engine.step();

    // The label is inset by 10 units on each side of the 200 by 80 button, so its centre is a
    // point where both lie under the pointer. The router names the label as the element hit, and
    // handlerOf then climbs from it to the parent that has a control.
    const glm::vec2 onLabel = centre(*label);
    ASSERT_EQ(router.elementAt(onLabel.x, onLabel.y, kW, kH), label) << "the label is on top";
    EXPECT_EQ(rt::PointerRouter::handlerOf(*label), &ok->object());
    clickAt(onLabel);
    EXPECT_EQ(clicks, 1) << "the label's click reaches its button";
    const auto r = rt::CanvasLayout::of(engine).rectOf(ok->object(), float(kW), float(kH));
    clickAt({r.x + 3.0f, r.y + 3.0f}); // on the button's rim, outside the label
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerRouterTest, TheTopmostElementTakesThePressAndACoverWithoutAControlSwallowsIt) {
    int below = 0;
    int above = 0;
    button("Below", canvas, {100, 100}, {200, 100}, below);
    rt::Button* top = button("Above", canvas, {150, 120}, {200, 100}, above);
    engine.step();
    // In canvas units the centre of Above is (250, 170), which is also inside Below, spanning x
    // 100 to 300 and y 100 to 200. Only the order of creation decides between the two.
    clickAt(centre(top->object()));
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0) << "the later element is drawn over the earlier one";

    rt::SceneObject* cover = element("Cover", canvas, {0, 0}, {float(kW), float(kH)});
    cover->addComponent<rt::Image>();
    engine.step();
    clickAt(centre(top->object()));
    // The count stays at 1 because the search for a control goes from the hit element up through
    // its parents, not on to the elements behind it. The cover's parents hold no control, so the
    // press is lost.
    EXPECT_EQ(above, 1) << "an image in front takes the press and has no control";
    EXPECT_EQ(rt::PointerRouter::handlerOf(*cover), nullptr);

    // An image that is no raycast target lets the pointer through.
    cover->getComponent<rt::Image>()->setRaycastTarget(false);
    clickAt(centre(top->object()));
    EXPECT_EQ(above, 2);
}

TEST_F(PointerRouterTest, ACanvasGroupThatLetsHitsThroughHandsThePressToWhatIsBehind) {
    int behind = 0;
    int inGroup = 0;
    rt::Button* back = button("Back", canvas, {100, 100}, {300, 200}, behind);
    rt::SceneObject* panel = element("Panel", canvas, {0, 0}, {float(kW), float(kH)});
    auto* group = panel->addComponent<rt::CanvasGroup>();
    // Panel starts at the canvas corner, so Front covers exactly the same rectangle as Back. One
    // point therefore tests both buttons, and which counter grows shows who took the press.
    button("Front", panel, {100, 100}, {300, 200}, inGroup);
    engine.step();
    const glm::vec2 p = centre(back->object());

    clickAt(p);
    EXPECT_EQ(inGroup, 1);
    EXPECT_EQ(behind, 0);

    group->setBlocksRaycasts(false);
    clickAt(p);
    EXPECT_EQ(inGroup, 1) << "the group's elements let the pointer through";
    EXPECT_EQ(behind, 1);

    // Hits are turned on again first, so that this step tests the interactable flag alone. Both
    // counters must keep their value of 1: the press stops at Front, which does not answer.
    group->setBlocksRaycasts(true);
    group->setInteractable(false);
    clickAt(p);
    EXPECT_EQ(inGroup, 1) << "a group that is not interactable still takes the press";
    EXPECT_EQ(behind, 1) << "and keeps it from what is behind";
}

TEST_F(PointerRouterTest, ATogglesLabelAndBoxFlipItThroughTheRouter) {
    rt::SceneObject* groupObject = element("Finishes", canvas, {0, 0}, {400, 200});
    auto* group = groupObject->addComponent<rt::ToggleGroup>();
    // Each row carries the Toggle but no graphic of its own; only its box and label can be hit.
    // The starting state is set before the row joins the group, with white on and black off, so
    // the group starts with exactly one toggle on.
    auto makeToggle = [&](const std::string& name, float y, bool on) {
        rt::SceneObject* row = element(name, groupObject, {0, y}, {300, 40});
        auto* t = row->addComponent<rt::Toggle>();
        t->setIsOnWithoutNotify(on);
        element("box", row, {4, 6}, {28, 28})->addComponent<rt::Image>();
        element("label", row, {44, 5}, {250, 30})->addComponent<rt::UIText>()->setText(name);
        t->setGroup(group);
        return t;
    };
    rt::Toggle* white = makeToggle("white", 100, true);
    rt::Toggle* black = makeToggle("black", 50, false);
    engine.step();

    // A click on black's label must do two things: climb to the row's Toggle and turn it on, and
    // make the group turn white off. The second click goes back through the box, so both child
    // elements and both directions are covered.
    clickAt(centre(*black->object().findChild("label")));
    EXPECT_TRUE(black->isOn());
    EXPECT_FALSE(white->isOn());
    clickAt(centre(*white->object().findChild("box")));
    EXPECT_TRUE(white->isOn());
    EXPECT_FALSE(black->isOn());
}

TEST_F(PointerRouterTest, AClickIsDeliveredInTheNextFrameAndOnlyWhenReleasedOnTheSameControl) {
    int a = 0;
    int b = 0;
    rt::Button* first = button("A", canvas, {0, 0}, {200, 100}, a);
    rt::Button* second = button("B", canvas, {400, 0}, {200, 100}, b);
    engine.step();
    const glm::vec2 pa = centre(first->object());
    const glm::vec2 pb = centre(second->object());

    router.press(pa.x, pa.y, kW, kH);
    router.release(pa.x, pa.y, kW, kH);
    EXPECT_EQ(a, 0) << "nothing happens before the frame";
    engine.step();
    EXPECT_EQ(a, 1);
    // A second frame without new input shows that the delivered click has left the router and is
    // not repeated.
    engine.step();
    EXPECT_EQ(a, 1) << "one click, one call";

    router.press(pa.x, pa.y, kW, kH);
    router.move(pb.x, pb.y, kW, kH);
    router.release(pb.x, pb.y, kW, kH);
    engine.step();
    EXPECT_EQ(a, 1) << "released on another control: no click";
    EXPECT_EQ(b, 0);
}

TEST_F(PointerRouterTest, ContentScrolledOutOfItsViewportTakesNoPressAndIsTouchedOnItsVisiblePart) {
    rt::SceneObject* scroll = element("Scroll", canvas, {100, 100}, {200, 100});
    auto* view = scroll->addComponent<rt::ScrollRect>();
    // The scroll object is its own viewport, so its 200 by 100 rectangle is also the clipping edge
    // for the three buttons.
    view->viewport.reset(scroll->getComponent<rt::RectTransform>());
    int inside = 0;
    int half = 0;
    int outside = 0;
    button("Inside", scroll, {10, 10}, {50, 50}, inside);
    rt::Button* across = button("Across", scroll, {150, 10}, {100, 50}, half); // 50 px out
    // It begins at x 300 inside a view 200 wide, so it is laid out and has a centre, but no pixel
    // of it is visible.
    rt::Button* away = button("Away", scroll, {300, 10}, {50, 50}, outside);
    engine.step();

    const glm::vec2 awayCentre = centre(away->object());
    EXPECT_EQ(router.elementAt(awayCentre.x, awayCentre.y, kW, kH), nullptr);
    std::string why;
    EXPECT_FALSE(router.screenPointOf(away->object(), kW, kH, why).has_value());
    EXPECT_NE(why.find("no visible part"), std::string::npos) << why;

    const auto p = router.screenPointOf(across->object(), kW, kH, why);
    ASSERT_TRUE(p.has_value()) << why;
    // Across spans canvas x 250 to 350 and the view ends at 300. The visible part is 250 to 300
    // with its centre at 275, left of the full centre at 300. Pressing the full centre would touch
    // the very edge of the view.
    EXPECT_LT(p->x, centre(across->object()).x) << "the centre of the part inside the view";
    clickAt(*p);
    EXPECT_EQ(half, 1);
    EXPECT_EQ(inside + outside, 0);
}

class ColliderRouting : public PointerRouterTest {
protected:
    void SetUp() override {
        PointerRouterTest::SetUp();
        rt::SceneObject* cam = engine.createObject("Camera");
        cam->addComponent<rt::Camera>(); // at the origin, looking along +Z
        model = engine.createObject("Model");
        model->transform().localPosition = {0, 0, 5};
        model->addComponent<rt::Collider>();
        probe = model->addComponent<TouchProbe>();
        // Gives the camera, the collider and the probe one frame before a test uses them. The
        // canvas is still empty here, so nothing stands between the pointer and the model unless a
        // test adds it.
        engine.step();
    }
    rt::SceneObject* model = nullptr;
    TouchProbe* probe = nullptr;
};

TEST_F(ColliderRouting, WhereNoElementTakesThePointerTheColliderUnderItHearsItInTheNextFrame) {
    const float cx = kW / 2.0f;
    const float cy = kH / 2.0f;
    EXPECT_EQ(router.hitAt(cx, cy, kW, kH), model);
    EXPECT_EQ(router.hitAt(4, 4, kW, kH), nullptr) << "a corner misses the box";

    router.press(cx, cy, kW, kH);
    EXPECT_EQ(probe->downs, 0);
    engine.step();
    EXPECT_EQ(probe->downs, 1);
    router.release(cx, cy, kW, kH);
    engine.step();
    EXPECT_EQ(probe->ups, 1);

    // Down on the model, then off it: it hears the exit, and the release is no up.
    router.press(cx, cy, kW, kH);
    router.move(4, 4, kW, kH);
    router.release(4, 4, kW, kH);
    engine.step();
    EXPECT_EQ(probe->downs, 2);
    EXPECT_EQ(probe->exits, 1);
    EXPECT_EQ(probe->ups, 1);
}

TEST_F(ColliderRouting, AnElementInFrontOfTheModelKeepsThePressFromIt) {
    element("Panel", canvas, {0, 0}, {float(kW), float(kH)})->addComponent<rt::Image>();
    engine.step();
    router.press(kW / 2.0f, kH / 2.0f, kW, kH);
    router.release(kW / 2.0f, kH / 2.0f, kW, kH);
    engine.step();
    EXPECT_EQ(probe->downs, 0);
    // hitAt answers with the element before it looks for colliders, so the panel is returned
    // although the model lies under the same point.
    EXPECT_EQ(router.hitAt(kW / 2.0f, kH / 2.0f, kW, kH)->name(), "Panel");
}

TEST_F(ColliderRouting, TheScreenPointOfAModelIsItsBoxCentreAsItsCameraShowsIt) {
    std::string why;
    model->transform().localPosition = {1, 0, 5};
    // No frame is run after the move, so both this call and hitAt below must work from the model's
    // current transform. With y at 0 the point stays at half the height, 200, and only x shifts.
    const auto p = router.screenPointOf(*model, kW, kH, why);
    ASSERT_TRUE(p.has_value()) << why;
    EXPECT_GT(p->x, kW / 2.0f) << "to the right of the centre";
    EXPECT_NEAR(p->y, kH / 2.0f, 0.5f);
    EXPECT_EQ(router.hitAt(p->x, p->y, kW, kH), model);

    model->transform().localPosition = {0, 0, -5}; // behind the camera
    EXPECT_FALSE(router.screenPointOf(*model, kW, kH, why).has_value());
    EXPECT_NE(why.find("not in the view"), std::string::npos) << why;
}

TEST_F(ColliderRouting, ThroughAViewportTheModelIsHitAtTheViewportsCentreAndNowhereElse) {
    // The camera draws into the right half below a top band: x 400 to 800, y 100 to 400.
    auto* cam = engine.find("Camera")->getComponent<rt::Camera>();
    // Viewport fractions count from the lower-left corner. Half of 800 gives x 400 to 800, and
    // 0.75 of 400 is 300 px up from the bottom, so y from the top runs from 100 to 400 and the
    // centre is (600, 250).
    cam->viewport = {0.5f, 0.0f, 0.5f, 0.75f};
    engine.step();
    const glm::vec2 stageCentre{600.0f, 250.0f};
    EXPECT_EQ(router.colliderAt(stageCentre.x, stageCentre.y, kW, kH), model);
    // The screen's centre is the edge of the viewport, far from the model drawn in it.
    EXPECT_EQ(router.colliderAt(kW / 2.0f + 20.0f, kH / 2.0f, kW, kH), nullptr);
    // Points outside the viewport reach nothing the camera draws, whatever its ray meets.
    EXPECT_EQ(router.colliderAt(200.0f, 250.0f, kW, kH), nullptr);
    // This point is in the band above the viewport, whose top edge is at y 100; the point before
    // it is left of x 400.
    EXPECT_EQ(router.colliderAt(600.0f, 50.0f, kW, kH), nullptr);

    auto [origin, dir] = rt::PointerRouter::ray(*cam, stageCentre.x, stageCentre.y, kW, kH);
    // The direction is normalised first, so the check holds for whatever length ray returns.
    EXPECT_NEAR(glm::normalize(dir).z, 1.0f, 1e-5f) << "the viewport's centre is the camera's axis";

    std::string why;
    const auto p = router.screenPointOf(*model, kW, kH, why);
    ASSERT_TRUE(p.has_value()) << why;
    EXPECT_NEAR(p->x, stageCentre.x, 0.5f);
    EXPECT_NEAR(p->y, stageCentre.y, 0.5f);
    router.press(p->x, p->y, kW, kH);
    router.release(p->x, p->y, kW, kH);
    engine.step();
    EXPECT_EQ(probe->downs, 1);

    // Seen only beyond the viewport's edge, it cannot be touched.
    model->transform().localPosition = {-5.0f, 0, 5};
    // From the camera the model now lies in direction (-1, 0, 1), 45 degrees left of its axis. A
    // point there would fall outside the viewport, so no point is returned, even though the model
    // is in front of the camera.
    EXPECT_FALSE(router.screenPointOf(*model, kW, kH, why).has_value());
}

} // namespace
