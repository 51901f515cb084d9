#pragma once
/// The real pointer (mouse or one finger) over the screen: the topmost interface element
/// that takes hits gets it first, else the nearest collider hit by a ray from the camera
/// that draws it. Interface presses become clicks on release; collider presses become
/// PointerInput's press, release and leave. Horizontal movement while down feeds the axis
/// "Mouse X".

#include "platform/Handle.h"

#include <glm/glm.hpp>

#include <vector>

namespace rt {

class Camera;
class CanvasLayout;
class Engine;
class SceneObject;

class PointerRouter {
public:
    /// "Mouse X" per pixel of horizontal movement, as desktop engines scale mouse deltas.
    static constexpr float kAxisPerPixel = 0.1f;

    /// Hit-tests with the engine's CanvasLayout.
    explicit PointerRouter(Engine& engine);

    /// Positions are in screen pixels from the top left of a screen of width × height.
    void press(float x, float y, int width, int height);
    void move(float x, float y, int width, int height);
    void release(float x, float y, int width, int height);
    /// Sends this frame's horizontal movement as "Mouse X" for the next frame; the backend
    /// calls it once a frame.
    void flushAxis();

    /// The topmost active element under the point that takes pointer hits, or nullptr.
    SceneObject* elementAt(float x, float y, int width, int height);
    /// The nearest touchable collider under the point, through the cameras from the one
    /// drawn last; nullptr when none is hit.
    SceneObject* colliderAt(float x, float y, int width, int height);

    /// The world-space ray of a camera through a screen point: origin and direction.
    static std::pair<glm::vec3, glm::vec3> ray(const Camera& camera, float x, float y, int width,
                                               int height);

private:
    Engine& m_engine;
    CanvasLayout& m_layout;
    Handle<SceneObject> m_pressedElement;
    Handle<SceneObject> m_heldCollider;
    bool m_down = false;
    float m_lastX = 0;
    float m_dx = 0;
    std::vector<SceneObject*> m_scratch;
    std::vector<Camera*> m_cameras;
};

} // namespace rt
