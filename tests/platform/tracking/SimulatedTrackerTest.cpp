// The desktop's simulated tracker: which pages the AR camera sees, and how a script's
// explicit found and lost take a target out of the simulation's hands.

#include "platform/tracking/SimulatedTracker.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ARCameraBehaviour.h"
#include "platform/render/Camera.h"
#include "platform/tracking/ImageTarget.h"
#include "platform/tracking/ImageTracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row of the table below. The camera stands unrotated at the origin, so the point's z is also
// its depth in front of the camera, and `what` names the row when it fails.
struct InViewCase {
    const char* what;
    bool orthographic;
    float aspect;
    glm::vec3 point;
    bool expected;
};

TEST(SimulatedTrackerInView, APointIsInViewOnlyInFrontOfTheCameraAndInsideItsViewport) {
    // A camera at the origin looking along +Z. Perspective: 60 degrees high, so at a
    // distance of 5 the view reaches 5 tan 30 = 2.887 up and down, aspect times that
    // sideways. Orthographic: size 1, one unit up and down.
    const InViewCase cases[] = {
        {"straight ahead", false, 1.0f, {0, 0, 5}, true},
        {"straight behind", false, 1.0f, {0, 0, -5}, false},
        {"beside the camera", false, 1.0f, {1, 0, 0}, false},
        {"just inside the top edge", false, 1.0f, {0, 2.88f, 5}, true},
        {"just outside the top edge", false, 1.0f, {0, 2.90f, 5}, false},
        {"just inside the bottom edge", false, 1.0f, {0, -2.88f, 5}, true},
        {"inside the right edge of a wide view", false, 2.0f, {5.76f, 0, 5}, true},
        {"outside the right edge of a wide view", false, 2.0f, {5.80f, 0, 5}, false},
        {"where a wide view's width would not reach with a square one",
         false,
         1.0f,
         {4, 0, 5},
         false},
        {"behind but inside the cone mirrored", false, 1.0f, {0.5f, 0.5f, -5}, false},
        {"orthographic ahead, inside", true, 1.0f, {0, 0.99f, 2}, true},
        {"orthographic ahead, outside", true, 1.0f, {0, 1.01f, 2}, false},
        {"orthographic behind", true, 1.0f, {0, 0, -2}, false},
    };
    rt::Engine engine;
    auto* cam = engine.createObject("Camera")->addComponent<rt::Camera>();
    for (const auto& c : cases) {
        // One camera serves all the rows, so each row sets its projection again; otherwise an
        // orthographic row would leak into the next one. The field of view is not set here: the
        // perspective rows rely on the 60 degrees the camera starts with.
        cam->orthographic = c.orthographic;
        cam->orthographicSize = 1.0f;
        EXPECT_EQ(rt::SimulatedTracker::inView(*cam, c.aspect, c.point), c.expected) << c.what;
    }
}

// The camera stands 1.2 up and 1.2 back, pitched 45 degrees down, so its central ray meets the
// table exactly at the origin, 1.697 away.
TEST(SimulatedTrackerInView, TheMainScenesARCameraSeesThePageAtTheOriginAndNotOneBehindIt) {
    rt::Engine engine;
    auto* o = engine.createObject("ARCamera");
    o->transform().localPosition = {0, 1.2f, -1.2f};
    o->transform().setLocalEulerAngles({45, 0, 0});
    auto* cam = o->addComponent<rt::Camera>();
    EXPECT_TRUE(rt::SimulatedTracker::inView(*cam, 16.0f / 9.0f, {0, 0, 0}));
    // Behind the camera although on the table: the offset (0, -1.2, -1.8) along the view direction
    // (0, -0.707, 0.707) gives a depth of 0.849 - 1.273 = -0.424.
    EXPECT_FALSE(rt::SimulatedTracker::inView(*cam, 16.0f / 9.0f, {0, 0, -3}));
    // In front but too far sideways: at depth 1.697 the view reaches 1.697 tan 30 = 0.98 up and
    // down, and 16/9 of that, 1.74, to the side.
    EXPECT_FALSE(rt::SimulatedTracker::inView(*cam, 16.0f / 9.0f, {5, 0, 0}));
}

// An AR camera one unit above the table looking straight down, two targets on the table:
// "BalizaRA_A" under the camera and "BalizaRA_B" far to its side.
struct Simulation : ::testing::Test {
    rt::Engine engine;
    rt::SceneObject* arCamera = nullptr;
    rt::ARCameraBehaviour* ar = nullptr;
    rt::Camera* camera = nullptr;
    rt::SceneObject* a = nullptr;
    rt::SceneObject* b = nullptr;
    // What both targets' listeners reported, in order, as "found NAME" or "lost NAME"; the tests
    // compare it to check order and repeats as well as the final state.
    std::vector<std::string> events;
    // Built from the engine, so it must stay declared after it: members are initialised in order
    // of declaration.
    rt::SimulatedTracker simulation{engine};

