/*
 * Turns a camera's settings into what drawing needs: view and projection matrices, a pixel
 * rectangle, a layer test and the order among cameras. The matrices and the rectangle are worked
 * out afresh on each call, so a changed field or transform shows the next time. The aspect passed
 * to projectionMatrix belongs to the viewport, not to the whole screen.
 */
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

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
        .field("farClip", &Camera::farClip)
        .field("minHorizontalFieldOfView", &Camera::minHorizontalFieldOfView)
        .field("viewport", &Camera::viewport);
}

bool Camera::seesLayer(int layer) const {
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so such layers
    // are refused first.
    if (layer < 0 || layer > 31) {
        return false;
    }
    return (static_cast<unsigned>(cullingMask) >> layer) & 1u;
}

glm::mat4 Camera::viewMatrix() const {
    // Our objects look along +Z; view space looks along -Z: flip Z after the inverse.
    const glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    // A point 5 units ahead of the object has local z = 5 and must end at view z = -5.
    return flip * glm::inverse(object().transform().localToWorld());
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    if (orthographic) {
        const float h = orthographicSize;
        const float w = h * aspect;
        return glm::ortho(-w, w, -h, h, nearClip, farClip);
    }
    return glm::perspective(verticalFieldOfView(aspect), aspect, nearClip, farClip);
}

float Camera::verticalFieldOfView(float aspect) const {
    float fovY = glm::radians(fieldOfView);
    if (minHorizontalFieldOfView > 0.0f && aspect > 0.0f) {
        // The horizontal field is 2 atan(tan(fovY / 2) * aspect); widen fovY until it holds
        // the least one, never past a straight angle.
        const float halfX = glm::radians(std::min(minHorizontalFieldOfView, 179.0f)) * 0.5f;
        // With a least field of 60 degrees and aspect 0.5, tan(30) / 0.5 is about 1.155, which
        // asks for about 98 degrees vertically; at aspect 2 it asks for only about 32, so a
        // fieldOfView of 60 stays.
        const float needY = 2.0f * std::atan(std::tan(halfX) / aspect);
        fovY = std::min(std::max(fovY, needY), glm::radians(179.0f));
    }
    return fovY;
}

Camera::PixelRect Camera::pixelRect(int screenWidth, int screenHeight) const {
    const float sw = float(std::max(screenWidth, 0));
    const float sh = float(std::max(screenHeight, 0));
    // Edges rounded to whole pixels, so that neighbouring viewports share an edge exactly.
    const float x0 = std::clamp(std::round(viewport.x * sw), 0.0f, sw);
    const float x1 = std::clamp(std::round((viewport.x + viewport.z) * sw), 0.0f, sw);
    const float b0 = std::clamp(std::round(viewport.y * sh), 0.0f, sh);
    const float b1 = std::clamp(std::round((viewport.y + viewport.w) * sh), 0.0f, sh);
    PixelRect r;
    r.x = int(x0);
    r.w = int(std::max(0.0f, x1 - x0));
    r.h = int(std::max(0.0f, b1 - b0));
    // The viewport counts y upwards, the result downwards: on a screen 100 high, y = 0 and height
    // 0.25 give edges 0 and 25, hence r.y = 75 and r.h = 25.
    r.y = int(sh - std::max(b0, b1));
    return r;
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
