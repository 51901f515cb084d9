// When the world needs its next frame (Engine::nextWakeTime), the real-time loop's choice
// to sleep (FramePacer), and the loop itself sleeping through a display service.

#include "Probes.h"

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animator/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FramePacer.h"
#include "platform/core/RealtimeDisplay.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace rt;
using probes::Waiter;

namespace {

constexpr double kDt = 1.0 / 60.0;

// A world that has run long enough for its first runs to be over.
struct World {
    Engine engine;
    SceneObject* object = engine.createObject("o");
    World() { engine.runFrames(2, kDt); }
    double wake() const { return engine.nextWakeTime(); }
};

TEST(NextWakeTime, AWorldWithNothingPendingWaitsOnlyForInput) {
    World w;
    w.object->addComponent<probes::Recorder>();
    w.engine.step(kDt);
    EXPECT_EQ(w.wake(), wake::kNever);
    EXPECT_TRUE(w.engine.isIdle());
}

TEST(NextWakeTime, RoutinesAnswerByWhatTheyWaitFor) {
    struct Case {
        const char* name;
        std::function<void(Waiter&)> start;
        double expected; // relative to the time of the start, or kNow
    };
    const std::vector<Case> cases = {
        {"seconds wait", [](Waiter& w) { w.startRoutine("waitSeconds", Value(2.5f)); }, 2.5},
        {"next frame", [](Waiter& w) { w.startRoutine("waitFrame"); }, wake::kNow},
        {"end of frame", [](Waiter& w) { w.startRoutine("waitEnd"); }, wake::kNow},
        {"loop of frames", [](Waiter& w) { w.startRoutine("loop"); }, wake::kNow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        auto* waiter = w.object->addComponent<Waiter>();
        w.engine.step(kDt);
        const double t0 = w.engine.time();
        c.start(*waiter);
        const double expected = c.expected == wake::kNow ? wake::kNow : t0 + c.expected;
        EXPECT_DOUBLE_EQ(w.wake(), expected);
        EXPECT_EQ(w.engine.isIdle(), c.expected != wake::kNow);
    }
}

TEST(NextWakeTime, ADueRoutineIsFollowedByTheNextOneAndThenByNothing) {
    World w;
    auto* a = w.object->addComponent<Waiter>();
    auto* b = w.engine.createObject("b")->addComponent<Waiter>();
    w.engine.step(kDt);
    const double t0 = w.engine.time();
    a->startRoutine("waitSeconds", Value(0.5f));
    b->startRoutine("waitSeconds", Value(0.25f));
    EXPECT_DOUBLE_EQ(w.wake(), t0 + 0.25);
    w.engine.runSeconds(0.25, 0.125);
    EXPECT_NE(b->resumedFrame, -1);
    EXPECT_EQ(a->resumedFrame, -1);
    EXPECT_DOUBLE_EQ(w.wake(), t0 + 0.5);
    w.engine.runSeconds(0.25, 0.125);
    EXPECT_NE(a->resumedFrame, -1);
    EXPECT_EQ(w.wake(), wake::kNever);
}

TEST(NextWakeTime, AStoppedRoutineNoLongerKeepsTheWorldAwakeOnceItsWaitIsDropped) {
    World w;
    auto* waiter = w.object->addComponent<Waiter>();
    w.engine.step(kDt);
    waiter->startRoutine("loop");
    EXPECT_EQ(w.wake(), wake::kNow);
    waiter->stopAllRoutines();
    w.engine.step(kDt);
    EXPECT_EQ(w.wake(), wake::kNever);
}

TEST(NextWakeTime, InputOfThisFrameOrTheNextNeedsTheNextFrame) {
    World w;
    w.engine.input().queueKeyDown("escape");
    EXPECT_EQ(w.wake(), wake::kNow) << "queued for the next frame";
    w.engine.step(kDt);
    EXPECT_EQ(w.wake(), wake::kNow) << "down in this frame";
    w.engine.step(kDt);
    EXPECT_EQ(w.wake(), wake::kNever);

    w.engine.input().setAxis("Mouse X", 0.5f);
    EXPECT_EQ(w.wake(), wake::kNow);
    w.engine.runFrames(2, kDt);
    EXPECT_EQ(w.wake(), wake::kNever);
}

TEST(NextWakeTime, AComponentStillToStartNeedsTheNextFrameUnlessItCannotStart) {
    World w;
    auto* added = w.engine.createObject("late")->addComponent<probes::Recorder>();
    EXPECT_EQ(w.wake(), wake::kNow);
    w.engine.step(kDt);
    EXPECT_EQ(w.wake(), wake::kNever);

    // A disabled component waits for its first run without needing frames.
    SceneObject* other = w.engine.createObject("disabled");
    auto* idle = other->addComponent<probes::Recorder>();
    idle->setEnabled(false);
    EXPECT_EQ(w.wake(), wake::kNever);
    EXPECT_TRUE(added->hasStarted());
}

TEST(NextWakeTime, WakeSourcesAreAskedAndCanBeRemoved) {
    World w;
    double answer = 7.0;
    const int id = w.engine.addWakeSource([&] { return answer; });
    EXPECT_DOUBLE_EQ(w.wake(), 7.0);
    answer = wake::kNow;
    EXPECT_EQ(w.wake(), wake::kNow);
    w.engine.removeWakeSource(id);
    EXPECT_EQ(w.wake(), wake::kNever);
}

// -- components that move by themselves -------------------------------------------------

std::shared_ptr<AnimationClip> slide(const std::string& wrap) {
    return AnimationClip::fromJson("slide", "anims/slide.json",
                                   R"({"kind": "animation", "length": 1, "wrap": ")" + wrap +
                                       R"(", "curves": [{"path": "", "property": "localPosition",
                                       "keys": [[0, 0, 0, 0], [1, 0, 0, -1]]}]})");
}

