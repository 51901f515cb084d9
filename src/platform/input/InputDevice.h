#pragma once
/// The machine's pointer and keys: a backend's device that, once a frame in the input
/// step, turns what the machine reports (a window's mouse, fingers, keys, resizes, quit)
/// into the engine's input: the PointerRouter, rt::Input's keys, the Screen's size. The
/// headless device has no machine to read: there the session commands drive the router
/// and the keys themselves.

namespace rt {

class InputDevice {
public:
    static constexpr const char* kServiceName = "InputDevice";

    virtual ~InputDevice() = default;
    /// Reads what the machine reported since the last frame.
    virtual void poll() = 0;
    /// The last poll took events whose effects (a press queued for the next frame, a new
    /// screen size) need the next frame.
    virtual bool hadEvents() const = 0;
};

} // namespace rt
