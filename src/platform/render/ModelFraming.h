#pragma once
/// Places a camera so that the product on show fills its view: seen from a chosen angle, its
/// whole bounds inside the viewport with a margin, whatever the viewport's shape.

#include "platform/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>
#include <string>

namespace rt {

class Camera;
class SceneObject;

/// Content class "ModelFraming", on the object of a perspective camera (every Camera of the
/// object is framed; the first one's field of view decides). In the late per-frame step,
/// after the viewport is known, the camera looks at the subject's bounds from `pitch`
/// degrees above and `yaw` degrees to the side, from as near as keeps the subject in the
/// view with `margin` of the view's half-angle to spare. The subject is the first active object
/// tagged `subjectTag` with an enabled Collider of its own; its box is the bounds. With no
/// subject the camera stays where it is.
class ModelFraming : public Component {
public:
    static constexpr const char* kClassName = "ModelFraming";
    static void describe(ClassBuilder<ModelFraming>& b);

    std::string subjectTag = "modelo";
    /// Turn of the view about the vertical, degrees: positive looks from the subject's left
    /// (its front faces the camera at 0).
    float yaw = 30.0f;
    /// Tilt of the view, degrees: positive looks down on the subject.
    float pitch = 12.0f;
    /// The part of the view's half-angle left free around the bounds, 0 to 0.9.
    float margin = 0.12f;

    /// Places the camera now; false when there is no subject.
    bool frame();

    /// What the camera must keep in view: the upright cylinder, about the subject's own
    /// vertical axis, that holds its collider's box however the subject turns about that
    /// axis (a spinning model never moves the camera). World space.
    struct Bounds {
        glm::vec3 centre{0.0f}; // on the axis, halfway up
        glm::vec3 up{0.0f, 1.0f, 0.0f};
        float radius = 0.0f;
        float halfHeight = 0.0f;
    };
    static std::optional<Bounds> boundsOf(const SceneObject& subject);
    /// How far from the bounds' centre a camera turned by `look` must stand for the bounds to
    /// fit within the given half-angles (radians) of its view.
    static float distanceFor(const Bounds& bounds, const glm::quat& look, float halfVertical,
                             float halfHorizontal);

protected:
    void onLateUpdate() override { frame(); }
};

} // namespace rt
