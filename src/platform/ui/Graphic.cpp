/*
 * Holds the tint and opacity state of visible elements and runs their opacity fades. A fade is a
 * routine that writes m_rendererAlpha once per frame, and m_fade is its handle, so whatever sets
 * the alpha stops that routine first. effectiveOpacity reads the result.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/Engine.h"
#include "platform/routine/NextFrame.h"
#include "platform/routine/Scheduler.h"
#include "platform/routine/WaitSeconds.h"
#include "platform/ui/CanvasGroup.h"

namespace rt {

// Pure virtual in the class, yet derived destructors still call it, so it needs a body.
Graphic::~Graphic() = default;

void Graphic::describe(ClassBuilder<Graphic>& b) {
    b.field("color", &Graphic::m_color)
        .field("raycastTarget", &Graphic::m_raycastTarget)
        .property("canvasRendererAlpha", &Graphic::canvasRendererAlpha)
        .property("effectiveOpacity", &Graphic::effectiveOpacity);
}

void Graphic::setCanvasRendererAlpha(float alpha) {
    stopRoutine(m_fade);
    m_fade = {};
    m_rendererAlpha = alpha;
}

void Graphic::crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    (void)ignoreTimeScale;
    stopRoutine(m_fade);
    m_fade = {};
    if (duration <= 0.0f || !isLive() || !object().activeInHierarchy()) {
        m_rendererAlpha = alpha;
        return;
    }
    // Authored durations are floats: read 1.1f as 1.1, as the seconds waits do, so that
    // a fade and a wait of the same length end in the same frame.
    const double seconds = WaitSeconds::fromFloat(duration);
    // Starting from the current alpha lets a replacing fade carry on without a jump.
    m_fade = startRoutine(crossFade(m_rendererAlpha, alpha, seconds));
}

bool Graphic::isCrossFading() const {
    // m_fade keeps its handle after a fade ends by itself, so validity alone is not enough.
    return m_fade.valid() && isRoutineRunning(m_fade);
}

Routine Graphic::crossFade(float from, float to, double duration) {
    double elapsed = 0.0;
    for (;;) {
        co_await NextFrame{};
        elapsed += engine().deltaTime();
        // The tolerance keeps rounding in the summed frame times from costing an extra frame.
        if (elapsed >= duration - Scheduler::kTimeTolerance) {
            m_rendererAlpha = to;
            co_return;
        }
        // From 1 to 0 over 2 seconds, 0.5 seconds in gives t = 0.25 and an alpha of 0.75.
        const double t = elapsed / duration;
        m_rendererAlpha = static_cast<float>(from + (to - from) * t);
    }
}

float Graphic::effectiveOpacity() const {
    return m_color.a * m_rendererAlpha * CanvasGroup::groupAlpha(object());
}

} // namespace rt
