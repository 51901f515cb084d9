#include "app/DesktopSession.h"

#include "app/SessionScript.h"

#include "backends/desktop/AnalyticsDesktopSink.h"
#include "platform/core/Engine.h"
#include "platform/system/Permissions.h"
#include "platform/system/UrlOpener.h"

#include <iostream>

namespace app {

std::shared_ptr<rt::DesktopBackend>
DesktopSession::start(rt::Engine& engine, const AppOptions& options, bool forScript) {
    rt::DesktopOptions d;
    d.window.width = options.width;
    d.window.height = options.height;
    d.window.fullscreen = options.fullscreen;
    d.window.offscreen = forScript || options.headless || rt::GlContext::noDisplay();
    d.renderEveryFrame = !forScript;
    d.audio = !forScript && !d.window.offscreen;
    // A script's offscreen screen is only for its screenshots: its commands are its only
    // input, and the tracker hears only its found and lost.
    d.pollInput = !forScript;
    std::string problem;
    auto backend = rt::DesktopBackend::create(engine, d, problem);
    if (!backend) {
        std::cerr << "catalogue: no usable OpenGL ES 3 context (" << problem
                  << "); running headless, without pictures\n";
    } else if (!forScript && d.window.offscreen) {
        std::cerr << "catalogue: no display; rendering offscreen (Ctrl-C stops)\n";
    }
    if (!forScript) {
        // A person at the desktop: permissions are granted at once, links go to the
        // desktop's browser, usage events to the desktop's analytics sink. Scripts keep the
        // recording backends and answer by themselves.
        rt::Permissions::of(engine).setBackend(rt::Permissions::Backend::GrantAll);
        rt::UrlOpener::of(engine).setBackend(rt::UrlOpener::Backend::Desktop);
        engine.setService<rt::AnalyticsSink>(
            std::make_shared<rt::AnalyticsDesktopSink>(engine.journal()));
    }
    return backend;
}

bool DesktopSession::wantsScreenshots(const SessionScript& script) {
    for (const auto& c : script.commands()) {
        if (c.kind() == CommandKind::Screenshot) {
            return true;
        }
    }
    return false;
}

} // namespace app
