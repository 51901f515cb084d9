/*
 * Works out from geometry alone which image targets the AR camera sees. Each step collects the
 * enabled targets, picks the camera once, tests each target's origin against its view and passes
 * the answer to the ImageTracker, which decides whether anything changed.
 */
#include "platform/tracking/SimulatedTracker.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ARCameraBehaviour.h"
#include "platform/render/Camera.h"
#include "platform/tracking/ImageTarget.h"
#include "platform/tracking/ImageTracker.h"

#include <cmath>

namespace rt {

bool SimulatedTracker::inView(const Camera& camera, float aspect, const glm::vec3& point) {
    const glm::vec4 view = camera.viewMatrix() * glm::vec4(point, 1.0f);
    if (!(view.z < 0.0f)) { // view space looks along -Z
        return false;
    }
    const glm::vec4 clip = camera.projectionMatrix(aspect) * view;
    // The comparisons below rely on a positive w: they stand in for dividing by it.
    if (!(clip.w > 0.0f)) {
        return false;
    }
    // A little slack so that a centre exactly on the border is not lost to rounding.
    const float limit = clip.w * (1.0f + 1e-5f);
    // With w = 2, an x of -2 is inside and 2.1 is outside. Only x and y are compared, so depth
    // sets no far limit.
    return std::abs(clip.x) <= limit && std::abs(clip.y) <= limit;
}

Camera* SimulatedTracker::arCamera(const Engine& engine) {
    Camera* found = nullptr;
    engine.forEachObject(
        [&](SceneObject& o) {
            const auto* ar = o.getComponent<ARCameraBehaviour>();
            if (ar && ar->enabled()) {
                auto* cam = o.getComponent<Camera>();
                if (cam && cam->enabled()) {
                    found = cam;
                }
            }
            return found == nullptr;
        },
        true);
    return found;
}

void SimulatedTracker::step(float aspect) {
    // Last step's pointers are dropped before the walk, so none outlives its target here.
    m_targets.clear();
    m_engine.forEachObject(
        [this](SceneObject& o) {
            auto* t = o.getComponent<ImageTarget>();
            if (t && t->enabled() && !t->isDestroyed()) {
                m_targets.push_back(t);
            }
            return true;
        },
        true);
    if (m_targets.empty()) {
        return;
    }
    const Camera* camera = arCamera(m_engine);
    ImageTracker& tracker = ImageTracker::of(m_engine);
    // Reported after the walk: found and lost handlers may change the hierarchy.
    for (ImageTarget* t : m_targets) {
        // Without an AR camera every target is still reported, as out of view, so tracked pages
        // become lost when the view closes.
        bool seen = camera && inView(*camera, aspect, t->object().transform().position());
        tracker.report(*t, seen);
    }
}

} // namespace rt
