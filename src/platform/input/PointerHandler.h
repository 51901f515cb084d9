#pragma once
/// What a component implements to receive the pointer on its object's collider.

namespace rt {

/// Mixed into a component class (`class Button : public Component, public PointerHandler`).
/// PointerInput calls these in the input step of a frame, on every enabled component of an
/// active object that has an enabled Collider; each has a default that ignores the event.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    /// The pointer went down on the object's collider.
    virtual void onPointerDown() {}
    /// The pointer went up over the collider it went down on, without having left it.
    virtual void onPointerUp() {}
    /// The pointer, down on the collider, moved off it.
    virtual void onPointerExit() {}

protected:
    PointerHandler() = default;
    PointerHandler(const PointerHandler&) = default;
    PointerHandler& operator=(const PointerHandler&) = default;
};

} // namespace rt
