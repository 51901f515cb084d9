#pragma once
/// The one pointer (mouse or one finger) over the screen, for the window and for session
/// scripts alike. A press goes to the topmost interface element that takes the pointer (a
/// graphic with its raycast flag on, inside canvas groups that all block hits, inside the
/// viewports of the scroll views around it); the click it makes on release goes to the
/// nearest control on that element or its parents, so that a label or a picture inside a
/// button or a toggle lets the control answer. Only where no element takes the point does
/// it reach the nearest collider hit by the ray of the camera that draws it, through
/// PointerInput's press, release and leave. Horizontal movement while down feeds the axis
/// "Mouse X".
///
/// Everything the router is told between two frames, or during one frame's input step,
/// takes effect in the input step of the next frame: clicks through its own dispatch,
/// collider events through PointerInput's (which runs before it), the pointer's button
/// through rt::Input.

#include "platform/core/Handle.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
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

    static constexpr const char* kServiceName = "PointerRouter";

    /// The engine's installed router, whose delivery the app's Services hook into the input
    /// step after PointerInput's; MissingService when there is none.
    static PointerRouter& of(Engine& engine);

    /// Hit-tests with the engine's CanvasLayout.
    explicit PointerRouter(Engine& engine);
    PointerRouter(const PointerRouter&) = delete;
    PointerRouter& operator=(const PointerRouter&) = delete;

    /// Positions are in screen pixels from the top left of a screen of width × height.
    void press(float x, float y, int width, int height);
    void move(float x, float y, int width, int height);
    void release(float x, float y, int width, int height);
    /// The pointer, still down, slides off what it pressed: a held collider hears that it
    /// was left, and the release that follows makes no click.
    void leave();

    /// True between a press and its release.
    bool isDown() const { return m_down; }
    /// Where the pointer was last pressed, moved or released.
    glm::vec2 position() const { return {m_lastX, m_lastY}; }
    /// Where the pointer last went down.
    glm::vec2 pressPosition() const { return m_pressAt; }
    /// True between a press that no interface element and no collider took and its
    /// release: the pointer is down on the open 3D view, which a camera may pan.
    bool isDownOnNothing() const { return m_down && m_pressFree; }
    /// Counts the presses so far, so that a watcher that looks once a frame tells a new
    /// gesture from the last one even when a release and a press fall between two frames.
    unsigned pressCount() const { return m_presses; }

    /// What a press at the point would reach: the topmost element that takes the pointer,
    /// else the nearest touchable collider; nullptr when nothing is there.
    SceneObject* hitAt(float x, float y, int width, int height);
    /// The topmost active element under the point that takes pointer hits, or nullptr.
    SceneObject* elementAt(float x, float y, int width, int height);
    /// The nearest touchable collider under the point, through the cameras from the one
    /// drawn last; nullptr when none is hit.
    SceneObject* colliderAt(float x, float y, int width, int height);

    /// The object that answers a click on `element`: the nearest one, from the element up
    /// through its parents, with a control (a Selectable: button, toggle, thumbnail...);
    /// nullptr when none has one.
    static SceneObject* handlerOf(SceneObject& element);

    /// Where the pointer goes to touch the object: the centre of the visible part of its
    /// interface rectangle, or for a 3D object the centre of its collider's box projected
    /// by the last-drawn camera that sees it. Nothing, with `why`, when the object is not
    /// on the screen.
    std::optional<glm::vec2> screenPointOf(const SceneObject& object, int width, int height,
                                           std::string& why);

    /// The world-space ray of a camera through a screen point, through the camera's
    /// viewport as it is drawn: origin and direction.
    static std::pair<glm::vec3, glm::vec3> ray(const Camera& camera, float x, float y, int width,
                                               int height);

    /// The input step's delivery: the clicks of the last frame go to their controls, and
    /// the movement gathered for this frame's "Mouse X" starts again from zero.
    void dispatch();

private:
    bool insideClip(const SceneObject& element, float x, float y, float width, float height);

    Engine& m_engine;
    CanvasLayout& m_layout;
    Handle<SceneObject> m_pressedHandler;
    Handle<SceneObject> m_heldCollider;
    std::vector<Handle<SceneObject>> m_clicks;
    bool m_down = false;
    bool m_pressFree = false;
    unsigned m_presses = 0;
    glm::vec2 m_pressAt{0.0f};
    float m_lastX = 0;
    float m_lastY = 0;
    float m_dx = 0;
    std::vector<SceneObject*> m_scratch;
};

} // namespace rt
