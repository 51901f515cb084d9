/*
 * Switches a target object on and off from an endless routine that starts with the component,
 * provided a target is set. The describe() names "blink" and "stop" must match the strings used to
 * start and stop it.
 */
#include "demo/Blinker.h"

#include "platform/core/Log.h"
#include "platform/routine/WaitSeconds.h"

namespace demo {

void Blinker::describe(rt::ClassBuilder<Blinker>& b) {
    b.field("target", &Blinker::target)
        .field("period", &Blinker::period)
        .field("toggles", &Blinker::toggles)
        .method("stop", &Blinker::stop)
        .routine("blink", &Blinker::blink);
}

void Blinker::onStart() {
    if (!target) {
        rt::Log::warning("Blinker on '{}' has no target: nothing to blink", object().path());
        return;
    }
    startRoutine("blink");
}

rt::Routine Blinker::blink() {
    for (;;) {
        // The wait comes first, so the target keeps its initial state for one period; `period` is
        // read again on each round.
        co_await rt::WaitSeconds{period};
        target->setActive(!target->activeSelf());
        ++toggles;
    }
}

void Blinker::stop() {
    stopRoutine("blink");
}

} // namespace demo
