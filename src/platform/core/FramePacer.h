#pragma once
/// The real-time loop's choice between running the next frame at once and sleeping, kept
/// apart from the clock so that it can be checked without one. The loop runs a frame, asks
/// sleepAfterFrame() and, when told to, sleeps (until an event at the latest); then
/// dtAfterSleep() gives the duration of the frame that follows.
///
/// The world sleeps once it has been quiet (its wake time later than the frame's time)
/// after a frame and after one settling frame more: what a frame's late steps change is
/// read by the next frame's early ones (the tracker and the pointer in the input step, the
/// screen size in the per-frame step). After each sleep the settling starts again.

#include "platform/routine/Scheduler.h"
#include "platform/routine/Wake.h"

#include <algorithm>

namespace rt {

class FramePacer {
public:
    /// Quiet frames run before the world sleeps, after the first quiet one.
    static constexpr int kSettlingFrames = 1;

    /// After a frame at game time `time`, whose world wakes at `due` (Engine::nextWakeTime),
    /// with `nextDt` seconds already gone towards the next frame: the seconds to sleep
    /// before it, 0 to run it at once, wake::kNever to sleep until an event. A sleep ends
    /// when the next frame, run right after it, reaches `due`.
    double sleepAfterFrame(double time, double nextDt, double due) {
        m_quietFrames = due > time + Scheduler::kTimeTolerance ? m_quietFrames + 1 : 0;
        if (m_quietFrames <= kSettlingFrames) {
            return 0.0;
        }
        const double untilDue = due - (time + nextDt);
        return untilDue > Scheduler::kTimeTolerance ? untilDue : 0.0;
    }

    /// The duration of the frame after a sleep of `slept` seconds (of `asked`; woken
    /// early by an event or not): the time gone before the sleep plus the sleep, and at
    /// least up to the wake time when the sleep ran its course, so that what is due runs
    /// in that frame even when the sleep ended a little early.
    double dtAfterSleep(double nextDt, double slept, double asked, bool woken) {
        m_quietFrames = 0;
        double dt = nextDt + std::max(slept, 0.0);
        if (!woken && asked != wake::kNever) {
            dt = std::max(dt, nextDt + asked);
        }
        return dt;
    }

private:
    int m_quietFrames = 0;
};

} // namespace rt
