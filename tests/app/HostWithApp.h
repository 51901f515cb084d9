#pragma once
// A session host over an App of its own, for tests that drive one world through a host.

#include "app/App.h"
#include "app/EngineHost.h"

#include <utility>

namespace app {

/// Holds the App, so that it is made before the host and goes after it.
struct AppHolder {
    AppHolder(const HostOptions& options, const ServicesOptions& services)
        : heldApp(options, services) {}
    App heldApp;
};

/// `Host` (EngineHost or a test's own kind) driving an App made with the same options.
/// The services are headless unless asked otherwise (Pictures for screenshots).
template <class Host = EngineHost> class HostWithApp : private AppHolder, public Host {
public:
    explicit HostWithApp(HostOptions options, const ServicesOptions& services = {})
        : AppHolder(options, services), Host(AppHolder::heldApp, std::move(options)) {}
};

/// Pictures: the headless services with an offscreen renderer for screenshots.
inline ServicesOptions withPictures() {
    ServicesOptions s;
    s.mode = ServicesMode::Pictures;
    return s;
}

} // namespace app
