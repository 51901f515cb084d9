#pragma once
/// The desktop backend: a window or offscreen context with the renderer (the screen
/// capture and the real-time loop's display), pointer and keys from SDL2, sound through
/// SDL2, the simulated tracker of the printed pages in the AR view, and, for a person at
/// the desk, permissions granted at once, links opened by the desktop's opener and the
/// system clock. installDesktop puts the parts the options ask for into an engine, in
/// place of what it had, and hooks them in through FrameHooks in their declared order.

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
    /// The services of a person at the desk: permissions granted at once, links handed to
    /// the desktop's opener, the system clock. The window run turns it on; scripts keep
    /// the headless ones, which they answer and fix themselves.
    bool personAtDesk = false;
};

/// Makes the desktop backend and installs it into the engine as `options` say: the screen
/// capture and display always, the rest as asked; the pointer parts when the engine has
/// none. nullptr when no usable GL ES 3 context can be made, with `problem` saying why
/// (the engine is left as it was). A missing sound device only logs one line and leaves
/// the engine's output as it was.
std::shared_ptr<class DesktopBackend> installDesktop(Engine& engine, const DesktopOptions& options,
                                                     std::string& problem);

class DesktopBackend : public ScreenCapture, public RealtimeDisplay {
public:
    /// Makes the context and the renderer, installing nothing; nullptr when no usable
    /// GL ES 3 context can be made, with `problem` saying why.
    static std::shared_ptr<DesktopBackend> create(Engine& engine, const WindowOptions& window,
                                                  std::string& problem);
    ~DesktopBackend() override;
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    GlContext& context() { return *m_context; }
    GlRenderer& renderer() { return *m_renderer; }
    /// The engine's pointer router, which the window's mouse and fingers drive.
    PointerRouter& pointer();

    /// Draws the world as it stands into the screen (no present).
    void drawScreen();
    /// The render step of a drawn frame: draws, writes the captures asked for at the end
    /// of the frame, and presents.
    void renderFrame();

    bool hasRenderer() const override { return true; }
    bool captureNow(const std::filesystem::path& file, std::string& problem) override;
    void captureAtEndOfFrame(const std::filesystem::path& file) override;

    /// The window's present waits for vsync (never offscreen, nor when frames are not
    /// presented).
    bool presentWaitsForDisplay() const override;
    /// SDL2's wait for the next event (it stays queued); offscreen, where no event comes,
    /// a plain sleep.
    bool waitForEvent(double seconds) override;

private:
    friend std::shared_ptr<DesktopBackend> installDesktop(Engine&, const DesktopOptions&,
                                                          std::string&);
    explicit DesktopBackend(Engine& engine);

    Engine& m_engine;
    std::unique_ptr<GlContext> m_context;
    std::unique_ptr<GlRenderer> m_renderer;
    std::vector<std::filesystem::path> m_captures;
    /// Frames are presented in the render step (the window's real-time loop).
    bool m_presents = false;
};

} // namespace rt