TEST(NextWakeTime, AnAnimationKeepsTheWorldAwakeWhileItMovesAndNotOnceAtRest) {
    struct Case {
        const char* wrap;
        double runFor;    // seconds of 0.125 s frames after play
        bool stillMoving; // at that point
    };
    const std::vector<Case> cases = {
        {"once", 0.5, true},  {"once", 1.0, false},   // ended: rewound, not playing
        {"loop", 5.0, true},                          // never ends
        {"clamp", 0.5, true}, {"clamp", 1.25, false}, // playing but held at its end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.wrap) + " after " + std::to_string(c.runFor));
        World w;
        auto* a = w.object->addComponent<Animation>();
        a->playAutomatically = false;
        a->clip = slide(c.wrap);
        ASSERT_NE(a->clip, nullptr);
        w.engine.step(kDt);
        EXPECT_EQ(w.wake(), wake::kNever);
        ASSERT_TRUE(a->play());
        EXPECT_EQ(w.wake(), wake::kNow);
        w.engine.runSeconds(c.runFor, 0.125);
        EXPECT_EQ(w.wake() == wake::kNow, c.stillMoving);
    }
}

TEST(NextWakeTime, AnAnimationHeldAtSpeedZeroRestsAndOneOnADisabledComponentIsNotAsked) {
    World w;
    auto* a = w.object->addComponent<Animation>();
    a->playAutomatically = false;
    a->clip = slide("loop");
    w.engine.step(kDt);
    ASSERT_TRUE(a->play());
    w.engine.step(kDt);
    a->state("slide")->setSpeed(0.0f);
    EXPECT_EQ(w.wake(), wake::kNever);
    a->state("slide")->setSpeed(1.0f);
    EXPECT_EQ(w.wake(), wake::kNow);
    a->setEnabled(false);
    EXPECT_EQ(w.wake(), wake::kNever);
}

constexpr const char* kMachine = R"({
  "kind": "statemachine",
  "parameters": [{"name": "Go", "type": "trigger"}, {"name": "open", "type": "bool", "default": false}],
  "layers": [{
    "name": "Base", "defaultState": "idle",
    "states": [{"name": "idle"}, {"name": "away"}, {"name": "opened"}],
    "transitions": [
      {"from": "idle", "to": "away", "conditions": ["Go"], "duration": 0.5},
      {"from": "away", "to": "opened", "conditions": [{"parameter": "open", "mode": "true"}]}
    ]}]
})";

