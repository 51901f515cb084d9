#pragma once
/// The AR tracking package's camera behaviour: while enabled, it drives the camera on
/// its object from the device camera's picture and the tracked pose.

#include "platform/core/Component.h"

namespace rt {

class Camera;

/// The AR camera behaviour (content class "ARCameraBehaviour"). Its state is its
/// enabled flag; the headless backend tracks nothing, so enabling it only marks the
/// AR view as running. The camera it drives is the Camera on the same object.
class ARCameraBehaviour : public Component {
public:
    static constexpr const char* kClassName = "ARCameraBehaviour";
    static void describe(ClassBuilder<ARCameraBehaviour>& b);

    /// The Camera on this object, or nullptr when the object has none.
    Camera* camera() const;
};

} // namespace rt
