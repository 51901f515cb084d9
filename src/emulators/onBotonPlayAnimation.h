#pragma once
/// A touchable 3D button that plays an animation on a target's legacy animation
/// component: the clip `anim` by its name, or the component's default clip.

#include "platform/core/Component.h"
#include "platform/input/PointerHandler.h"

#include <memory>

namespace rt {
class AnimationClip;
}

namespace portiqa {

class onBotonPlayAnimation : public rt::Component, public rt::PointerHandler {
public:
    static constexpr const char* kClassName = "onBotonPlayAnimation";
    static void describe(rt::ClassBuilder<onBotonPlayAnimation>& b);

    std::shared_ptr<rt::AnimationClip> anim;
    rt::Handle<rt::SceneObject> target;

    void onPointerDown() override;
};

} // namespace portiqa
