#pragma once
/// The primary pointer over the colliders of 3D objects: presses, releases and leaving,
/// queued by a backend or a script and dispatched in the input step of the next frame.

#include "platform/core/Handle.h"

#include <vector>

namespace rt {

class Engine;
class PointerHandler;
class SceneObject;

/// One per engine, installed with its dispatch in the engine's input step by the app's
/// Services (see FrameHooks for the order). The pointer is modelled as one finger: it goes down on
/// a collider, may leave it while still down, and goes up. The handlers (PointerHandler) of an
/// object hear:
///   - down, for each press on it;
///   - up, for a release on it while it holds the pointer (pressed there and not left);
///   - exit, when it holds the pointer and the pointer leaves it.
/// So press, leave, release gives down and exit, never up. A press elsewhere while one
/// collider holds the pointer makes the pointer leave it first. An object takes part only
/// while it is active with an enabled Collider of its own, checked when the event is
/// dispatched; for another object nothing is delivered and nothing is logged, though a
/// release or a leave still ends what the pointer held.
class PointerInput {
public:
    static constexpr const char* kServiceName = "PointerInput";

    /// The engine's installed pointer input; MissingService when there is none.
    static PointerInput& of(Engine& engine);

    PointerInput() = default;
    PointerInput(const PointerInput&) = delete;
    PointerInput& operator=(const PointerInput&) = delete;

    /// The pointer goes down on the object in the next frame.
    void queuePress(SceneObject& object);
    /// The pointer goes up over the object in the next frame.
    void queueRelease(SceneObject& object);
    /// The pointer moves off the object in the next frame.
    void queueLeave(SceneObject& object);

    /// The object that holds the pointer: pressed and not yet released or left; nullptr
    /// when none.
    SceneObject* heldObject() const { return m_held.get(); }

    /// Delivers the queued events, in order; the engine's input step calls it.
    void dispatch();

private:
    enum class Kind { Press, Release, Leave };
    struct Event {
        Kind kind;
        Handle<SceneObject> object;
    };

    /// Active, with an enabled collider of its own.
    static bool isTouchable(const SceneObject& object);
    /// Calls one handler method on every enabled PointerHandler component of the object.
    static void deliver(SceneObject& object, void (PointerHandler::*handler)(), const char* what);

    std::vector<Event> m_queue;
    Handle<SceneObject> m_held;
};

} // namespace rt
