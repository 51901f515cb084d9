#pragma once
#include "platform/routine/Routine.h"
#include "platform/routine/Scheduler.h"

namespace rt {

/// `co_await EndOfFrame{}`: resumes at the end of the current frame, after rendering;
/// a wait that begins while the end of a frame is being processed resumes at the end
/// of the next frame.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().scheduler->waitEndOfFrame(h.promise().id);
    }
    void await_resume() const noexcept {}
};

} // namespace rt
