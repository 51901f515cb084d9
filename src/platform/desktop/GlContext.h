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
    SDL_Window* window() const { return m_window; }

    /// Shows the frame just drawn (waits for vsync in a window).
    void present();

private:
    GlContext() = default;

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_offscreen = false;
    std::string m_renderer;
};

} // namespace rt
