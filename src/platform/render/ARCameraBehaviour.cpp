/*
 * Looks the camera up again on each call and registers no fields for content.
 */
#include "platform/render/ARCameraBehaviour.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace rt {

void ARCameraBehaviour::describe(ClassBuilder<ARCameraBehaviour>&) {}

Camera* ARCameraBehaviour::camera() const {
    return getComponent<Camera>();
}

} // namespace rt
