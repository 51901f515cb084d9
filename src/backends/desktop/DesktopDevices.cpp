#include "backends/desktop/DesktopDevices.h"

#include "backends/desktop/GlContext.h"
#include "backends/headless/HeadlessSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/PointerRouter.h"
#include "platform/system/Screen.h"

#include <algorithm>

#include <SDL2/SDL.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace rt {

void SdlInput::poll() {
    const int w = m_context.width();
    const int h = m_context.height();
    // The layout of this frame's late step and what fits the display see the drawable's
    // size from the frame a resize arrives in, not only from its render.
    Screen::of(m_engine).setSize(w, h);
    PointerRouter& pointer = PointerRouter::of(m_engine);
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
                pointer.press(float(e.button.x), float(e.button.y), w, h);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                pointer.release(float(e.button.x), float(e.button.y), w, h);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                pointer.move(float(e.motion.x), float(e.motion.y), w, h);
            }
            break;
        // Touch coordinates are fractions of the window; the first finger is the pointer.
        case SDL_FINGERDOWN:
            pointer.press(e.tfinger.x * float(w), e.tfinger.y * float(h), w, h);
            break;
        case SDL_FINGERMOTION:
            pointer.move(e.tfinger.x * float(w), e.tfinger.y * float(h), w, h);
            break;
        case SDL_FINGERUP:
            pointer.release(e.tfinger.x * float(w), e.tfinger.y * float(h), w, h);
            break;
        default:
            break;
        }
    }
}

void DesktopImageTracker::recognise() {
    // What the AR camera sees of the pages is this frame's tracking input.
    const Screen& screen = Screen::of(engine());
    m_simulated.step(float(screen.width()) / float(std::max(screen.height(), 1)));
}

void DesktopPermissions::showDialog(const std::string& name) {
    answer(name, true);
}

bool DesktopUrlOpener::hand(const std::string& url) {
    // One argument, no shell: the address cannot turn into a command.
    std::string address(url);
    char program[] = "xdg-open";
    char* argv[] = {program, address.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        Log::warning("Cannot start xdg-open to open \"" + address + "\"");
        return false;
    }
    // The opener hands the address to the browser and exits; don't leave a zombie.
    int status = 0;
    waitpid(pid, &status, 0);
    return true;
}

LocalDateTime SystemClock::now() const {
    return systemLocalTime();
}

} // namespace rt
