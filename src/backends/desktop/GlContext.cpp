/*
 * Opens the SDL window with its OpenGL ES 3.0 context and shows finished frames in it. create()
 * works in a fixed order: driver hint, video subsystem, GL attributes, window, context, and then
 * it reads back what the driver granted. Multisampling is only a wish: where it fails, or where
 * the driver turns out to be a software rasteriser, the window is opened again without it. In a
 * real window the swap interval is read back too and handed to a SwapWaitWatch, which present()
 * feeds with the time between frames.
 */
#include "backends/desktop/GlContext.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace rt {

namespace {
// Set at the end of a successful create() and cleared by the destructor. Only an assert reads it,
// so a build with NDEBUG does not check it.
bool g_alive = false;
}

// A variable that is set but empty counts as unset, and one usable variable of the two is enough
// for a display.
bool GlContext::noDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x == nullptr || *x == '\0') && (wayland == nullptr || *wayland == '\0');
}

std::unique_ptr<GlContext> GlContext::create(const WindowOptions& options, std::string& problem) {
    assert(!g_alive && "one GlContext at a time: SDL's video subsystem is shared");
    if (options.offscreen) {
        // Must be chosen before the video subsystem starts; the EGL of the offscreen driver
        // is what lets Mesa render without any display.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        problem = std::string("SDL2 video (") + (options.offscreen ? "offscreen" : "window") +
                  ") cannot start: " + SDL_GetError() +
                  "; install libsdl2-2.0-0 and Mesa (libegl-mesa0, libgl1-mesa-dri)";
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        return nullptr;
    }
    // SDL reads these attributes when it makes the window and the context, so they must be set
    // before open() runs.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    auto multisample = [](int samples) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
    };
    // Offscreen, EGL may grant a multisampled surface that its reads never resolve: the
    // renderer multisamples a picture of its own there instead.
    const int samples = options.offscreen ? 1 : options.samples;
    multisample(samples);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (!options.offscreen) {
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) {
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        }
    }
    std::unique_ptr<GlContext> c(new GlContext());
    c->m_offscreen = options.offscreen;
    // Uses whatever attributes are set at the time of the call, which is why it can be run again
    // after multisample(1). On failure the window or the context stays null for the checks below.
    auto open = [&]() {
        c->m_window =
            SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
        if (c->m_window != nullptr) {
            c->m_context = SDL_GL_CreateContext(c->m_window);
        }
    };
    open();
    if (samples > 1 && (c->m_window == nullptr || c->m_context == nullptr)) {
        // No multisampled framebuffer here: the same window without.
        if (c->m_window != nullptr) {
            SDL_DestroyWindow(c->m_window);
            c->m_window = nullptr;
        }
        multisample(1);
        open();
    }
    if (c->m_context != nullptr && samples > 1) {
        // A software rasteriser pays for every sample of every pixel, the interface's too:
        // there the renderer smooths the edges of its meshes instead.
        SDL_GL_MakeCurrent(c->m_window, c->m_context);
        const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        const std::string driver = name ? name : "";
        if (driver.find("llvmpipe") != std::string::npos ||
            driver.find("softpipe") != std::string::npos) {
            // The sample count belongs to the window's pixel format, so the window is made anew
            // and not only its context.
            SDL_GL_DeleteContext(c->m_context);
            c->m_context = nullptr;
            SDL_DestroyWindow(c->m_window);
            c->m_window = nullptr;
            multisample(1);
            open();
        }
    }
    if (c->m_window == nullptr) {
        problem = std::string("cannot open a window: ") + SDL_GetError() +
                  "; run with --headless on a machine without a display";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        return nullptr;
    }
    if (c->m_context == nullptr) {
        problem = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError() +
                  "; install libegl-mesa0, libgl1-mesa-dri and libgles2-mesa";
        SDL_DestroyWindow(c->m_window);
        c->m_window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        return nullptr;
    }
    SDL_GL_MakeCurrent(c->m_window, c->m_context);
    if (!options.offscreen) {
        const bool granted = SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) == 0;
        double refresh = 0.0;
        SDL_DisplayMode mode{};
        const int display = SDL_GetWindowDisplayIndex(c->m_window);
        if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) {
            refresh = mode.refresh_rate;
        }
        // The interval is read back because a call that succeeds may still leave it at 0. A
        // refresh of 0.0 makes the watch assume 60 Hz.
        c->m_swapWatch =
            SwapWaitWatch(options.vsync && granted && SDL_GL_GetSwapInterval() != 0, refresh);
    }
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    c->m_renderer = renderer ? renderer : "unknown";
    GLint granted = 0;
    // GL reports 0 samples for a framebuffer without multisampling; samples() promises 1 in that
    // case.
    glGetIntegerv(GL_SAMPLES, &granted);
    c->m_samples = std::max(1, int(granted));
    g_alive = true;
    return c;
}

GlContext::~GlContext() {
    // The context goes before the window it draws into, and the video subsystem after both.
    if (m_context != nullptr) {
        SDL_GL_DeleteContext(m_context);
    }
    if (m_window != nullptr) {
        SDL_DestroyWindow(m_window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    g_alive = false;
}

int GlContext::width() const {
    int w = 0;
    int h = 0;
    // Asks for pixels, not window units: on a high-DPI display a window 1280 wide may have 2560
    // pixels across.
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return w;
}

int GlContext::height() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return h;
}

void GlContext::present() {
    SDL_GL_SwapWindow(m_window);
    const double now = double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
    // The first present has none before it to measure from. Later ones are timed from return to
    // return of the swap, so a wait inside it counts: at 60 Hz, less than 8.3 ms is a fast
    // present.
    if (m_lastPresent >= 0.0) {
        m_swapWatch.notePresent(now - m_lastPresent);
    }
    m_lastPresent = now;
}

} // namespace rt
