/*
 * Builds a GL context with its renderer and wires them into an engine as services and frame hooks.
 * installDesktop first creates the backend, then replaces or fills in services, and installs
 * FrameHooks last, because the hooks hold the services they run. From then on a drawn frame goes
 * through renderFrame: draw, read the queued captures, present. captureNow draws by itself outside
 * that path. The context must exist before the renderer and outlive it.
 */
#include "backends/desktop/DesktopBackend.h"

#include "backends/desktop/DesktopDevices.h"
#include "backends/desktop/GlRenderer.h"
#include "backends/desktop/PngEncoder.h"
#include "backends/desktop/RenderTarget.h"
#include "backends/desktop/SdlAudioOutput.h"
#include "backends/headless/FrameHooks.h"
#include "backends/headless/HeadlessBackend.h"
#include "backends/headless/HeadlessDevices.h"
#include "backends/headless/HeadlessSystem.h"
#include "platform/content/AssetDatabase.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/PointerInput.h"
#include "platform/input/PointerRouter.h"
#include "platform/render/Texture.h"
#include "platform/system/Screen.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include <SDL2/SDL.h>

namespace rt {

DesktopBackend::DesktopBackend(Engine& engine) : m_engine(engine) {}

// The context comes first because the renderer compiles its shaders in it. On either failure the
// half-built backend is released on return and only the problem text remains.
std::shared_ptr<DesktopBackend> DesktopBackend::create(Engine& engine, const WindowOptions& window,
                                                       std::string& problem) {
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<DesktopBackend> b(new DesktopBackend(engine));
    b->m_context = GlContext::create(window, problem);
    if (!b->m_context) {
        return nullptr;
    }
    b->m_renderer = std::make_unique<GlRenderer>();
    if (!b->m_renderer->valid()) {
        problem = "the GL ES driver (" + b->m_context->rendererName() +
                  ") cannot build the renderer's shaders";
        return nullptr;
    }
    return b;
}

std::shared_ptr<DesktopBackend> installDesktop(Engine& engine, const DesktopOptions& options,
                                               std::string& problem) {
    // Nothing in the engine is touched until this has succeeded, so a caller can still go on with
    // the engine it had.
    std::shared_ptr<DesktopBackend> b = DesktopBackend::create(engine, options.window, problem);
    if (!b) {
        return nullptr;
    }
    b->m_presents = options.renderEveryFrame;
    // The hooks hold the services they run: they go before any service is replaced.
    engine.setService<FrameHooks>(nullptr);
    if (engine.service<PointerInput>() == nullptr || engine.service<PointerRouter>() == nullptr) {
        installPointer(engine);
    }
    if (engine.service<Screen>() == nullptr) {
        engine.setService<Screen>(std::make_shared<ScreenSize>());
    }
    if (engine.service<CameraDevice>() == nullptr) {
        engine.setService<CameraDevice>(std::make_shared<AcceptingCameraDevice>(engine.journal()));
    }
    // Both service pointers share ownership with b, so one object serves as capture and as display
    // and is destroyed once, after its last holder lets go.
    engine.setService<ScreenCapture>(std::shared_ptr<ScreenCapture>(b, b.get()));
    engine.setService<RealtimeDisplay>(std::shared_ptr<RealtimeDisplay>(b, b.get()));
    // An option that is on replaces the service outright. One that is off only fills a gap, so a
    // device the caller installed earlier stays in use.
    if (options.pollInput) {
        engine.setService<InputDevice>(std::make_shared<SdlInput>(engine, b->context()));
        engine.setService<ImageTracker>(std::make_shared<DesktopImageTracker>(engine));
    } else {
        if (engine.service<InputDevice>() == nullptr) {
            engine.setService<InputDevice>(std::make_shared<HeadlessInput>());
        }
        if (engine.service<ImageTracker>() == nullptr) {
            engine.setService<ImageTracker>(std::make_shared<HeadlessImageTracker>(engine));
        }
    }
    if (options.audio) {
        std::string why;
        if (auto audio = SdlAudioOutput::open(why)) {
            engine.setService<AudioOutput>(std::move(audio));
        } else {
            Log::info("no sound: " + why + "; sounds are still timed and recorded");
        }
    }
    // Reached with audio off as well as after a failed open: an output already installed is kept,
    // and the silent one is used only when there is none.
    if (engine.service<AudioOutput>() == nullptr) {
        engine.setService<AudioOutput>(std::make_shared<SilentAudioOutput>());
    }
    if (options.personAtDesk) {
        engine.setService<Permissions>(std::make_shared<DesktopPermissions>(engine));
        engine.setService<UrlOpener>(std::make_shared<DesktopUrlOpener>(engine));
        engine.setService<LocalClock>(std::make_shared<SystemClock>());
    } else {
        if (engine.service<Permissions>() == nullptr) {
            engine.setService<Permissions>(std::make_shared<HeadlessPermissions>(engine));
        }
        if (engine.service<UrlOpener>() == nullptr) {
            engine.setService<UrlOpener>(std::make_shared<HeadlessUrlOpener>(engine));
        }
        if (engine.service<LocalClock>() == nullptr) {
            engine.setService<LocalClock>(std::make_shared<HeadlessClock>(engine));
        }
    }
    // The hook captures a plain pointer and so does not keep the backend alive; the backend must
    // exist for as long as the hook can run.
    DesktopBackend* self = b.get();
    FrameHooks::install(engine, options.renderEveryFrame
                                    ? std::function<void()>([self] { self->renderFrame(); })
                                    : std::function<void()>());
    return b;
}

DesktopBackend::~DesktopBackend() {
    // Reverse member order would give the same result, since m_renderer is declared after
    // m_context; the explicit reset keeps it true if the members are ever reordered.
    m_renderer.reset(); // GL objects go before their context
}

PointerRouter& DesktopBackend::pointer() {
    return PointerRouter::of(m_engine);
}

void DesktopBackend::drawScreen() {
    // Components that fit the display read the drawable size, which follows resizes.
    Screen::of(m_engine).setSize(m_context->width(), m_context->height());
    m_renderer->renderScreen(m_engine, m_context->width(), m_context->height());
}

// The captures are read after drawing and before present, because a swap may leave the back
// buffer's content undefined. A failed write is logged and the remaining files are still written;
// the list is then cleared, so a failed capture is not tried again.
void DesktopBackend::renderFrame() {
    drawScreen();
    for (const auto& file : m_captures) {
        std::string problem;
        auto picture = RenderTarget::readBound(m_context->width(), m_context->height());
        if (!PngEncoder::write(*picture, file, problem)) {
            Log::error("the screen capture failed: " + problem);
        }
    }
    m_captures.clear();
    m_context->present();
}

// Draws a fresh picture without presenting it and leaves the queued captures alone. A failure goes
// to the caller through problem instead of the log.
bool DesktopBackend::captureNow(const std::filesystem::path& file, std::string& problem) {
    drawScreen();
    auto picture = RenderTarget::readBound(m_context->width(), m_context->height());
    return PngEncoder::write(*picture, file, problem);
}

// Only queues the path; the file is written the next time renderFrame runs.
void DesktopBackend::captureAtEndOfFrame(const std::filesystem::path& file) {
    m_captures.push_back(file);
}

bool DesktopBackend::presentWaitsForDisplay() const {
    return m_presents && m_context->swapWaitsForDisplay();
}

// Returns true only when an event is waiting. A timeout, a wait of zero or less and the offscreen
// sleep all return false.
bool DesktopBackend::waitForEvent(double seconds) {
    if (seconds <= 0.0) {
        return false;
    }
    if (m_context->offscreen()) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        return false;
    }
    // Whole milliseconds, rounded up, so that the wait never ends before the time asked.
    const int ms = std::max(1, int(std::ceil(seconds * 1000.0)));
    // For example, 0.0042 s is 4.2 ms and waits 5 ms. The null event pointer leaves the event in
    // SDL's queue for SdlInput::poll to read.
    return SDL_WaitEventTimeout(nullptr, ms) == 1;
}

} // namespace rt
