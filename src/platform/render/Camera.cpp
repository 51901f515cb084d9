#include "platform/render/Camera.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace rt {

void Camera::describe(ClassBuilder<Camera>& b) {
    b.field("depth", &Camera::depth)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("cullingMask", &Camera::cullingMask)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip);
}

bool Camera::seesLayer(int layer) const {
    if (layer < 0 || layer > 31) {
        return false;
    }
    return (static_cast<unsigned>(cullingMask) >> layer) & 1u;
}

glm::mat4 Camera::viewMatrix() const {
    // Our objects look along +Z; view space looks along -Z: flip Z after the inverse.
    const glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    return flip * glm::inverse(object().transform().localToWorld());
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    if (orthographic) {
        const float h = orthographicSize;
        const float w = h * aspect;
        return glm::ortho(-w, w, -h, h, nearClip, farClip);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

std::vector<Camera*> Camera::drawOrder(const Engine& engine) {
    std::vector<Camera*> cameras;
    engine.forEachObject(
        [&](SceneObject& o) {
            for (Camera* c : o.getComponents<Camera>()) {
                if (c->enabled()) {
                    cameras.push_back(c);
                }
            }
            return true;
        },
        true);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

} // namespace rt
