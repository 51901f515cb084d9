#pragma once
/// A box that makes its object touchable by the pointer.

#include "platform/core/Component.h"

#include <glm/glm.hpp>

#include <optional>

namespace rt {

/// An axis-aligned box in the object's local space (it turns and scales with the object).
/// The pointer reaches an object only through an enabled collider of its own; handlers on
/// the object implement PointerHandler. The box is what a backend that casts the real
/// pointer's rays tests against; the headless backend names the object directly.
class Collider : public Component {
public:
    static constexpr const char* kClassName = "Collider";
    static void describe(ClassBuilder<Collider>& b);

    /// The box's centre, in local space.
    glm::vec3 center{0.0f};
    /// The box's edge lengths, in local space.
    glm::vec3 size{1.0f};

    /// Distance along a world-space ray to where it enters the box (0 when it starts
    /// inside), or nothing when it misses. `direction` need not be of unit length; the
    /// distance is in its units.
    std::optional<float> raycast(const glm::vec3& origin, const glm::vec3& direction) const;
};

} // namespace rt
