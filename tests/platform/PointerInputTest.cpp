/*
 * Checks how presses, releases and leaves travel from a queue to the components of an object, and
 * where a ray meets a box collider. Queueing calls no handler; the next engine.step() delivers the
 * events to the target's PointerHandler components. PointerInput remembers the held object between
 * frames, so what a release or leave delivers depends on the press before it. Probes write what
 * they hear to one shared list, which the fixture clears before a test. The collider test stands
 * apart and queries raycast directly.
 */
#include "platform/input/PointerInput.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Collider.h"
#include "platform/input/PointerHandler.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

/// Every pointer event any probe heard, as "Object:event@frame.phase".
std::vector<std::string>& heard() {
    // Made on first use and shared by the probes of all tests, so entries stay until someone
    // clears them.
    static std::vector<std::string> events;
    return events;
}

// Records the down, up and exit callbacks in heard(). With throwOnDown set, the event is noted
// before the throw, so the list still shows that the handler was reached.
class PointerProbe : public rt::Component, public rt::PointerHandler {
public:
    static constexpr const char* kClassName = "PointerProbe";
    static void describe(rt::ClassBuilder<PointerProbe>& b) {
        b.field("name", &PointerProbe::name);
    }

    std::string name;
    bool throwOnDown = false;

    void onPointerDown() override {
        note("down");
        if (throwOnDown) {
            throw std::runtime_error("probe failed");
        }
    }
    void onPointerUp() override { note("up"); }
    void onPointerExit() override { note("exit"); }

private:
    void note(const char* what) {
        const rt::Engine& e = engine();
        heard().push_back((name.empty() ? object().name() : name) + ":" + what + "@" +
                          std::to_string(e.frameCount()) + "." + std::to_string(e.phase()));
    }
};

/// Two touchable buttons, A and B, each with a collider and a probe.
class PointerInputTest : public ::testing::Test {
protected:
    PointerInputTest() {
        heard().clear();
        a = button("A");
        b = button("B");
    }

    rt::SceneObject* button(const std::string& name) {
        rt::SceneObject* o = engine.createObject(name);
        o->addComponent<rt::Collider>();
        o->addComponent<PointerProbe>();
        return o;
    }

    /// Events heard, without where they were heard.
    static std::vector<std::string> events() {
        std::vector<std::string> out;
        for (const auto& e : heard()) {
            out.push_back(e.substr(0, e.find('@')));
        }
        return out;
    }

    // Declaration order matters: pointer is bound from engine, and both must exist before the
    // constructor body makes the buttons.
    rt::Engine engine;
    rt::PointerInput& pointer = rt::PointerInput::of(engine);
    rt::SceneObject* a = nullptr;
    rt::SceneObject* b = nullptr;
};

TEST_F(PointerInputTest, QueuedEventsReachTheHandlersInTheInputStepOfTheNextFrame) {
    pointer.queuePress(*a);
    EXPECT_TRUE(heard().empty());
    engine.step();
    pointer.queueRelease(*a);
    engine.step();
    EXPECT_EQ(heard(), (std::vector<std::string>{"A:down@1.2", "A:up@2.2"}));
}

TEST_F(PointerInputTest, SequencesOfPressReleaseAndLeaveDeliverOnlyWhatThePointerDid) {
    enum Op { Press, Release, Leave };
    struct Step {
        Op op;
        char target;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> expected;
    };
    // Up and exit go to the held object only. Pressing B while A is held gives A an exit before
    // B's down; releasing over B ends A's press with neither up nor exit; leaving B keeps A held.
    // Pressing A again gives a second down without an exit.
    const std::vector<Case> cases = {
        {"click", {{Press, 'A'}, {Release, 'A'}}, {"A:down", "A:up"}},
        {"slide off", {{Press, 'A'}, {Leave, 'A'}, {Release, 'A'}}, {"A:down", "A:exit"}},
        {"slide off twice", {{Press, 'A'}, {Leave, 'A'}, {Leave, 'A'}}, {"A:down", "A:exit"}},
        {"pass over without pressing", {{Leave, 'A'}, {Release, 'A'}}, {}},
        {"release elsewhere", {{Press, 'A'}, {Release, 'B'}, {Release, 'A'}}, {"A:down"}},
        {"leave another", {{Press, 'A'}, {Leave, 'B'}, {Release, 'A'}}, {"A:down", "A:up"}},
        {"press another",
         {{Press, 'A'}, {Press, 'B'}, {Release, 'B'}},
         {"A:down", "A:exit", "B:down", "B:up"}},
        {"press again", {{Press, 'A'}, {Press, 'A'}, {Release, 'A'}}, {"A:down", "A:down", "A:up"}},
        {"release twice",
         {{Press, 'A'}, {Release, 'A'}, {Release, 'A'}, {Leave, 'A'}},
         {"A:down", "A:up"}},
    };
    for (const Case& c : cases) {
        heard().clear();
        for (const Step& s : c.steps) {
            rt::SceneObject& target = s.target == 'A' ? *a : *b;
            switch (s.op) {
            case Press:
                pointer.queuePress(target);
                break;
            case Release:
                pointer.queueRelease(target);
                break;
            case Leave:
                pointer.queueLeave(target);
                break;
            }
            // One step per event, so the held object has to be remembered from frame to frame; the
            // next test queues several events in one frame.
            engine.step();
        }
        EXPECT_EQ(events(), c.expected) << c.name;
        EXPECT_EQ(pointer.heldObject(), nullptr) << c.name;
        pointer.queueRelease(*a); // the pointer is up before the next case
        pointer.queueRelease(*b);
        engine.step();
    }
}

