/*
 * Solves for the nearest camera position that keeps a subject in view. frame() finds the tagged
 * subject, boundsOf() turns its collider into an upright cylinder, and distanceFor() gives the
 * distance at which both rims fit the narrowed half-angles. The camera's object is then moved back
 * from the cylinder's centre along the view direction. Nothing is kept between calls, and each
 * failed step returns before the transform is touched.
 */
#include "platform/render/ModelFraming.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Collider.h"
#include "platform/render/Camera.h"
#include "platform/system/Screen.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace rt {

void ModelFraming::describe(ClassBuilder<ModelFraming>& b) {
    b.field("subjectTag", &ModelFraming::subjectTag)
        .field("yaw", &ModelFraming::yaw)
        .field("pitch", &ModelFraming::pitch)
        .field("margin", &ModelFraming::margin)
        .method("frame", &ModelFraming::frame);
}

std::optional<ModelFraming::Bounds> ModelFraming::boundsOf(const SceneObject& subject) {
    const auto* collider = subject.getComponent<Collider>();
    if (collider == nullptr || !collider->enabled()) {
        return std::nullopt;
    }
    const Transform& t = subject.transform();
    // A mirrored object has a negative scale; without abs() its half extents would turn negative
    // too.
    const glm::vec3 s = glm::abs(t.lossyScale());
    const glm::vec3 c = collider->center * s;
    const glm::vec3 half = 0.5f * collider->size * s;
    Bounds b;
    // Only the collider's height offset moves the centre, which stays on the axis; the sideways
    // offset goes into the radius instead. An offset of (0.3, 0.4) with half extents (0.6, 0.8)
    // gives 0.5 + 1.0 = 1.5.
    b.centre = glm::vec3(t.localToWorld() * glm::vec4(0.0f, collider->center.y, 0.0f, 1.0f));
    b.up = glm::normalize(t.up());
    // The box's footprint turns about the axis: its farthest corner sweeps the radius.
    b.radius = glm::length(glm::vec2(c.x, c.z)) + glm::length(glm::vec2(half.x, half.z));
    b.halfHeight = half.y;
    // Written as !(radius > 0) so that NaN is refused as well. A flat box, with no height, still
    // passes.
    if (!(b.radius > 0.0f) || !std::isfinite(b.radius + b.halfHeight)) {
        return std::nullopt;
    }
    return b;
}

float ModelFraming::distanceFor(const Bounds& bounds, const glm::quat& look, float halfVertical,
                                float halfHorizontal) {
    const glm::vec3 right = look * glm::vec3(1, 0, 0);
    const glm::vec3 up = look * glm::vec3(0, 1, 0);
    const glm::vec3 forward = look * glm::vec3(0, 0, 1);
    // Two axes across the cylinder's axis.
    glm::vec3 across = glm::cross(bounds.up, glm::vec3(0, 0, 1));
    // An axis along z makes the first cross product vanish, and normalizing it would give NaN; x
    // is then a sound second choice.
    if (glm::length(across) < 1e-3f) {
        across = glm::cross(bounds.up, glm::vec3(1, 0, 0));
    }
    across = glm::normalize(across);
    const glm::vec3 across2 = glm::cross(bounds.up, across);
    // The floor on the half-angles keeps the divisions below away from zero.
    const float tanH = std::tan(std::max(halfHorizontal, 1e-3f));
    const float tanV = std::tan(std::max(halfVertical, 1e-3f));
    // The rims of the cylinder, sampled finely enough that the slack between samples is
    // far below the margin: a point at (x, y, z) from the centre in the camera's axes is in
    // view from a distance d when |x| <= (d + z) tan(half-angle), and likewise for y.
    constexpr int kSteps = 48;
    float distance = 0.0f;
    for (int i = 0; i < kSteps; ++i) {
        const float a = 6.2831853f * float(i) / float(kSteps);
        const glm::vec3 rim = bounds.radius * (std::cos(a) * across + std::sin(a) * across2);
        // The two rims are enough: the cylinder is their convex hull, and a view that holds both
        // holds all between them.
        for (float h : {-bounds.halfHeight, bounds.halfHeight}) {
            const glm::vec3 p = rim + h * bounds.up;
            const float z = glm::dot(p, forward);
            // The condition above solved for d: |x| / tan - z. A point at x = 1, z = -0.5 with a
            // tangent of 0.5 needs 2 + 0.5 = 2.5; the largest need over both axes and all samples
            // wins.
            distance = std::max({distance, std::abs(glm::dot(p, right)) / tanH - z,
                                 std::abs(glm::dot(p, up)) / tanV - z});
        }
    }
    return distance;
}

bool ModelFraming::frame() {
    Camera* camera = object().getComponent<Camera>();
    // Distance does not change the size of things in an orthographic view, so there is nothing to
    // solve.
    if (camera == nullptr || camera->orthographic) {
        return false;
    }
    // The first active object with the tag; walked without gathering, so that a steady frame
    // allocates nothing.
    const SceneObject* subject = nullptr;
    const std::string_view tag = subjectTag;
    engine().forEachObject(
        [&](SceneObject& o) {
            if (o.compareTag(tag)) {
                const auto* c = o.getComponent<Collider>();
                if (c && c->enabled()) {
                    subject = &o;
                    return false;
                }
            }
            return true;
        },
        true);
    if (subject == nullptr) {
        return false;
    }
    const auto bounds = boundsOf(*subject);
    if (!bounds) {
        return false;
    }
    const Screen& screen = Screen::of(engine());
    const Camera::PixelRect r = camera->pixelRect(screen.width(), screen.height());
    // A viewport without area counts as square, which avoids dividing by zero.
    const float aspect = r.w > 0 && r.h > 0 ? float(r.w) / float(r.h) : 1.0f;
    const float halfV = 0.5f * camera->verticalFieldOfView(aspect);
    // The aspect scales the tangent, not the angle: 30 degrees at aspect 2 gives about 49, not 60.
    const float halfH = std::atan(std::tan(halfV) * aspect);
    // The upper clamp leaves at least a tenth of the half-angle. The default margin of 0.12
    // narrows 30 degrees to 26.4.
    const float keep = 1.0f - std::clamp(margin, 0.0f, 0.9f);
    // Pitch is applied first and yaw then turns the result about the world's vertical, so the view
    // never rolls.
    const glm::quat look = glm::quat(glm::radians(glm::vec3(0.0f, yaw, 0.0f))) *
                           glm::quat(glm::radians(glm::vec3(pitch, 0.0f, 0.0f)));
    const float distance = distanceFor(*bounds, look, halfV * keep, halfH * keep);
    const glm::vec3 forward = look * glm::vec3(0.0f, 0.0f, 1.0f);
    Transform& t = object().transform();
    t.setPosition(bounds->centre - forward * distance);
    t.setRotation(look);
    return true;
}

} // namespace rt
