/*
 * Screen points are hit-tested here, and a press, its moves and its release become clicks on
 * controls or events for colliders. A press tries the interface first and the colliders second,
 * and remembers what it found in m_pressedHandler or m_heldCollider until the release or leave. A
 * completed click waits in m_clicks for dispatch, while collider events go straight into
 * PointerInput's queue.
 */
#include "platform/input/PointerRouter.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Collider.h"
#include "platform/input/PointerInput.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerClick.h"
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <limits>

namespace rt {

PointerRouter& PointerRouter::of(Engine& engine) {
    return engine.require<PointerRouter>();
}

PointerRouter::PointerRouter(Engine& engine)
    : m_engine(engine), m_layout(CanvasLayout::of(engine)) {
    // Clearing the vector keeps its capacity, so repeated hit tests seldom allocate.
    m_scratch.reserve(128);
}

// Unprojects the point at clip depths -1 and 1 and returns the first point with the vector to the
// second. The direction is not normalized.
std::pair<glm::vec3, glm::vec3> PointerRouter::ray(const Camera& camera, float x, float y,
                                                   int width, int height) {
    // The camera's clip space spans its viewport, as the renderer draws it.
    Camera::PixelRect vp = camera.pixelRect(width, height);
    // An empty viewport would divide by zero below, so the whole screen stands in, at least one
    // pixel each way.
    if (vp.w <= 0 || vp.h <= 0) {
        vp = {0, 0, std::max(width, 1), std::max(height, 1)};
    }
    const float aspect = float(vp.w) / float(vp.h);
    glm::mat4 inv = glm::inverse(camera.projectionMatrix(aspect) * camera.viewMatrix());
    // Maps pixels to -1..1 and flips y, which grows downward on the screen. In an 800 × 600
    // viewport at the origin, the point (200, 150) gives nx = 400 / 800 - 1 = -0.5 and ny = 1 -
    // 300 / 600 = 0.5.
    float nx = 2.0f * (x - float(vp.x)) / float(vp.w) - 1.0f;
    float ny = 1.0f - 2.0f * (y - float(vp.y)) / float(vp.h);
    glm::vec4 nearP = inv * glm::vec4(nx, ny, -1.0f, 1.0f);
    glm::vec4 farP = inv * glm::vec4(nx, ny, 1.0f, 1.0f);
    // The inverse projection leaves a w other than 1 under perspective; dividing by it gives the
    // world position.
    glm::vec3 a = glm::vec3(nearP) / nearP.w;
    glm::vec3 b = glm::vec3(farP) / farP.w;
    return {a, b - a};
}

bool PointerRouter::insideClip(const SceneObject& element, float x, float y, float width,
                               float height) {
    CanvasLayout::Rect clip;
    // Without a clip around the element, every point passes.
    return !m_layout.clipOf(element, width, height, clip) || clip.contains(x, y);
}

SceneObject* PointerRouter::elementAt(float x, float y, int width, int height) {
    m_scratch.clear();
    // The walk runs front to back through the hierarchy and the topmost element comes last, so
    // candidates are gathered first and then tried in reverse. The pointers are used only within
    // this call.
    m_engine.forEachObject(
        [this](SceneObject& o) {
            if (const auto* g = o.getComponent<Graphic>();
                g && g->enabled() && g->raycastTarget()) {
                m_scratch.push_back(&o);
            }
            return true;
        },
        true);
    // The canvas draws in hierarchy order: the last element drawn is the one on top.
    const float w = float(width);
    const float h = float(height);
    for (auto it = m_scratch.rbegin(); it != m_scratch.rend(); ++it) {
        if (CanvasGroup::groupsBlockRaycasts(**it) && m_layout.rectOf(**it, w, h).contains(x, y) &&
            insideClip(**it, x, y, w, h)) {
            return *it;
        }
    }
    return nullptr;
}

SceneObject* PointerRouter::colliderAt(float x, float y, int width, int height) {
    const std::vector<Camera*> cameras = Camera::drawOrder(m_engine);
    // The camera drawn last is on top: what it shows hides what earlier ones drew.
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        const Camera* cam = *it;
        // Cameras are tried one at a time from the top. One whose viewport misses the point is
        // passed over, and one that hits no collider lets the next camera try.
        if (!cam->pixelRect(width, height).contains(x, y)) {
            continue; // this camera draws nothing there
        }
        // Plain variables, not structured bindings: the lambda below captures them, and
        // clang 14 does not let a lambda capture a structured binding.
        const auto cast = ray(*cam, x, y, width, height);
        const auto origin = cast.first;
        const auto dir = cast.second;
        // Distances are compared within one camera only, as each camera casts its own ray. A hit
        // through the top camera therefore wins even when a lower camera has a nearer collider.
        SceneObject* best = nullptr;
        float bestT = std::numeric_limits<float>::max();
        m_engine.forEachObject(
            [&, cam](SceneObject& o) {
                const auto* col = o.getComponent<Collider>();
                if (col && col->enabled() && cam->seesLayer(o.layer())) {
                    // Strictly less, so of two colliders at the same distance the one visited
                    // first stays.
                    if (auto t = col->raycast(origin, dir); t && *t < bestT) {
                        bestT = *t;
                        best = &o;
                    }
                }
                return true;
            },
            true);
        if (best) {
            return best;
        }
    }
    return nullptr;
}

