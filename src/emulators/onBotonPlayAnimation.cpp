/*
 * Starts an animation on the target at pointer down. A button without a target does nothing, while
 * a target without an animation component is logged with both paths, so the wrong object can be
 * found in the scene.
 */
#include "emulators/onBotonPlayAnimation.h"

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace portiqa {

void onBotonPlayAnimation::describe(rt::ClassBuilder<onBotonPlayAnimation>& b) {
    b.field("anim", &onBotonPlayAnimation::anim).field("target", &onBotonPlayAnimation::target);
}

void onBotonPlayAnimation::onPointerDown() {
    if (!target) {
        return;
    }
    auto* animation = target->getComponent<rt::Animation>();
    if (!animation) {
        rt::Log::error("onBotonPlayAnimation on '" + object().path() + "': the target '" +
                       target->path() + "' has no animation component");
        return;
    }
    if (anim) {
        // Only the clip's name is handed over, so the component has to know a clip by that name.
        animation->play(anim->name());
    } else {
        animation->play();
    }
}

} // namespace portiqa
