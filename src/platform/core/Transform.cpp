/*
 * Stores only local values and derives world values on each call by recursing to the root. Nothing
 * is cached, so a change to a parent shows at once in everything below it.
 */
#include "platform/core/Transform.h"

#include "platform/core/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace rt {

glm::mat4 Transform::localMatrix() const {
    // A point is scaled first, then rotated, then moved, so scale and rotation leave localPosition
    // itself unchanged.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 Transform::localToWorld() const {
    const SceneObject* parent = m_owner.parent();
    return parent ? parent->transform().localToWorld() * localMatrix() : localMatrix();
}

glm::vec3 Transform::position() const {
    return glm::vec3(localToWorld()[3]);
}

void Transform::setPosition(const glm::vec3& world) {
    const SceneObject* parent = m_owner.parent();
    if (!parent) {
        localPosition = world;
        return;
    }
    // With w = 1 the inverse also removes the parent's translation: under an unrotated, unscaled
    // parent at x = 5, world x = 7 becomes local x = 2.
    const glm::mat4 inv = glm::inverse(parent->transform().localToWorld());
    localPosition = glm::vec3(inv * glm::vec4(world, 1.0f));
}

glm::quat Transform::rotation() const {
    const SceneObject* parent = m_owner.parent();
    return parent ? parent->transform().rotation() * localRotation : localRotation;
}

void Transform::setRotation(const glm::quat& world) {
    const SceneObject* parent = m_owner.parent();
    localRotation = parent ? glm::inverse(parent->transform().rotation()) * world : world;
}

glm::vec3 Transform::localEulerAngles() const {
    return glm::degrees(glm::eulerAngles(localRotation));
}

void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
    localRotation = glm::quat(glm::radians(degrees));
}

void Transform::rotate(const glm::vec3& degrees) {
    // Multiplying on the right turns around the local axes; on the left it would use the parent's.
    localRotation = localRotation * glm::quat(glm::radians(degrees));
}

glm::vec3 Transform::lossyScale() const {
    const SceneObject* parent = m_owner.parent();
    return parent ? parent->transform().lossyScale() * localScale : localScale;
}

} // namespace rt