SceneObject* PointerRouter::hitAt(float x, float y, int width, int height) {
    if (SceneObject* e = elementAt(x, y, width, height)) {
        return e;
    }
    return colliderAt(x, y, width, height);
}

// Climbs from the element to the root and stops at the first object with an enabled Selectable. A
// disabled button inside an enabled toggle is passed over, and the toggle answers.
SceneObject* PointerRouter::handlerOf(SceneObject& element) {
    for (SceneObject* o = &element; o != nullptr; o = o->parent()) {
        for (std::size_t i = 0; i < o->componentCount(); ++i) {
            const auto* s = dynamic_cast<const Selectable*>(o->componentAt(i));
            // A disabled control hears nothing; one that is only not interactable still
            // takes the click and ignores it.
            if (s && !s->isDestroyed() && s->enabled()) {
                return o;
            }
        }
    }
    return nullptr;
}

// A collider is projected through the cameras, anything else is measured by its canvas rectangle.
// No hit test follows, so another object may cover the returned point. The text in why is set only
// when nothing is returned.
std::optional<glm::vec2> PointerRouter::screenPointOf(const SceneObject& object, int width,
                                                      int height, std::string& why) {
    const float w = float(width);
    const float h = float(height);
    if (!object.activeInHierarchy()) {
        why = "'" + object.path() + "' is not active";
        return std::nullopt;
    }
    if (const auto* col = object.getComponent<Collider>();
        col && !CanvasLayout::isElement(object)) {
        const glm::vec3 centre =
            glm::vec3(object.transform().localToWorld() * glm::vec4(col->center, 1.0f));
        const std::vector<Camera*> cameras = Camera::drawOrder(m_engine);
        for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
            if (!(*it)->seesLayer(object.layer())) {
                continue;
            }
            const Camera::PixelRect vp = (*it)->pixelRect(width, height);
            if (vp.w <= 0 || vp.h <= 0) {
                continue; // draws nowhere on this screen
            }
            const glm::vec4 clip = (*it)->projectionMatrix(float(vp.w) / float(vp.h)) *
                                   (*it)->viewMatrix() * glm::vec4(centre, 1.0f);
            // Dividing by a negative w would mirror a point behind the camera into the view, and a
            // zero w has no projection.
            if (clip.w <= 0.0f) {
                continue; // behind this camera
            }
            const glm::vec2 ndc = glm::vec2(clip) / clip.w;
            // The reverse of the mapping in ray: in an 800 × 600 viewport at the origin, ndc
            // (-0.5, 0.5) gives the pixel (200, 150).
            const glm::vec2 p{float(vp.x) + (ndc.x + 1.0f) * 0.5f * float(vp.w),
                              float(vp.y) + (1.0f - ndc.y) * 0.5f * float(vp.h)};
            // A centre outside this viewport may still show through a camera drawn earlier, so the
            // loop goes on.
            if (vp.contains(p.x, p.y)) {
                return p;
            }
        }
        why = "'" + object.path() + "' is not in the view of any camera that draws it";
        return std::nullopt;
    }
    CanvasLayout::Rect r = m_layout.rectOf(object, w, h);
    // Only what is on the screen and inside the scroll views around it can be touched.
    CanvasLayout::Rect visible{0, 0, w, h};
    CanvasLayout::Rect clip;
    if (m_layout.clipOf(object, w, h, clip)) {
        visible = clip;
    }
    // Intersects the rectangle with the visible area. An element spanning x 700 to 900 on a screen
    // 800 wide keeps 700 to 800, and the pointer goes to x = 750.
    const float x0 = std::max(r.x, visible.x);
    const float y0 = std::max(r.y, visible.y);
    const float x1 = std::min(r.x + r.w, visible.x + visible.w);
    const float y1 = std::min(r.y + r.h, visible.y + visible.h);
    // Written as a negation so that a NaN bound is refused along with an empty overlap.
    if (!(x1 > x0 && y1 > y0)) {
        why = "'" + object.path() + "' has no visible part on the screen";
        return std::nullopt;
    }
    return glm::vec2{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
}

