/*
 * Gives runtime tests components whose hooks and routines leave a trace that can be compared
 * afterwards. Recorder writes its life cycle to a journal shared by the whole program, while
 * Waiter keeps what it saw in its own fields, and FrameGuard tells through a counter whether a
 * suspended routine's frame still exists. Nothing here empties the journal, so a test that
 * compares it whole must clear it first.
 */
#pragma once
// Small components for runtime tests: they record what the engine calls and when.

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/routine/EndOfFrame.h"
#include "platform/routine/NextFrame.h"
#include "platform/routine/WaitRoutine.h"
#include "platform/routine/WaitSeconds.h"

#include <string>
#include <vector>

namespace probes {

/// A shared journal of "who:what@frame.phase" lines.
inline std::vector<std::string>& calls() {
    // A static local of an inline function is one object for the whole program, so tests in
    // different source files see the same journal.
    static std::vector<std::string> c;
    return c;
}

inline std::string stamp(const rt::Component& c, const std::string& what) {
    const rt::Engine* e = c.isLive() ? &c.engine() : nullptr;
    return c.object().name() + ":" + what + "@" + std::to_string(e ? e->frameCount() : -1) + "." +
           std::to_string(e ? e->phase() : -1);
}

/// Records every hook.
class Recorder : public rt::Component {
public:
    static constexpr const char* kClassName = "Recorder";
    static void describe(rt::ClassBuilder<Recorder>& b) {
        b.field("label", &Recorder::label_).field("count", &Recorder::count);
    }
    std::string label_;
    int count = 0;

protected:
    void onCreate() override { calls().push_back(stamp(*this, "create")); }
    void onEnable() override { calls().push_back(stamp(*this, "enable")); }
    void onDisable() override { calls().push_back(stamp(*this, "disable")); }
    void onStart() override { calls().push_back(stamp(*this, "start")); }
    // Updates are only counted, which keeps the journal short enough to compare line by line.
    void onUpdate() override { ++count; }
    void onDestroy() override { calls().push_back(stamp(*this, "destroy")); }
};

/// Counts live instances of a local kept in a routine frame, to prove frames are freed.
struct FrameGuard {
    static int& alive() {
        static int n = 0;
        return n;
    }
    FrameGuard() { ++alive(); }
    ~FrameGuard() { --alive(); }
    // A copy would skip the increment but still run the decrement, leaving the count too low.
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;
};

/// Routines of every kind of wait, recording where they resume.
class Waiter : public rt::Component {
public:
    static constexpr const char* kClassName = "Waiter";
    static void describe(rt::ClassBuilder<Waiter>& b) {
        b.field("resumedFrame", &Waiter::resumedFrame)
            .field("steps", &Waiter::steps)
            .routine("waitSeconds", &Waiter::waitSeconds)
            .routine("waitFrame", &Waiter::waitFrame)
            .routine("waitEnd", &Waiter::waitEnd)
            .routine("loop", &Waiter::loop)
            .routine("guarded", &Waiter::guarded)
            .routine("throws", &Waiter::throws)
            .routine("echo", &Waiter::echo);
    }

    // Stays -1 until a wait has ended, so a routine that never resumed can be told from one that
    // resumed in frame 0.
    std::int64_t resumedFrame = -1;
    int resumedPhase = -1;
    int steps = 0;
    std::vector<std::string> echoed;

    rt::Routine waitSeconds(float s) {
        // Counts the part before the wait, while mark() records the part after it. A test can thus
        // see that a routine started and has not resumed.
        ++steps;
        co_await rt::WaitSeconds{s};
        mark();
    }
    rt::Routine waitFrame() {
        ++steps;
        co_await rt::NextFrame{};
        mark();
    }
    rt::Routine waitEnd() {
        ++steps;
        co_await rt::EndOfFrame{};
        mark();
    }
    rt::Routine loop() {
        for (;;) {
            ++steps;
            co_await rt::NextFrame{};
        }
    }
    rt::Routine guarded() {
        // The loop has no exit, so the guard is destroyed only when the suspended frame itself is
        // destroyed.
        FrameGuard g;
        for (;;) {
            co_await rt::WaitSeconds{1.0};
        }
    }
    rt::Routine throws() {
        ++steps;
        co_await rt::NextFrame{};
        // Thrown after the wait, so the exception comes out of a resumption and not out of the
        // first run.
        throw std::runtime_error("boom");
    }
    // Taken by value, so the text lives in the routine's frame and does not depend on the caller's
    // string.
    rt::Routine echo(std::string s) {
        echoed.push_back(s);
        co_return;
    }

private:
    void mark() {
        resumedFrame = engine().frameCount();
        resumedPhase = engine().phase();
    }
};

} // namespace probes
