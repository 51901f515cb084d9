#pragma once
#include "platform/routine/Routine.h"
#include "platform/routine/Scheduler.h"

namespace rt {

/// `co_await NextFrame{}`: resumes in the routine step of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().scheduler->waitNextFrame(h.promise().id);
    }
    void await_resume() const noexcept {}
};

} // namespace rt