TEST(NextWakeTime, AStateMachineIsAwakeFromATriggerToTheEndOfItsTransition) {
    World w;
    w.object->setActive(false);
    auto* m = w.object->addComponent<Animator>();
    m->controller = AnimatorController::fromJson("m", "m.json", kMachine, nullptr);
    ASSERT_NE(m->controller, nullptr);
    w.object->setActive(true);
    w.engine.runFrames(2, kDt);
    EXPECT_EQ(w.wake(), wake::kNever) << "settled in its default state";

    m->SetTrigger("Go");
    EXPECT_EQ(w.wake(), wake::kNow) << "the trigger starts a transition in the next frame";
    w.engine.runSeconds(0.25, 0.125);
    EXPECT_TRUE(m->IsInTransition(0));
    EXPECT_EQ(w.wake(), wake::kNow);
    w.engine.runSeconds(0.375, 0.125); // the transition's frames after the one it began in
    EXPECT_FALSE(m->IsInTransition(0));
    EXPECT_EQ(m->currentState(), "away");
    EXPECT_EQ(w.wake(), wake::kNever);

    m->SetBool("open", true);
    EXPECT_EQ(w.wake(), wake::kNow) << "a condition that holds";
    w.engine.step(kDt);
    EXPECT_EQ(m->currentState(), "opened");
    EXPECT_EQ(w.wake(), wake::kNever);
}

TEST(NextWakeTime, ASoundWakesTheWorldWhenItEndsAndALoopingOneNever) {
    std::shared_ptr<AudioClip> bell = AudioClip::silence("timbre", 1.5);
    std::shared_ptr<AudioClip> voice = AudioClip::silence("voz", 0.75);
    World w;
    auto* s = w.object->addComponent<AudioSource>();
    w.engine.step(kDt);
    const double t0 = w.engine.time();
    s->setClip(bell);
    s->play();
    EXPECT_DOUBLE_EQ(w.wake(), t0 + 1.5);
    s->playOneShot(voice);
    EXPECT_DOUBLE_EQ(w.wake(), t0 + 0.75);
    s->stop();
    EXPECT_EQ(w.wake(), wake::kNever);
    s->setLoop(true);
    s->play();
    EXPECT_EQ(w.wake(), wake::kNever);
}

// -- the loop's choice ------------------------------------------------------------------

TEST(FramePacer, SleepsOnlyAfterAQuietFrameAndOneSettlingFrame) {
    FramePacer p;
    // t, next dt so far, wake time -> seconds to sleep
    EXPECT_EQ(p.sleepAfterFrame(1.0, 0.01, wake::kNow), 0.0);
    EXPECT_EQ(p.sleepAfterFrame(1.1, 0.01, wake::kNever), 0.0) << "first quiet frame";
    EXPECT_EQ(p.sleepAfterFrame(1.2, 0.01, wake::kNever), wake::kNever) << "after settling";
    EXPECT_EQ(p.sleepAfterFrame(1.3, 0.01, wake::kNow), 0.0);
    EXPECT_EQ(p.sleepAfterFrame(1.4, 0.01, 9.0), 0.0) << "settling starts again";
    EXPECT_DOUBLE_EQ(p.sleepAfterFrame(1.5, 0.01, 9.0), 9.0 - 1.5 - 0.01);
}

TEST(FramePacer, ATimerDueByTheNextFrameIsNotSleptFor) {
    struct Case {
        double time;
        double nextDt;
        double due;
        double sleep;
    };
    const std::vector<Case> cases = {
        {2.0, 0.016, 2.016, 0.0},     // the next frame reaches it
        {2.0, 0.016, 2.010, 0.0},     // already passed by then
        {2.0, 0.016, 3.0, 0.984},     // the rest of the way
        {2.0, 0.0, 2.0 + 1e-10, 0.0}, // within the scheduler's tolerance
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.due);
        FramePacer p;
        p.sleepAfterFrame(c.time, c.nextDt, c.due);
        EXPECT_NEAR(p.sleepAfterFrame(c.time, c.nextDt, c.due), c.sleep, 1e-12);
    }
}

TEST(FramePacer, TheFrameAfterASleepCountsItAndReachesTheWakeTime) {
    FramePacer p;
    // A sleep of 0.5 s that ended 2 ms early by the timer's rounding still reaches it.
    EXPECT_DOUBLE_EQ(p.dtAfterSleep(0.01, 0.498, 0.5, false), 0.51);
    // One that overslept counts what it slept.
    EXPECT_DOUBLE_EQ(p.dtAfterSleep(0.01, 0.6, 0.5, false), 0.61);
    // Woken by an event: only the time that passed.
    EXPECT_DOUBLE_EQ(p.dtAfterSleep(0.01, 0.2, 0.5, true), 0.21);
    EXPECT_DOUBLE_EQ(p.dtAfterSleep(0.01, 30.0, wake::kNever, true), 30.01);
    // After a sleep the world settles again before the next one.
    EXPECT_EQ(p.sleepAfterFrame(5.0, 0.01, wake::kNever), 0.0);
    EXPECT_EQ(p.sleepAfterFrame(5.1, 0.01, wake::kNever), wake::kNever);
}

