#pragma once
/// The frame hooks of an engine's services, registered in one declared order, the same for
/// every backend. In each frame's input step (after this frame's keys are taken):
///   1. "pointer events": PointerInput delivers the collider presses, releases and leaves
///      queued before this step;
///   2. "pointer clicks": PointerRouter delivers the clicks queued before this step and
///      restarts the "Mouse X" movement;
///   3. "device input": the InputDevice reads the machine (window events: pointer, keys,
///      resizes, quit); what it queues is delivered by 1 and 2 in the next frame, as a
///      script's presses are;
///   4. "page recognition": the ImageTracker reports what the camera sees of the pages,
///      at this frame's screen size.
/// Hooks added later (the app's traced rectangles, tests) run after these, in the order
/// they were added. In the render step:
///   1. "screen": the backend draws the world, writes the captures asked for at the end of
///      the frame and presents (only where frames are drawn every frame: the window).
/// The InputDevice's events of the last poll also count as a wake source: they need the
/// next frame.

#include <array>
#include <functional>
#include <string_view>

namespace rt {

class Engine;

class FrameHooks {
public:
    static constexpr const char* kServiceName = "FrameHooks";
    static constexpr std::array<std::string_view, 4> kInputOrder = {
        "pointer events", "pointer clicks", "device input", "page recognition"};
    static constexpr std::array<std::string_view, 1> kRenderOrder = {"screen"};

    /// Registers the hooks over the engine's installed PointerInput, PointerRouter,
    /// InputDevice and ImageTracker (MissingService when one is missing), and `drawScreen`
    /// as the render step's "screen" when given. Installed as the engine's FrameHooks
    /// service, which takes the hooks out again when the engine drops it.
    static FrameHooks& install(Engine& engine, std::function<void()> drawScreen = {});

    explicit FrameHooks(Engine& engine) : m_engine(engine) {}
    ~FrameHooks();
    FrameHooks(const FrameHooks&) = delete;
    FrameHooks& operator=(const FrameHooks&) = delete;

private:
    Engine& m_engine;
    int m_inputHook = 0;
    int m_renderHook = 0;
    int m_wakeSource = 0;
};

} // namespace rt
