/*
 * Passes one visibility flag to both the panel's animator parameter and the backdrop object.
 */
#include "sheet/AnimationFicha.h"

#include "platform/animator/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace portiqa {

void AnimationFicha::describe(rt::ClassBuilder<AnimationFicha>& b) {
    b.field("valueName", &AnimationFicha::valueName)
        .field("fondoAtras", &AnimationFicha::fondoAtras)
        .method("SetVisible", &AnimationFicha::SetVisible);
}

void AnimationFicha::SetVisible(bool visible) {
    if (auto* animator = getComponent<rt::Animator>()) {
        animator->SetBool(valueName, visible);
    } else {
        rt::Log::error("AnimationFicha on '" + object().path() + "' has no state machine to drive");
    }
    // Reached without an animator too, so the backdrop still follows the flag when the panel has
    // nothing to drive.
    fondoAtras->setActive(visible);
}

} // namespace portiqa
