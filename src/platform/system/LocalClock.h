#pragma once
/// The device's local date and time and its current culture, as screens that show the
/// time read them. Real by default (the system clock in the local time zone, the culture
/// from the locale environment); tests and scripts fix it at a date and time from which
/// it runs on with game time, so that timelines are reproducible.

#include <cstdint>
#include <string>

namespace rt {

class Engine;

/// A local date and time, broken down.
struct LocalDateTime {
    int year = 1970;
    int month = 1; // 1-12
    int day = 1;   // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;

    /// Seconds since 1970-01-01 00:00:00 of the same (local) calendar.
    std::int64_t toSeconds() const;
    static LocalDateTime fromSeconds(std::int64_t seconds);
    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

class LocalClock {
public:
    /// The engine's clock, made and installed as its service on first use.
    static LocalClock& of(Engine& engine);

    explicit LocalClock(Engine& engine);

    /// The current local date and time.
    LocalDateTime now() const;
    /// Fixes the clock: `at` is the local time now, and it advances with game time.
    void setFixed(const LocalDateTime& at);
    /// Back to the system clock.
    void setReal();
    bool isFixed() const { return m_fixed; }

    /// The current culture as a BCP 47 tag ("es-ES"); from the locale environment unless set.
    const std::string& culture() const { return m_culture; }
    void setCulture(std::string tag) { m_culture = std::move(tag); }

    /// "HH:mm", 24-hour, two digits each.
    static std::string formatTime(const LocalDateTime& t);
    /// The culture's numeric short date ("d"): the culture's order and separators, with
    /// a four-digit year.
    static std::string formatShortDate(const LocalDateTime& t, const std::string& culture);

private:
    Engine& m_engine;
    bool m_fixed = false;
    std::int64_t m_fixedSeconds = 0;
    double m_fixedAtGameTime = 0.0;
    std::string m_culture;
};

/// The culture tag from LC_ALL, LC_TIME, LANG ("fr_FR.UTF-8" gives "fr-FR"); "en-US"
/// when none is set or it is "C"/"POSIX".
std::string cultureFromEnvironment();

} // namespace rt
