#pragma once
/// The device's local date and time and its current culture, as screens that show the
/// time read them: the system clock in the local time zone and the culture from the locale
/// environment, unless tests and scripts fix the headless clock at a date and time from
/// which it runs on with game time, so that timelines are reproducible.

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

/// The engine's clock and culture service. The desktop's is the system clock; the headless
/// one can also be fixed (tests and the session command `clock`), see HeadlessClock.
class LocalClock {
public:
    static constexpr const char* kServiceName = "LocalClock";

    /// The engine's installed clock; MissingService when there is none.
    static LocalClock& of(Engine& engine);

    virtual ~LocalClock() = default;

    /// The current local date and time.
    virtual LocalDateTime now() const = 0;

    /// The current culture as a BCP 47 tag ("es-ES"); from the locale environment unless set.
    const std::string& culture() const { return m_culture; }
    void setCulture(std::string tag) { m_culture = std::move(tag); }

    /// "HH:mm", 24-hour, two digits each.
    static std::string formatTime(const LocalDateTime& t);
    /// The culture's numeric short date ("d"): the culture's order and separators, with
    /// a four-digit year.
    static std::string formatShortDate(const LocalDateTime& t, const std::string& culture);

protected:
    LocalClock();

private:
    std::string m_culture;
};

/// The culture tag from LC_ALL, LC_TIME, LANG ("fr_FR.UTF-8" gives "fr-FR"); "en-US"
/// when none is set or it is "C"/"POSIX".
std::string cultureFromEnvironment();

} // namespace rt
