/*
 * Checks when waiting routines resume and what ends them early. A routine runs up to its first
 * wait inside startRoutine, and later parts run from engine.step(), so the tests start routines,
 * step the engine by fixed amounts and compare counters or frame numbers. The first suite is a
 * table of waits begun at different points of frame 1. The others cover stopping, deactivation,
 * destruction, exceptions, one routine waiting for another, and the order of steps within a frame.
 */
#include "Probes.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <functional>

using namespace rt;
using probes::Waiter;

namespace {

// One row of the table: which wait to start, when to start it, and where it must resume. For
// example 0.25 s at a step of 0.1, begun in frame 1, is due at 0.1 + 0.25 = 0.35. Frame 3 is at
// 0.3 and too early, frame 4 is at 0.4, so the row expects frame 4.
struct WaitCase {
    const char* name;
    double dt;
    // Starts the wait on the component; called in the given phase of frame 1.
    std::function<RoutineHandle(Waiter&)> start;
    // 2 = input (an input hook, as a pointer press is handled), 3 = first run (onStart),
    // 8 = end of frame, 0 = between frames 1 and 2 (a session script's click)
    int startPhase;
    // Counted from 1. A row with startPhase 0 needs at least 2 here, because its wait is started
    // in the test's loop after frame 1, and that loop does not run when the value is 1.
    std::int64_t expectedFrame;
    // 5 is the step that resumes frame and timed waits, 8 the end of the frame.
    int expectedPhase;
};

// Starts a routine from a chosen step of frame 1.
class Starter : public Component {
public:
    static constexpr const char* kClassName = "Starter";
    // Registers the routine under the name that startRoutine("fromEnd") looks up.
    static void describe(ClassBuilder<Starter>& b) { b.routine("fromEnd", &Starter::fromEnd); }
    // Set after addComponent, which is early enough because onStart first runs within the first
    // engine.step().
    std::function<void()> action;
    int phase = 3;

