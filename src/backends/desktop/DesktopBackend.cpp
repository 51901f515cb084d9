#include "backends/desktop/DesktopBackend.h"

#include "backends/desktop/GlRenderer.h"
#include "backends/desktop/PngEncoder.h"
#include "backends/desktop/RenderTarget.h"
#include "backends/desktop/SdlAudioOutput.h"
#include "platform/content/AssetDatabase.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/PointerInput.h"
#include "platform/input/PointerRouter.h"
#include "platform/render/Texture.h"
#include "platform/system/Screen.h"
#include "platform/tracking/SimulatedTracker.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include <SDL2/SDL.h>

namespace rt {

DesktopBackend::DesktopBackend(Engine& engine) : m_engine(engine) {}

std::shared_ptr<DesktopBackend>
DesktopBackend::create(Engine& engine, const DesktopOptions& options, std::string& problem) {
    std::shared_ptr<DesktopBackend> b(new DesktopBackend(engine));
    b->m_context = GlContext::create(options.window, problem);
    if (!b->m_context) {
        return nullptr;
    }
    b->m_renderer = std::make_unique<GlRenderer>();
    if (!b->m_renderer->valid()) {
        problem = "the GL ES driver (" + b->m_context->rendererName() +
                  ") cannot build the renderer's shaders";
        return nullptr;
    }
    b->m_pointer = &PointerRouter::of(engine);
    b->m_tracker = std::make_unique<SimulatedTracker>(engine);
    if (options.audio) {
        std::string why;
        b->m_audio = SdlAudioOutput::open(why);
        if (b->m_audio) {
            engine.setService<AudioOutput>(b->m_audio);
        } else {
            Log::info("no sound: " + why + "; sounds are still timed and recorded");
        }
    }
    // The router's and the pointer's own delivery hooks were added with the router, before
    // this one: what this backend queues in a frame's input step is delivered in the next
    // one, as scripts' presses are.
    DesktopBackend* self = b.get();
    if (options.pollInput) {
        b->m_inputHook = engine.addHook(Engine::Hook::Input, [self] { self->pumpEvents(); });
    }
    if (options.renderEveryFrame) {
        b->m_renderHook = engine.addHook(Engine::Hook::Render, [self] { self->renderFrame(); });
    }
    b->m_wakeSource =
        engine.addWakeSource([self] { return self->m_hadEvents ? wake::kNow : wake::kNever; });
    engine.setService<ScreenCapture>(std::shared_ptr<ScreenCapture>(b, b.get()));
    engine.setService<RealtimeDisplay>(std::shared_ptr<RealtimeDisplay>(b, b.get()));
    return b;
}

DesktopBackend::~DesktopBackend() {
    if (m_inputHook) {
        m_engine.removeHook(m_inputHook);
    }
    if (m_renderHook) {
        m_engine.removeHook(m_renderHook);
    }
    if (m_wakeSource) {
        m_engine.removeWakeSource(m_wakeSource);
    }
    if (m_audio && m_engine.service<AudioOutput>() == m_audio.get()) {
        m_engine.setService<AudioOutput>(nullptr);
    }
    m_renderer.reset(); // GL objects go before their context
}

void DesktopBackend::pumpEvents() {
    int w = m_context->width();
    int h = m_context->height();
    // The layout of this frame's late step and what fits the display see the drawable's
    // size from the frame a resize arrives in, not only from its render.
    Screen::of(m_engine).setSize(w, h);
    SDL_Event e;
    m_hadEvents = false;
    while (SDL_PollEvent(&e)) {
        m_hadEvents = true;
        switch (e.type) {
        case SDL_QUIT:
            m_engine.quit();
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_ESCAPE && e.key.repeat == 0) {
                m_engine.input().queueKeyDown("escape");
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                m_pointer->press(float(e.button.x), float(e.button.y), w, h);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                m_pointer->release(float(e.button.x), float(e.button.y), w, h);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                m_pointer->move(float(e.motion.x), float(e.motion.y), w, h);
            }
            break;
        // Touch coordinates are fractions of the window; the first finger is the pointer.
        case SDL_FINGERDOWN:
            m_pointer->press(e.tfinger.x * float(w), e.tfinger.y * float(h), w, h);
            break;
        case SDL_FINGERMOTION:
            m_pointer->move(e.tfinger.x * float(w), e.tfinger.y * float(h), w, h);
            break;
        case SDL_FINGERUP:
            m_pointer->release(e.tfinger.x * float(w), e.tfinger.y * float(h), w, h);
            break;
        default:
            break;
        }
    }
    // What the AR camera sees of the pages is this frame's tracking input.
    m_tracker->step(float(w) / float(std::max(h, 1)));
}

void DesktopBackend::drawScreen() {
    // Components that fit the display read the drawable size, which follows resizes.
    Screen::of(m_engine).setSize(m_context->width(), m_context->height());
    m_renderer->renderScreen(m_engine, m_context->width(), m_context->height());
}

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

bool DesktopBackend::captureNow(const std::filesystem::path& file, std::string& problem) {
    drawScreen();
    auto picture = RenderTarget::readBound(m_context->width(), m_context->height());
    return PngEncoder::write(*picture, file, problem);
}

void DesktopBackend::captureAtEndOfFrame(const std::filesystem::path& file) {
    m_captures.push_back(file);
}

bool DesktopBackend::presentWaitsForDisplay() const {
    return m_renderHook != 0 && m_context->swapWaitsForDisplay();
}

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
    return SDL_WaitEventTimeout(nullptr, ms) == 1;
}

} // namespace rt
