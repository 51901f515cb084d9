#pragma once
/// The desktop window and its OpenGL ES 3.0 context, made through SDL2: a real window on a
/// display, or SDL2's offscreen video driver (EGL, Mesa's llvmpipe without a GPU) when
/// asked or when no display is there. Main thread only.

#include <memory>
#include <string>

struct SDL_Window;

namespace rt {

/// How the window is made.
struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    /// SDL2's offscreen driver: no window on any display, same rendering.
    bool offscreen = false;
    /// Wait for the display's refresh when presenting (ignored offscreen).
    bool vsync = true;
    std::string title = "Portiqa";
    /// Samples per pixel of the window's framebuffer (multisampling); where the driver
    /// refuses them, or is a software rasteriser (llvmpipe), the window is made without.
    int samples = 4;
};

/// Whether presenting waits for the display's refresh. Vsync asked and granted is believed
/// until the presents show otherwise: drivers that grant a swap interval without waiting
/// (a virtual X display) are found out once enough presents in a row came faster than half
/// the refresh period after the one before; from then on the swap is taken not to wait.
class SwapWaitWatch {
public:
    /// Presents in a row, each faster than half the refresh period, that disprove vsync.
    /// A few quick ones happen with a real vsync while the driver's queue of frames fills.
    static constexpr int kFastPresentsToGiveUp = 30;

    SwapWaitWatch(bool vsyncGranted, double refreshRate)
        : m_waits(vsyncGranted), m_refreshRate(refreshRate > 0.0 ? refreshRate : 60.0) {}

    /// One present, `sincePrevious` seconds after the one before.
    void notePresent(double sincePrevious) {
        if (!m_waits) {
            return;
        }
        if (sincePrevious < 0.5 / m_refreshRate) {
            if (++m_fastPresents >= kFastPresentsToGiveUp) {
                m_waits = false;
            }
        } else {
            m_fastPresents = 0;
        }
    }
    bool waits() const { return m_waits; }
    double refreshRate() const { return m_refreshRate; }

private:
    bool m_waits;
    double m_refreshRate;
    int m_fastPresents = 0;
};

/// One window with a current GL ES 3.0 context. Creating a second one while one lives is a
/// programmer error: SDL's video subsystem is shared.
class GlContext {
public:
    /// Makes the window and the context and makes it current; nullptr when it cannot,
    /// with `problem` saying why and what to install.
    static std::unique_ptr<GlContext> create(const WindowOptions& options, std::string& problem);

    /// True when no display can show a window ($DISPLAY and $WAYLAND_DISPLAY unset), so
    /// that the app picks the offscreen driver by itself.
    static bool noDisplay();

    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    /// Size of the default framebuffer in pixels (follows resizing).
    int width() const;
    int height() const;
    bool offscreen() const { return m_offscreen; }
    /// The GL_RENDERER string ("llvmpipe (LLVM ...)" on CI).
    const std::string& rendererName() const { return m_renderer; }
    /// Samples per pixel of the default framebuffer (1 without multisampling).
    int samples() const { return m_samples; }
    SDL_Window* window() const { return m_window; }

    /// Shows the frame just drawn (waits for vsync in a window).
    void present();

    /// Presenting waits for the display's refresh: a window with vsync asked and granted,
    /// not disproved since by the presents (SwapWaitWatch). Never offscreen.
    bool swapWaitsForDisplay() const { return m_swapWatch.waits(); }
    /// The display's refresh rate in Hz (60 when the display does not say).
    double refreshRate() const { return m_swapWatch.refreshRate(); }

private:
    GlContext() = default;

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_offscreen = false;
    SwapWaitWatch m_swapWatch{false, 60.0};
    double m_lastPresent = -1.0; // seconds on SDL's performance counter; < 0 before the first
    std::string m_renderer;
    int m_samples = 1;
};

} // namespace rt