    // Reaches step 8 by waiting for it, so the action begins its own wait from inside the end of
    // the frame. An EndOfFrame begun there must last until frame 2.
    Routine fromEnd() {
        co_await EndOfFrame{};
        action();
    }

protected:
    // Handles phases 3 and 8 only. For 2 and 0 it does nothing, since the test starts those waits
    // itself and a second start would spoil the result.
    void onStart() override {
        if (phase == 3) {
            action();
        } else if (phase == 8) {
            startRoutine("fromEnd");
        }
    }
};

class RoutineWaits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(RoutineWaits, ResumeInTheirFrameAndNotOneEarlier) {
    const WaitCase& c = GetParam();
    Engine engine;
    SceneObject* o = engine.createObject("o");
    auto* w = o->addComponent<Waiter>();
    auto* s = o->addComponent<Starter>();
    s->phase = c.startPhase;
    s->action = [&] {
        c.start(*w);
    };
    engine.addHook(Engine::Hook::Input, [&] {
        // The hook is called in later frames too, so the frame check keeps the wait from being
        // started again.
        if (c.startPhase == 2 && engine.frameCount() == 1) {
            c.start(*w);
        }
    });
    // Steps through the frames before the expected one and requires that the wait is still open
    // after each; -1 means not resumed. The step after the loop must then end it, so both a wait
    // that is too short and one that is too long fail.
    for (std::int64_t f = 1; f < c.expectedFrame; ++f) {
        engine.step(c.dt);
        ASSERT_EQ(w->resumedFrame, -1) << c.name << ": resumed early, in frame " << f;
        if (c.startPhase == 0 && f == 1) {
            c.start(*w);
        }
    }
    engine.step(c.dt);
    EXPECT_EQ(w->resumedFrame, c.expectedFrame) << c.name;
    EXPECT_EQ(w->resumedPhase, c.expectedPhase) << c.name;
}

RoutineHandle seconds(Waiter& w, float s) {
    return w.startRoutine("waitSeconds", Value(s));
}

// Frame 1 is at time dt; a wait begun then for s seconds resumes in the first frame N
// with N*dt >= dt + s. A press handled in the input step (the desktop's pointer) thus ends
// a 0.3 s wait 18 frames later at 1/60 s. Between frames 1 and 2 (a session script's click)
// the clock still reads frame 1's time, and waits count from it.
INSTANTIATE_TEST_SUITE_P(
    EachKindOfWait, RoutineWaits,
    ::testing::Values(
        WaitCase{"0.3 s at 0.1", 0.1, [](Waiter& w) { return seconds(w, 0.3f); }, 3, 4, 5},
        WaitCase{"0.3 s at 1/60", 1.0 / 60, [](Waiter& w) { return seconds(w, 0.3f); }, 3, 19, 5},
        WaitCase{"1 s at 0.1", 0.1, [](Waiter& w) { return seconds(w, 1.0f); }, 3, 11, 5},
        WaitCase{"0.25 s at 0.1", 0.1, [](Waiter& w) { return seconds(w, 0.25f); }, 3, 4, 5},
        WaitCase{"0 s in first run", 0.1, [](Waiter& w) { return seconds(w, 0.0f); }, 3, 1, 5},
        WaitCase{"one frame at 0.1", 0.1, [](Waiter& w) { return w.startRoutine("waitFrame"); }, 3,
                 2, 5},
        WaitCase{"one frame at 1/60", 1.0 / 60,
                 [](Waiter& w) { return w.startRoutine("waitFrame"); }, 3, 2, 5},
        WaitCase{"end of frame from first run", 0.1,
                 [](Waiter& w) { return w.startRoutine("waitEnd"); }, 3, 1, 8},
        WaitCase{"end of frame from end of frame", 1.0 / 60,
                 [](Waiter& w) { return w.startRoutine("waitEnd"); }, 8, 2, 8},
        WaitCase{"one frame from end of frame", 0.1,
                 [](Waiter& w) { return w.startRoutine("waitFrame"); }, 8, 2, 5},
        WaitCase{"0.3 s from end of frame at 0.1", 0.1, [](Waiter& w) { return seconds(w, 0.3f); },
                 8, 4, 5},
        WaitCase{"0.3 s from the input step at 1/60", 1.0 / 60,
                 [](Waiter& w) { return seconds(w, 0.3f); }, 2, 19, 5},
        WaitCase{"0.5 s from the input step at 1/60", 1.0 / 60,
                 [](Waiter& w) { return seconds(w, 0.5f); }, 2, 31, 5},
        WaitCase{"one frame from the input step", 1.0 / 60,
                 [](Waiter& w) { return w.startRoutine("waitFrame"); }, 2, 2, 5},
        WaitCase{"end of frame from the input step", 1.0 / 60,
                 [](Waiter& w) { return w.startRoutine("waitEnd"); }, 2, 1, 8},
        WaitCase{"0.3 s between frames at 1/60", 1.0 / 60,
                 [](Waiter& w) { return seconds(w, 0.3f); }, 0, 19, 5},
        WaitCase{"one frame between frames", 1.0 / 60,
                 [](Waiter& w) { return w.startRoutine("waitFrame"); }, 0, 2, 5}),
    [](const ::testing::TestParamInfo<WaitCase>& param) {
        // googletest accepts only letters, digits and underscores in these names, and they must
        // differ. "0.3 s at 1/60" becomes "0_3_s_at_1_60". Row names that differ only in
        // punctuation would therefore collide.
        std::string n = param.param.name;
        for (char& ch : n) {
            if (!isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return n;
    });

TEST(Routines, TheFirstStepRunsInsideTheStartCall) {
    Engine engine;
    auto* w = engine.createObject("o")->addComponent<Waiter>();
    w->startRoutine("waitFrame");
    EXPECT_EQ(w->steps, 1);
    std::vector<std::string>& echoed = w->echoed;
    w->startRoutine("echo", Value("now"));
    ASSERT_EQ(echoed.size(), 1u);
    EXPECT_EQ(echoed[0], "now");
}

// Each loop counts one step inside its start call and one more in the frame: 2 + 2 = 4.
TEST(Routines, StartingARunningNameStartsASecondInstance) {
    Engine engine;
    auto* w = engine.createObject("o")->addComponent<Waiter>();
    w->startRoutine("loop");
    w->startRoutine("loop");
    EXPECT_EQ(w->routineCount("loop"), 2u);
    engine.step(0.1);
    EXPECT_EQ(w->steps, 4);
}

// The 3 steps all come from the start calls, two from the loops and one from waitSeconds. The
// frame adds none, as the loops are gone and the 5 s have not passed.
TEST(Routines, StopByNameStopsEveryInstanceAndOnlyThatName) {
    Engine engine;
    auto* w = engine.createObject("o")->addComponent<Waiter>();
    w->startRoutine("loop");
    w->startRoutine("loop");
    w->startRoutine("waitSeconds", Value(5.0f));
    w->stopRoutine("loop");
    EXPECT_EQ(w->routineCount("loop"), 0u);
    EXPECT_EQ(w->routineCount(), 1u);
    engine.step(0.1);
    EXPECT_EQ(w->steps, 3);
}

// Both components sit on the same object, so the name is matched per component and not per object.
TEST(Routines, StopByNameLeavesOtherComponentsAlone) {
    Engine engine;
    SceneObject* o = engine.createObject("o");
    auto* a = o->addComponent<Waiter>();
    auto* b = o->addComponent<Waiter>();
    a->startRoutine("loop");
    b->startRoutine("loop");
    a->stopRoutine("loop");
    EXPECT_EQ(b->routineCount("loop"), 1u);
}

TEST(Routines, StopByHandleStopsOneInstance) {
    Engine engine;
    auto* w = engine.createObject("o")->addComponent<Waiter>();
    RoutineHandle first = w->startRoutine("loop");
    w->startRoutine("loop");
    w->stopRoutine(first);
    EXPECT_FALSE(w->isRoutineRunning(first));
    EXPECT_EQ(w->routineCount("loop"), 1u);
}

// The counter is shared by the tests in this process, so it is set to 0 first. Switching off the
// parent is enough to stop the child's routines at once, without a frame passing. The single step
// counted is the one loop made inside its start call.
TEST(Routines, DeactivationStopsThemAndFreesTheirFrames) {
    probes::FrameGuard::alive() = 0;
    Engine engine;
    SceneObject* parent = engine.createObject("parent");
    SceneObject* child = engine.createObject("child", parent);
    auto* w = child->addComponent<Waiter>();
    w->startRoutine("guarded");
    w->startRoutine("loop");
    EXPECT_EQ(probes::FrameGuard::alive(), 1);
    parent->setActive(false);
    EXPECT_EQ(w->routineCount(), 0u);
    EXPECT_EQ(probes::FrameGuard::alive(), 0);
    parent->setActive(true);
    engine.step(0.1);
    EXPECT_EQ(w->steps, 1); // not resumed after reactivation
}

// destroy() only marks the object: the guard is still alive right after the call and goes during
// the next step.
TEST(Routines, DestructionStopsThemAtTheEndOfTheFrame) {
    probes::FrameGuard::alive() = 0;
    Engine engine;
    SceneObject* o = engine.createObject("o");
    o->addComponent<Waiter>()->startRoutine("guarded");
    engine.destroy(o);
    EXPECT_EQ(probes::FrameGuard::alive(), 1);
    engine.step(0.1);
    EXPECT_EQ(probes::FrameGuard::alive(), 0);
    EXPECT_EQ(engine.scheduler().size(), 0u);
}

// Calling guarded() creates the routine but does not enter its body, so no guard exists yet, and
// dropping the Routine frees it. Passing it to startRoutine hands it over to be run. The returned
// handle does not own it: the guard stays alive after h goes out of scope, until
// stopAllRoutines().
TEST(Routines, ARoutineThatIsNeverStartedFreesItsFrame) {
    probes::FrameGuard::alive() = 0;
    Engine engine;
    auto* w = engine.createObject("o")->addComponent<Waiter>();
    {
        Routine r = w->guarded();
        EXPECT_EQ(probes::FrameGuard::alive(), 0); // suspended before its body
    }
    EXPECT_EQ(probes::FrameGuard::alive(), 0);
    {
        RoutineHandle h = w->startRoutine(w->guarded());
        EXPECT_TRUE(h.valid());
    }
    EXPECT_EQ(probes::FrameGuard::alive(), 1);
    w->stopAllRoutines();
    EXPECT_EQ(probes::FrameGuard::alive(), 0);
}

TEST(Routines, StartingOnAnInactiveObjectLogsAnErrorNamingRoutineAndObject) {
    Engine engine;
    SceneObject* o = engine.createObject("Lamp");
    auto* w = o->addComponent<Waiter>();
    o->setActive(false);
    ScopedLogCapture log;
    RoutineHandle h = w->startRoutine("loop");
    EXPECT_FALSE(h.valid());
    EXPECT_EQ(w->steps, 0);
    ASSERT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.contains("'loop'"));
    EXPECT_TRUE(log.contains("'Lamp'"));
}

TEST(Routines, AnExceptionEndsOnlyThatRoutineAndIsLogged) {
    Engine engine;
    auto* w = engine.createObject("o")->addComponent<Waiter>();
    // The exception comes after a wait and not in the start call, which is why the capture can be
    // opened later and still see it. The second frame shows that the other routine keeps being
    // resumed.
    w->startRoutine("throws");
    w->startRoutine("loop");
    ScopedLogCapture log;
    engine.step(0.1);
    EXPECT_EQ(log.count(LogLevel::Exception, "boom"), 1u);
    EXPECT_EQ(w->routineCount(), 1u);
    engine.step(0.1);
    EXPECT_EQ(w->routineCount("loop"), 1u);
}

struct Self : Component {
    static constexpr const char* kClassName = "SelfStopper";
    static void describe(ClassBuilder<Self>& b) { b.routine("run", &Self::run); }
    int after = 0;
    Routine run() {
        // The running routine cannot be destroyed while its own code is executing, so the stop
        // takes effect at the co_await below. The second increment is never reached and after
        // stays 1.
        stopRoutine("run");
        ++after; // still runs: the routine is on the stack
        co_await NextFrame{};
        ++after;
    }
};

TEST(Routines, ARoutineCanStopItselfAndEndsAtItsNextWait) {
    Engine engine;
    auto* s = engine.createObject("o")->addComponent<Self>();
    s->startRoutine("run");
    engine.step(0.1);
    EXPECT_EQ(s->after, 1);
    EXPECT_EQ(s->routineCount(), 0u);
}

struct Outer : Component {
    static constexpr const char* kClassName = "OuterWaiter";
    static void describe(ClassBuilder<Outer>& b) {
        b.routine("outer", &Outer::outer).routine("inner", &Outer::inner);
    }
    // Frame numbers in which each routine ended, or -1 while it has not.
    std::int64_t innerDone = -1, outerDone = -1;
    Routine inner() {
        co_await WaitSeconds{0.2};
        innerDone = engine().frameCount();
    }
    Routine outer() {
        // inner runs up to its own wait inside startRoutine, and the handle it gives back is what
        // outer then waits on.
        co_await WaitRoutine{startRoutine("inner")};
        outerDone = engine().frameCount();
    }
};

// Started before frame 1, at time 0, the 0.2 s end in frame 2 with steps of 0.1. outer must end in
// that same frame and not one later, which the third frame would reveal.
TEST(Routines, WaitingForAnotherRoutineResumesWhenItEnds) {
    Engine engine;
    auto* o = engine.createObject("o")->addComponent<Outer>();
    o->startRoutine("outer");
    engine.runFrames(3, 0.1);
    EXPECT_EQ(o->innerDone, 2);
    EXPECT_EQ(o->outerDone, 2);
}

// Steps 4, 5, 6 and 8 of one frame, seen by one component.
struct Order : Component {
    static constexpr const char* kClassName = "OrderProbe";
    static void describe(ClassBuilder<Order>& b) {
        b.routine("frame", &Order::frame).routine("end", &Order::end);
    }
    std::vector<std::string> seen;
    Routine frame() {
        co_await NextFrame{};
        seen.push_back("routine");
    }
    // The first wait moves on to frame 2, the second to the end of that same frame. Without the
    // first, the entry would be made in frame 1, ahead of the others.
    Routine end() {
        co_await NextFrame{};
        co_await EndOfFrame{};
        seen.push_back("end");
    }

protected:
    void onStart() override {
        // Started before "frame" yet expected last, so the result can only come from the step each
        // one waits for.
        startRoutine("end");
        startRoutine("frame");
    }
    void onUpdate() override {
        // Called in each frame, but recorded only in frame 2, the one in which both routines
        // resume.
        if (engine().frameCount() == 2) {
            seen.push_back("update");
        }
    }
    void onLateUpdate() override {
        if (engine().frameCount() == 2) {
            seen.push_back("late");
        }
    }
};

TEST(FrameOrder, UpdateThenRoutinesThenLateUpdateThenEndOfFrame) {
    Engine engine;
    auto* o = engine.createObject("o")->addComponent<Order>();
    engine.runFrames(2, 0.1);
    EXPECT_EQ(o->seen, (std::vector<std::string>{"update", "routine", "late", "end"}));
}

struct Two : Component {
    static constexpr const char* kClassName = "TwoWaits";
    static void describe(ClassBuilder<Two>& b) {
        b.routine("timed", &Two::timed).routine("framed", &Two::framed);
    }
    std::vector<std::string> seen;
    Routine timed() {
        co_await WaitSeconds{0.1};
        seen.push_back("timed");
    }
    Routine framed() {
        co_await NextFrame{};
        seen.push_back("framed");
    }
};

// The first step puts the clock at 0.1. Both waits then fall due in frame 2, one because it is the
// next frame and the other because 0.1 + 0.1 = 0.2, so only the order of starting decides.
TEST(FrameOrder, RoutinesResumeInTheOrderTheyBeganWaiting) {
    Engine engine;
    auto* t = engine.createObject("o")->addComponent<Two>();
    engine.step(0.1);
    t->startRoutine("framed");
    t->startRoutine("timed");
    engine.step(0.1);
    EXPECT_EQ(t->seen, (std::vector<std::string>{"framed", "timed"}));
}

} // namespace
