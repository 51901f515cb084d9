#pragma once
#include "platform/routine/Routine.h"
#include "platform/routine/Scheduler.h"

namespace rt {

/// `co_await WaitRoutine{handle}`: resumes when that routine ends (at once when it has
/// already ended). A routine that is stopped releases its waiters in the next frame.
struct WaitRoutine {
    RoutineHandle target;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const {
        return h.promise().scheduler->waitRoutine(h.promise().id, target);
    }
    void await_resume() const noexcept {}
};

} // namespace rt
