#include "app/Services.h"

#include "backends/desktop/AnalyticsDesktopSink.h"
#include "backends/desktop/DesktopBackend.h"
#include "backends/desktop/DesktopDevices.h"
#include "backends/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"

#include <memory>
#include <ostream>
#include <string>

namespace app {

Services Services::install(rt::Engine& engine, const ServicesOptions& options,
                           std::ostream& notes) {
    Services s;
    s.m_mode = options.mode;
    // Every service starts headless; the desktop replaces the ones it provides, and its
    // install hooks the frame in again over the services it leaves in place.
    rt::installHeadless(engine);
    if (options.mode == ServicesMode::Headless) {
        return s;
    }
    const bool window = options.mode == ServicesMode::Window;
    rt::DesktopOptions d;
    d.window = options.window;
    d.window.offscreen = !window || options.window.offscreen;
    d.renderEveryFrame = window;
    d.audio = window && !d.window.offscreen;
    // A script's offscreen screen is only for its screenshots: its commands are its only
    // input, and the tracker hears only its found and lost.
    d.pollInput = window;
    // A person at the desktop: permissions are granted at once, and links go to the
    // desktop's browser. Scripts keep the recording ones and answer by themselves.
    d.personAtDesk = window;
    if (window) {
        // Usage events of a person's run go to the desktop's sink.
        engine.setService<rt::AnalyticsSink>(
            std::make_shared<rt::AnalyticsDesktopSink>(engine.journal()));
    }
    std::string problem;
    auto backend = rt::installDesktop(engine, d, problem);
    if (!backend) {
        notes << "catalogue: no usable OpenGL ES 3 context (" << problem
              << "); running headless, without pictures\n";
        if (window) {
            engine.setService<rt::Permissions>(std::make_shared<rt::DesktopPermissions>(engine));
            engine.setService<rt::UrlOpener>(std::make_shared<rt::DesktopUrlOpener>(engine));
            engine.setService<rt::LocalClock>(std::make_shared<rt::SystemClock>());
        }
        return s;
    }
    if (window && d.window.offscreen) {
        notes << "catalogue: no display; rendering offscreen (Ctrl-C stops)\n";
    }
    s.m_desktop = backend.get();
    return s;
}

} // namespace app
