#include "platform/input/Collider.h"

#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rt {

void Collider::describe(ClassBuilder<Collider>& b) {
    b.field("center", &Collider::center).field("size", &Collider::size);
}

std::optional<float> Collider::raycast(const glm::vec3& origin, const glm::vec3& direction) const {
    const glm::mat4 toWorld = object().transform().localToWorld();
    if (glm::determinant(toWorld) == 0.0f) {
        return std::nullopt; // flattened to nothing: no face to hit
    }
    // An affine map keeps the ray's parameter, so the distance found in local space is the
    // world one.
    const glm::mat4 toLocal = glm::inverse(toWorld);
    const glm::vec3 o = glm::vec3(toLocal * glm::vec4(origin, 1.0f));
    const glm::vec3 d = glm::vec3(toLocal * glm::vec4(direction, 0.0f));
    const glm::vec3 half = glm::abs(size) * 0.5f;
    const glm::vec3 lo = center - half;
    const glm::vec3 hi = center + half;

    float enter = 0.0f;
    float exit = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (d[axis] == 0.0f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) {
                return std::nullopt; // parallel to this slab and outside it
            }
            continue;
        }
        float t0 = (lo[axis] - o[axis]) / d[axis];
        float t1 = (hi[axis] - o[axis]) / d[axis];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) {
            return std::nullopt;
        }
    }
    return enter;
}

} // namespace rt
