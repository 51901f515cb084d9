#pragma once
/// The choice and start of the desktop backend for a run of the catalogue.

#include "app/AppOptions.h"

#include "backends/desktop/DesktopBackend.h"

#include <memory>

namespace app {

class SessionScript;

class DesktopSession {
public:
    /// Starts the window (or the offscreen driver with --headless, for a script, or when
    /// no display is there). Without a usable GL context prints one line saying so and
    /// gives nullptr: the run goes on headless.
    static std::shared_ptr<rt::DesktopBackend> start(rt::Engine& engine, const AppOptions& options,
                                                     bool forScript);
    /// True when the script takes screenshots, which need the renderer.
    static bool wantsScreenshots(const SessionScript& script);
};

} // namespace app
