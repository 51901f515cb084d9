#pragma once
/// Turns the product model about its parent's vertical axis while the pointer drags across
/// it, and optionally swings it back to its starting orientation after a pause.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/input/PointerHandler.h"

#include <glm/gtc/quaternion.hpp>

namespace portiqa {

/// A drag is the pointer held on the object's collider in a frame whose "Mouse X" axis
/// is not 0; a release (or the pointer leaving the collider) ends it.
class SpinWithMouseEx : public rt::Component, public rt::PointerHandler {
public:
    static constexpr const char* kClassName = "SpinWithMouseEx";
    static void describe(rt::ClassBuilder<SpinWithMouseEx>& b);

    bool restoreAfterDrag = false;
    float restoreAfterDragDelay = 1.0f;
    float restoreAfterDragSpeed = 3.0f;
    glm::quat initialRotation{1.0f, 0.0f, 0.0f, 0.0f};
    rt::Handle<rt::SceneObject> target;
    float speed = 2.5f;
    float restoringTimeout = 0.0f;

    /// One drag movement with the axis value given.
    void onDrag(float axisX);
    /// The pointer was lifted.
    void onRelease();

    void onPointerDown() override;
    void onPointerUp() override;
    void onPointerExit() override;

    /// With the swing back on: when its pause ends, then every frame until the model is
    /// back at its starting orientation.
    double nextWakeTime() const override;

protected:
    void onStart() override;
    void onUpdate() override;

private:
    bool m_down = false;
};

} // namespace portiqa
