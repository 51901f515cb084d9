#pragma once
/// The desktop backend's devices and system services: the window's pointer and keys read
/// from SDL2, the simulated page tracker, permissions granted at once, links handed to
/// xdg-open, and the system clock.

#include "platform/input/InputDevice.h"
#include "platform/system/LocalClock.h"
#include "platform/system/Permissions.h"
#include "platform/system/UrlOpener.h"
#include "platform/tracking/ImageTracker.h"
#include "platform/tracking/SimulatedTracker.h"

namespace rt {

class Engine;
class GlContext;

/// SDL2's events of the window: mouse (the left button) and the first finger drive the
/// engine's PointerRouter, Escape is the key "escape", closing the window quits; the
/// screen takes the drawable's size first, so that a resize is seen from the frame it
/// arrives in.
class SdlInput : public InputDevice {
public:
    SdlInput(Engine& engine, GlContext& context) : m_engine(engine), m_context(context) {}
    void poll() override;
    bool hadEvents() const override { return m_hadEvents; }

private:
    Engine& m_engine;
    GlContext& m_context;
    bool m_hadEvents = false;
};

/// The pages lying on the virtual table, recognised while the AR camera sees their
/// centres (SimulatedTracker), at the screen's aspect.
class DesktopImageTracker : public ImageTracker {
public:
    explicit DesktopImageTracker(Engine& engine) : ImageTracker(engine), m_simulated(engine) {}
    void recognise() override;

private:
    SimulatedTracker m_simulated;
};

/// A person at the desk has nobody to ask: every permission is granted at once.
class DesktopPermissions : public Permissions {
public:
    using Permissions::Permissions;

protected:
    void showDialog(const std::string& name) override;
};

/// Hands the address to the desktop's opener (xdg-open) as one argument, started without
/// a shell.
class DesktopUrlOpener : public UrlOpener {
public:
    using UrlOpener::UrlOpener;

protected:
    bool hand(const std::string& url) override;
};

/// The system clock in the local time zone.
class SystemClock : public LocalClock {
public:
    LocalDateTime now() const override;
};

} // namespace rt