TEST_F(PointerInputTest, EventsQueuedInOneFrameAreDeliveredInOrderInThatFrame) {
    pointer.queuePress(*a);
    pointer.queueRelease(*a);
    pointer.queuePress(*b);
    engine.step();
    EXPECT_EQ(heard(), (std::vector<std::string>{"A:down@1.2", "A:up@1.2", "B:down@1.2"}));
    // B's press has no release, so B is still held after the step, while A's press has ended.
    EXPECT_EQ(pointer.heldObject(), b);
}

TEST_F(PointerInputTest, AnObjectWithoutAnActiveEnabledColliderReceivesNothing) {
    struct Case {
        const char* name;
        void (*make)(rt::SceneObject& parent, rt::SceneObject& button);
    };
    const Case cases[] = {
        {"inactive",
         [](rt::SceneObject&, rt::SceneObject& o) {
             o.setActive(false);
         }},
        {"parent inactive",
         [](rt::SceneObject& p, rt::SceneObject&) {
             p.setActive(false);
         }},
        {"collider disabled",
         [](rt::SceneObject&, rt::SceneObject& o) {
             o.getComponent<rt::Collider>()->setEnabled(false);
         }},
        {"no collider",
         [](rt::SceneObject&, rt::SceneObject& o) {
             o.engine()->destroyImmediate(o.getComponent<rt::Collider>());
         }},
    };
    rt::ScopedLogCapture log;
    for (const Case& c : cases) {
        heard().clear();
        rt::SceneObject* parent = engine.createObject("Panel");
        rt::SceneObject* o = engine.createObject("C", parent);
        o->addComponent<rt::Collider>();
        o->addComponent<PointerProbe>();
        c.make(*parent, *o);
        pointer.queuePress(*o);
        engine.step();
        // Leave and release follow because the refused press must not have left the object held;
        // if it had, an exit would be heard here.
        pointer.queueLeave(*o);
        pointer.queueRelease(*o);
        engine.step();
        EXPECT_TRUE(heard().empty()) << c.name;
        EXPECT_EQ(pointer.heldObject(), nullptr) << c.name;
        engine.destroyImmediate(parent);
    }
    // Passing over such objects is normal and not an error, so nothing may be logged in any of the
    // cases.
    EXPECT_TRUE(log.records().empty()) << ::testing::PrintToString(log.messages());
}

TEST_F(PointerInputTest, AColliderTurnedOffWhileHeldEndsThePressWithoutAnUp) {
    pointer.queuePress(*a);
    engine.step();
    a->getComponent<rt::Collider>()->setEnabled(false);
    // This release arrives while the collider is off: it delivers no up, but the press ends. The
    // release and leave queued after the collider is back on therefore find nothing held; a press
    // kept alive would show as "A:up".
    pointer.queueRelease(*a);
    engine.step();
    a->getComponent<rt::Collider>()->setEnabled(true);
    pointer.queueRelease(*a);
    pointer.queueLeave(*a);
    engine.step();
    EXPECT_EQ(events(), (std::vector<std::string>{"A:down"}));
}

TEST_F(PointerInputTest, EveryEnabledHandlerOfTheObjectHearsInComponentOrder) {
    auto* second = a->addComponent<PointerProbe>();
    second->name = "A2";
    auto* disabled = a->addComponent<PointerProbe>();
    disabled->name = "A3";
    // Only the probe is disabled; its object and collider stay active, so the down still reaches
    // the other two.
    disabled->setEnabled(false);
    pointer.queuePress(*a);
    engine.step();
    EXPECT_EQ(events(), (std::vector<std::string>{"A:down", "A2:down"}));
}

