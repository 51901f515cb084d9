/*
 * Turns a target object while the pointer holds this object, and can ease it back afterwards. The
 * pointer callbacks only set the held flag and start the pause; onUpdate does the work, reading
 * the mouse axis, counting the pause down and then swinging back. nextWakeTime has to follow the
 * same conditions as onUpdate, so that frames keep coming while the swing still has some way to
 * go.
 */
#include "sheet/SpinWithMouseEx.h"

#include "platform/core/Engine.h"
#include "platform/input/PointerInput.h"

#include <algorithm>

namespace portiqa {

void SpinWithMouseEx::describe(rt::ClassBuilder<SpinWithMouseEx>& b) {
    using C = SpinWithMouseEx;
    b.field("restoreAfterDrag", &C::restoreAfterDrag)
        .field("restoreAfterDragDelay", &C::restoreAfterDragDelay)
        .field("restoreAfterDragSpeed", &C::restoreAfterDragSpeed)
        .field("initialRotation", &C::initialRotation)
        .field("target", &C::target)
        .field("speed", &C::speed)
        .field("restoringTimeout", &C::restoringTimeout);
}

// Without a target the object turns itself. The starting orientation is taken here, which replaces
// a value loaded into initialRotation.
void SpinWithMouseEx::onStart() {
    if (!target) {
        target.reset(&object());
    }
    initialRotation = target->transform().localRotation;
}

void SpinWithMouseEx::onDrag(float axisX) {
    // A long pause keeps the swing back from working against the drag; onRelease replaces it with
    // the configured delay.
    restoringTimeout = 1000.0f;
    if (rt::SceneObject* t = target.get()) {
        // About the parent's vertical axis: the turn is applied before the current rotation.
        const glm::quat turn =
            glm::angleAxis(glm::radians(axisX * -2.5f), glm::vec3(0.0f, 1.0f, 0.0f));
        t->transform().localRotation = turn * t->transform().localRotation;
    }
}

double SpinWithMouseEx::nextWakeTime() const {
    const rt::SceneObject* t = target.get();
    if (!restoreAfterDrag || m_down || !t) {
        return rt::wake::kNever;
    }
    if (restoringTimeout > 0.0f) {
        return engine().time() + double(restoringTimeout);
    }
    // Back where it started, to about a hundredth of a degree (q and -q are one rotation).
    const glm::quat& q = t->transform().localRotation;
    const float off = std::min(glm::length(q - initialRotation), glm::length(q + initialRotation));
    return off > 1e-4f ? rt::wake::kNow : rt::wake::kNever;
}

void SpinWithMouseEx::onRelease() {
    restoringTimeout = restoreAfterDragDelay;
}

void SpinWithMouseEx::onPointerDown() {
    m_down = true;
}

void SpinWithMouseEx::onPointerUp() {
    m_down = false;
    onRelease();
}

void SpinWithMouseEx::onPointerExit() {
    // The finger left the model while down: the drag is over as if it were lifted.
    m_down = false;
    onRelease();
}

void SpinWithMouseEx::onUpdate() {
    if (m_down) {
        const float axisX = engine().input().axis("Mouse X");
        // The axis moves wherever the pointer is, so the drag also requires that this object is
        // the one held.
        if (axisX != 0.0f && rt::PointerInput::of(engine()).heldObject() == &object()) {
            onDrag(axisX);
        }
    }
    if (!restoreAfterDrag) {
        return;
    }
    const float dt = static_cast<float>(engine().deltaTime());
    if (restoringTimeout > 0.0f) {
        restoringTimeout -= dt;
        return;
    }
    if (rt::SceneObject* t = target.get()) {
        // Each frame covers a share of the turn that remains, so the swing slows as it nears the
        // start. At speed 3 a frame of 0.02 s covers 6 percent; the cap at 1 stops a frame longer
        // than a third of a second from overshooting.
        t->transform().localRotation = glm::slerp(t->transform().localRotation, initialRotation,
                                                  std::min(1.0f, dt * restoreAfterDragSpeed));
    }
}

} // namespace portiqa