TEST(FramePacer, ADueTimerRunsInTheFrameAfterTheSleepThroughTheScheduler) {
    // The pacer's figures drive a world stepped by hand: the routine resumes in the frame
    // right after the sleep, not one later.
    World w;
    auto* waiter = w.object->addComponent<Waiter>();
    w.engine.step(kDt);
    waiter->startRoutine("waitSeconds", Value(3.0f));
    FramePacer p;
    double sleep = 0.0;
    int frames = 0;
    while (sleep == 0.0 && frames < 10) {
        w.engine.step(kDt);
        ++frames;
        sleep = p.sleepAfterFrame(w.engine.time(), 0.004, w.engine.nextWakeTime());
    }
    ASSERT_GT(sleep, 2.5);
    EXPECT_EQ(frames, 2) << "a quiet frame and a settling one";
    // The timer fired 1 ms early.
    w.engine.step(p.dtAfterSleep(0.004, sleep - 0.001, sleep, false));
    EXPECT_EQ(waiter->resumedFrame, w.engine.frameCount());
}

// -- the real-time loop -----------------------------------------------------------------

// A display whose present paces the loop and whose wait for events answers at once: the
// loop runs without sleeping, and each wait it asks for is recorded.
class ScriptedDisplay : public RealtimeDisplay {
public:
    std::vector<double> waits;
    std::function<bool()> onWait; // what happens while the loop waits; true: an event came

    bool presentWaitsForDisplay() const override { return true; }
    bool waitForEvent(double seconds) override {
        waits.push_back(seconds);
        return onWait ? onWait() : true;
    }
};

TEST(RealtimeLoop, AnIdleWorldRunsTwoFramesAndThenWaitsForAnEvent) {
    Engine engine;
    engine.createObject("o")->addComponent<probes::Recorder>();
    auto display = std::make_shared<ScriptedDisplay>();
    engine.setService<RealtimeDisplay>(display);
    std::int64_t framesAtFirstWait = -1;
    display->onWait = [&] {
        if (framesAtFirstWait < 0) {
            framesAtFirstWait = engine.frameCount();
            return true; // an event: one frame and a settling one, then the next wait
        }
        engine.quit();
        return true;
    };
    engine.runRealtime();
    // The first frame gives the first run and is already quiet; then a settling frame.
    EXPECT_EQ(framesAtFirstWait, 2);
    EXPECT_EQ(engine.frameCount(), 4) << "the event's frame and a settling frame";
    ASSERT_EQ(display->waits.size(), 2u);
    for (double s : display->waits) {
        EXPECT_GT(s, 0.0);
        EXPECT_LE(s, 0.25) << "sleeps come in short pieces so that a stop is seen soon";
    }
}

TEST(RealtimeLoop, AMovingWorldNeverWaitsForEvents) {
    Engine engine;
    auto* waiter = engine.createObject("o")->addComponent<Waiter>();
    waiter->startRoutine("loop");
    auto display = std::make_shared<ScriptedDisplay>();
    engine.setService<RealtimeDisplay>(display);
    engine.runRealtime([&] { return engine.frameCount() < 20; });
    EXPECT_EQ(engine.frameCount(), 20);
    EXPECT_TRUE(display->waits.empty());
}

TEST(RealtimeLoop, AnEventDuringTheWaitForATimerRunsAFrameBeforeTheTimerIsDue) {
    Engine engine;
    auto* waiter = engine.createObject("o")->addComponent<Waiter>();
    waiter->startRoutine("waitSeconds", Value(60.0f));
    auto display = std::make_shared<ScriptedDisplay>();
    engine.setService<RealtimeDisplay>(display);
    display->onWait = [&] {
        engine.quit();
        return true;
    };
    engine.runRealtime();
    EXPECT_EQ(engine.frameCount(), 2) << "a quiet frame and a settling one, then the wait";
    EXPECT_EQ(display->waits.size(), 1u);
    EXPECT_EQ(waiter->resumedFrame, -1) << "a minute has not passed";
    EXPECT_DOUBLE_EQ(engine.nextWakeTime(), 60.0);
}

} // namespace