void PointerRouter::press(float x, float y, int width, int height) {
    if (m_down) {
        // This ends the earlier press where the pointer was last seen, which can still complete
        // its click.
        release(m_lastX, m_lastY, width, height); // one pointer: a new press ends the last
    }
    m_down = true;
    // Stays false until both hit tests below have missed.
    m_pressFree = false;
    ++m_presses;
    m_pressAt = {x, y};
    // The next move measures from here, so the jump from an earlier position does not count as
    // movement.
    m_lastX = x;
    m_lastY = y;
    // Components that watch the whole screen see every press, wherever it lands.
    m_engine.input().queuePointerDown();
    // When handlerOf finds no control, m_pressedHandler is empty and the release makes no click.
    // The early return still keeps the press from colliders and from counting as free.
    if (SceneObject* e = elementAt(x, y, width, height)) {
        // An element without a control still takes the press: nothing behind it hears it.
        m_pressedHandler = handlerOf(*e);
        return;
    }
    if (SceneObject* c = colliderAt(x, y, width, height)) {
        // The router's own record of the hold changes at once, while PointerInput's changes when
        // it dispatches the queued press.
        m_heldCollider = c;
        PointerInput::of(m_engine).queuePress(*c);
        return;
    }
    m_pressFree = true;
}

void PointerRouter::move(float x, float y, int width, int height) {
    const float dx = x - m_lastX;
    m_lastX = x;
    m_lastY = y;
    // Movement with the pointer up updates only the position.
    if (!m_down) {
        return;
    }
    // Adds up over all moves since the last dispatch, because each setAxis call passes the total
    // so far. Moves of 30 and -10 pixels give 20, so the axis is set to 2.0.
    m_dx += dx;
    m_engine.input().setAxis("Mouse X", m_dx * kAxisPerPixel);
    if (SceneObject* held = m_heldCollider.get()) {
        // Only colliders are tested, so an interface element over the held one does not end the
        // hold. Once left, the collider is not taken again when the pointer comes back; that needs
        // a new press. A pressed control is untouched by moves, so sliding off a button and back
        // still clicks it.
        if (colliderAt(x, y, width, height) != held) {
            PointerInput::of(m_engine).queueLeave(*held);
            m_heldCollider = nullptr;
        }
    }
}

void PointerRouter::release(float x, float y, int width, int height) {
    // A release without a press does nothing, not even a pointer-up for Input.
    if (!m_down) {
        return;
    }
    m_down = false;
    m_lastX = x;
    m_lastY = y;
    m_engine.input().queuePointerUp();
    if (SceneObject* handler = m_pressedHandler.get()) {
        m_pressedHandler = nullptr;
        // A click is a press and a release on the same control.
        SceneObject* e = elementAt(x, y, width, height);
        // Controls are compared, not elements: pressing a button's label and releasing on its
        // picture is a click.
        if (e && handlerOf(*e) == handler) {
            m_clicks.emplace_back(handler);
        }
        return;
    }
    if (SceneObject* held = m_heldCollider.get()) {
        m_heldCollider = nullptr;
        // Tested again because the release may come at a point that no move reported. Off the
        // collider it counts as a leave, so the object hears an exit and no up.
        if (colliderAt(x, y, width, height) == held) {
            PointerInput::of(m_engine).queueRelease(*held);
        } else {
            PointerInput::of(m_engine).queueLeave(*held);
        }
    }
}

// The pointer stays down: later moves still feed the axis, and the release still queues the
// pointer-up for Input.
void PointerRouter::leave() {
    m_pressedHandler = nullptr;
    if (SceneObject* held = m_heldCollider.get()) {
        m_heldCollider = nullptr;
        PointerInput::of(m_engine).queueLeave(*held);
    }
}

void PointerRouter::dispatch() {
    // Restarts the running total, so the next move counts from zero.
    m_dx = 0.0f;
    // A click handler may press again (a test, a script hook): that belongs to the next frame.
    std::vector<Handle<SceneObject>> clicks;
    clicks.swap(m_clicks);
    for (const auto& h : clicks) {
        // A control destroyed since the release gets no click.
        if (SceneObject* o = h.get()) {
            ui::click(*o);
        }
    }
}

} // namespace rt
