#pragma once
/// Shows and hides the sheet panel through the bool parameter of its own state machine,
/// with the backdrop behind it.

#include "platform/core/Component.h"

#include <string>

namespace portiqa {

class AnimationFicha : public rt::Component {
public:
    static constexpr const char* kClassName = "AnimationFicha";
    static void describe(rt::ClassBuilder<AnimationFicha>& b);

    void SetVisible(bool visible);

private:
    std::string valueName = "visible";
    rt::Handle<rt::SceneObject> fondoAtras;
};

} // namespace portiqa