    void SetUp() override {
        arCamera = engine.createObject("ARCamera");
        arCamera->transform().localPosition = {0, 1, 0};
        // A pitch of 90 degrees turns the view from +Z to straight down. From a height of 1 with a
        // square view, the table is seen up to tan 30 = 0.577 from the centre, so 20 is well
        // outside.
        arCamera->transform().setLocalEulerAngles({90, 0, 0});
        ar = arCamera->addComponent<rt::ARCameraBehaviour>();
        camera = arCamera->addComponent<rt::Camera>();
        a = target("BalizaRA_A", {0, 0, 0});
        b = target("BalizaRA_B", {20, 0, 0});
    }
    rt::SceneObject* target(const std::string& name, glm::vec3 at) {
        auto* o = engine.createObject(name);
        o->transform().localPosition = at;
        auto* t = o->addComponent<rt::ImageTarget>();
        // The name is captured by value because the parameter is a reference that may be gone by
        // the time the event fires.
        t->onFound.addListener(
            [this, name](const rt::Value&) { events.push_back("found " + name); });
        t->onLost.addListener([this, name](const rt::Value&) { events.push_back("lost " + name); });
        return o;
    }
    bool tracked(rt::SceneObject* o) { return o->getComponent<rt::ImageTarget>()->tracked(); }
};

TEST_F(Simulation, APageInViewIsFoundOnceAndLostWhenItLeavesTheView) {
    simulation.step(1.0f);
    simulation.step(1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"found BalizaRA_A"}));
    EXPECT_FALSE(tracked(b));
    a->transform().localPosition = {20, 0, 0};
    b->transform().localPosition = {0, 0, 0};
    simulation.step(1.0f);
    // The whole log is compared, so A must be lost before B is found, and the second step above
    // must have added nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"found BalizaRA_A", "lost BalizaRA_A",
                                                "found BalizaRA_B"}));
}

TEST_F(Simulation, NothingIsFoundWhileTheARViewIsOffAndLeavingItLosesWhatWasFound) {
    struct Off {
        const char* what;
        bool behaviour;
        bool camera;
        bool active;
    };
    for (Off off :
         {Off{"behaviour disabled", false, true, true}, Off{"camera disabled", true, false, true},
          Off{"camera object inactive", true, true, false}}) {
        // Each row starts with everything on and a step that finds A, so the loss checked below
        // comes from the one switch this row turns off.
        events.clear();
        ar->setEnabled(true);
        camera->setEnabled(true);
        arCamera->setActive(true);
        simulation.step(1.0f);
        ar->setEnabled(off.behaviour);
        camera->setEnabled(off.camera);
        arCamera->setActive(off.active);
        simulation.step(1.0f);
        simulation.step(1.0f);
        EXPECT_FALSE(tracked(a)) << off.what;
        EXPECT_EQ(events.back(), "lost BalizaRA_A") << off.what;
    }
    // The last row leaves the camera object inactive, so a further step with A already lost must
    // report nothing.
    events.clear();
    simulation.step(1.0f);
    EXPECT_TRUE(events.empty());
}

TEST_F(Simulation, AnExplicitLostKeepsAPageInViewLostAndLeavesTheOtherTargetsSimulated) {
    simulation.step(1.0f);
    ASSERT_TRUE(tracked(a));
    ASSERT_TRUE(rt::ImageTracker::of(engine).lost("BalizaRA_A"));
    // Within the 0.577 the camera sees, beside A, which has not moved: only the explicit lost can
    // keep A untracked.
    b->transform().localPosition = {0, 0, 0.1f};
    simulation.step(1.0f);
    EXPECT_FALSE(tracked(a));
    EXPECT_TRUE(tracked(b));
}

TEST_F(Simulation, AnExplicitFoundKeepsAPageOutOfViewFoundEvenAfterTheARViewEnds) {
    // B lies 20 to the side, so the simulation alone would never find it. Its event comes first
    // because this call precedes any step.
    ASSERT_TRUE(rt::ImageTracker::of(engine).found("BalizaRA_B"));
    simulation.step(1.0f);
    ar->setEnabled(false);
    simulation.step(1.0f);
    EXPECT_TRUE(tracked(b));
    EXPECT_FALSE(tracked(a));
    EXPECT_EQ(events, (std::vector<std::string>{"found BalizaRA_B", "found BalizaRA_A",
                                                "lost BalizaRA_A"}));
}

TEST_F(Simulation, ATargetNamedByAScriptBeforeItExistsIsStillLeftAlone) {
    // False, since no target has this name yet, but the name must still be remembered for the one
    // created next.
    EXPECT_FALSE(rt::ImageTracker::of(engine).lost("BalizaRA_C"));
    auto* c = target("BalizaRA_C", {0, 0, 0.2f});
    simulation.step(1.0f);
    // A is found in the same step, which shows that the simulation ran and that C, also in view,
    // was skipped on purpose.
    EXPECT_TRUE(tracked(a));
    EXPECT_FALSE(tracked(c));
}

} // namespace
