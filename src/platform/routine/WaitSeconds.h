#pragma once
#include "platform/routine/Routine.h"
#include "platform/routine/Scheduler.h"

#include <charconv>

namespace rt {

/// `co_await WaitSeconds{s}`: resumes in the routine step of the first frame whose
/// game time is at least the current time plus s.
struct WaitSeconds {
    double seconds = 0.0;

    WaitSeconds(double s) : seconds(s) {}
    /// Authored times are float constants; 0.3f is 0.300000012 as a double, which would
    /// miss the frame at 0.3 s. The float's shortest decimal form is what was meant.
    WaitSeconds(float s) : seconds(fromFloat(s)) {}

    static double fromFloat(float s) {
        char buf[32];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, s);
        double d = s;
        if (ec == std::errc()) {
            std::from_chars(buf, end, d);
        }
        return d;
    }

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().scheduler->waitSeconds(h.promise().id, seconds);
    }
    void await_resume() const noexcept {}
};

} // namespace rt
