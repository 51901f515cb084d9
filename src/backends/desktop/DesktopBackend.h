#pragma once
/// The desktop backend of an engine: window or offscreen context, renderer, pointer and
/// keys from SDL2, sound through SDL2, the screen capture service, and the simulated
/// tracker of the printed pages in the AR view. It hooks itself
/// into the engine's input and render steps and takes itself out when destroyed.

#include "backends/desktop/GlContext.h"
#include "platform/core/RealtimeDisplay.h"
#include "platform/render/ScreenCapture.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class Engine;
class GlRenderer;
class PointerRouter;
class SdlAudioOutput;
class SimulatedTracker;

struct DesktopOptions {
    WindowOptions window;
    /// Draw and present every frame in the render step (the real-time loop). Session
    /// scripts leave it off and draw only for their captures.
    bool renderEveryFrame = true;
    /// Open the sound device and make it the engine's audio output.
    bool audio = true;
    /// Read the window's pointer and keys and run the simulated tracker in every frame's
    /// input step. Session scripts leave it off: their own commands are the only input,
    /// and the tracker hears only their found and lost.
    bool pollInput = true;
};

class DesktopBackend : public ScreenCapture, public RealtimeDisplay {
public:
    /// Makes the context and the renderer and installs them into the engine; nullptr when
    /// no usable GL ES 3 context can be made, with `problem` saying why (the engine stays
    /// headless). A missing sound device only logs one line.
    static std::shared_ptr<DesktopBackend> create(Engine& engine, const DesktopOptions& options,
                                                  std::string& problem);
    ~DesktopBackend() override;
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    GlContext& context() { return *m_context; }
    GlRenderer& renderer() { return *m_renderer; }
    /// The engine's pointer router, which the window's mouse and fingers drive.
    PointerRouter& pointer() { return *m_pointer; }
    /// Run in the input step of every frame, after the SDL events, at the screen's aspect
    /// (when the backend polls input).
    SimulatedTracker& tracker() { return *m_tracker; }

    /// Draws the world as it stands into the screen (no present).
    void drawScreen();

    bool captureNow(const std::filesystem::path& file, std::string& problem) override;
    void captureAtEndOfFrame(const std::filesystem::path& file) override;

    /// The window's present waits for vsync (never offscreen, nor when frames are not
    /// presented).
    bool presentWaitsForDisplay() const override;
    /// SDL2's wait for the next event (it stays queued); offscreen, where no event comes,
    /// a plain sleep.
    bool waitForEvent(double seconds) override;

private:
    explicit DesktopBackend(Engine& engine);
    void pumpEvents();
    void renderFrame();

    Engine& m_engine;
    std::unique_ptr<GlContext> m_context;
    std::unique_ptr<GlRenderer> m_renderer;
    PointerRouter* m_pointer = nullptr;
    std::shared_ptr<SdlAudioOutput> m_audio;
    std::unique_ptr<SimulatedTracker> m_tracker;
    std::vector<std::filesystem::path> m_captures;
    int m_inputHook = 0;
    int m_renderHook = 0;
    int m_wakeSource = 0;
    /// SDL events were taken at this frame's input step: what they cause (a pointer
    /// press queued for the next frame, a new screen size) needs the next frame.
    bool m_hadEvents = false;
};

} // namespace rt
