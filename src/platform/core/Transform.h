#pragma once
/// Position, rotation and scale of a scene object, local to its parent, with the
/// world values derived through the parent chain.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rt {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : m_owner(owner) {}

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    /// Local to world matrix: the parent's matrix times this object's local one.
    glm::mat4 localToWorld() const;
    glm::mat4 localMatrix() const;

    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    /// Euler angles in degrees, as authored.
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);
    /// Rotates by Euler angles in degrees around the local axes.
    void rotate(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

private:
    SceneObject& m_owner;
};

} // namespace rt
