#pragma once
/// What the engine's real-time loop needs of the display it draws to, as a service that a
/// backend installs: whether presenting a frame waits for the display's refresh (which then
/// paces the loop), and a way to sleep until something happens on it. Without this service
/// the loop paces itself and sleeps plainly.

namespace rt {

class RealtimeDisplay {
public:
    static constexpr const char* kServiceName = "RealtimeDisplay";

    virtual ~RealtimeDisplay() = default;

    /// Presenting a frame waits for the display's refresh (vsync that really waits).
    virtual bool presentWaitsForDisplay() const = 0;
    /// Sleeps until an event arrives (input, a window shown, exposed or resized, quit) or
    /// `seconds` have passed; true when an event is waiting. The event stays queued for
    /// the next frame's input step.
    virtual bool waitForEvent(double seconds) = 0;
};

} // namespace rt
