#pragma once
/// The headless backend's system services: permissions answered by the session commands
/// grant and deny, links recorded but not opened, a clock that can be fixed, and the
/// screen size (shared with the desktop backend, which keeps it to the drawable).

#include "platform/system/LocalClock.h"
#include "platform/system/Permissions.h"
#include "platform/system/Screen.h"
#include "platform/system/UrlOpener.h"

#include <cstdint>

namespace rt {

class Engine;

/// Requests stay pending until answer() (the session commands grant and deny).
class HeadlessPermissions : public Permissions {
public:
    /// The engine's permissions when they are the headless ones; MissingService otherwise.
    static HeadlessPermissions& of(Engine& engine);
    using Permissions::Permissions;

protected:
    void showDialog(const std::string& name) override;
};

/// Records the address (as every opener does) and opens nothing.
class HeadlessUrlOpener : public UrlOpener {
public:
    using UrlOpener::UrlOpener;

protected:
    bool hand(const std::string& url) override;
};

/// The system clock until fixed: from a fixed date and time it runs on with game time,
/// so that the time shown follows a script's or test's timeline.
class HeadlessClock : public LocalClock {
public:
    /// The engine's clock when it is the headless one; MissingService otherwise.
    static HeadlessClock& of(Engine& engine);
    explicit HeadlessClock(Engine& engine) : m_engine(engine) {}

    LocalDateTime now() const override;
    /// Fixes the clock: `at` is the local time now, and it advances with game time.
    void setFixed(const LocalDateTime& at);
    /// Back to the system clock.
    void setReal();
    bool isFixed() const { return m_fixed; }

private:
    Engine& m_engine;
    bool m_fixed = false;
    std::int64_t m_fixedSeconds = 0;
    double m_fixedAtGameTime = 0.0;
};

/// The system's local date and time now.
LocalDateTime systemLocalTime();

/// The screen size as set: the same on both backends (the desktop sets the drawable's).
class ScreenSize : public Screen {
public:
    ScreenSize() = default;
    ScreenSize(int width, int height) : m_width(width), m_height(height) {}
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    void setSize(int width, int height) override {
        m_width = width;
        m_height = height;
    }

private:
    int m_width = kDefaultWidth;
    int m_height = kDefaultHeight;
};

} // namespace rt