TEST_F(PointerInputTest, AHandlerThatThrowsIsLoggedAndTheOthersStillHear) {
    // The fixture's probe is the only one on A so far and comes first in order, so it throws
    // before A2 has its turn.
    a->getComponent<PointerProbe>()->throwOnDown = true;
    a->addComponent<PointerProbe>()->name = "A2";
    rt::ScopedLogCapture log;
    pointer.queuePress(*a);
    engine.step();
    EXPECT_EQ(events(), (std::vector<std::string>{"A:down", "A2:down"}));
    EXPECT_EQ(
        log.count(rt::LogLevel::Exception, "onPointerDown of 'A' (PointerProbe): probe failed"), 1u)
        << ::testing::PrintToString(log.messages());
}

TEST_F(PointerInputTest, TheEnginesPointerInputIsMadeOnceAndDispatchesOncePerFrame) {
    EXPECT_EQ(&rt::PointerInput::of(engine), &pointer);
    EXPECT_EQ(engine.service<rt::PointerInput>(), &pointer);
    pointer.queuePress(*a);
    engine.step();
    // Exactly one down: the lookups above must not add a second dispatch to the frame.
    EXPECT_EQ(events(), (std::vector<std::string>{"A:down"}));
}

TEST_F(PointerInputTest, AQueuedObjectDestroyedBeforeTheFrameIsSkipped) {
    pointer.queuePress(*a);
    pointer.queuePress(*b);
    // A's press is still queued ahead of B's, so the step must pass over the dead entry and go on
    // to the next. The pointer a must not be used after this.
    engine.destroyImmediate(a);
    engine.step();
    EXPECT_EQ(events(), (std::vector<std::string>{"B:down"}));
}

TEST(Colliders, ARayHitsTheBoxWhereItEntersItInWorldSpace) {
    rt::Engine engine;
    rt::SceneObject* o = engine.createObject("Boton");
    o->transform().localPosition = {0, 0, 5};
    o->transform().localScale = {2, 2, 2};
    auto* box = o->addComponent<rt::Collider>();
    // Locally z runs from 0.5 - 0.5 = 0 to 1; scaled by 2 and moved by 5 that is 5 to 7, while x
    // and y run from -1 to 1.
    box->center = {0, 0, 0.5f}; // in world space: z from 5 to 7 once scaled
    box->size = {1, 1, 1};
    struct Case {
        glm::vec3 origin;
        glm::vec3 direction;
        float distance; // negative: a miss
    };
    // The distance counts in lengths of the direction vector: along (0, 0, 2) the face at z = 5 is
    // 2.5 away. Backwards from z = 10 the ray enters at 7, so 3. A start inside gives 0, a box
    // behind the origin is a miss, and x = 0.9 hits where 1.1 passes the side at 1.
    for (const Case& c : {Case{{0, 0, 0}, {0, 0, 1}, 5.0f}, Case{{0, 0, 0}, {0, 0, 2}, 2.5f},
                          Case{{0.9f, 0, 0}, {0, 0, 1}, 5.0f}, Case{{1.1f, 0, 0}, {0, 0, 1}, -1},
                          Case{{0, 0, 10}, {0, 0, -1}, 3.0f}, Case{{0, 0, 0}, {0, 0, -1}, -1},
                          Case{{0, 0, 6}, {1, 0, 0}, 0.0f}, Case{{0, 3, 6}, {0, 1, 0}, -1}}) {
        const std::optional<float> hit = box->raycast(c.origin, c.direction);
        if (c.distance < 0) {
            EXPECT_FALSE(hit.has_value()) << c.origin.x << "," << c.origin.y << "," << c.origin.z;
        } else {
            ASSERT_TRUE(hit.has_value()) << c.origin.x << "," << c.origin.y << "," << c.origin.z;
            EXPECT_NEAR(*hit, c.distance, 1e-5);
        }
    }
    // Turned a quarter about y, the box spans x from 0 to 2 and z from 4 to 6.
    o->transform().setLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(box->raycast({-0.5f, 0, 0}, {0, 0, 1}).has_value());
    // At x = 1 the ray enters at z = 4. value_or(-1) turns a miss into a failed comparison instead
    // of a read from an empty optional.
    EXPECT_NEAR(box->raycast({1, 0, 0}, {0, 0, 1}).value_or(-1), 4.0f, 1e-5);
}

} // namespace
