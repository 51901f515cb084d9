/*
 * Converts between broken-down local times and a count of seconds, and turns them into text for a
 * culture. The seconds are local calendar time counted as if it were UTC, so no zone offset enters
 * the arithmetic, and the date formatter has to work in GMT to give the same day back. The culture
 * comes from the locale environment when a clock is constructed and stays until setCulture()
 * replaces it.
 */
#include "platform/system/LocalClock.h"

#include "platform/core/Engine.h"

#include <unicode/datefmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/ucal.h>
#include <unicode/unistr.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace rt {

// Whole days since 1970 plus the time of day: 1970-01-02 01:00:05 gives 86400 + 3600 + 5 = 90005.
// The month must be 1 to 12 for the calendar conversion to be defined.
std::int64_t LocalDateTime::toSeconds() const {
    using namespace std::chrono;
    const sys_days d =
        year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                       std::chrono::day{static_cast<unsigned>(day)}};
    return d.time_since_epoch().count() * 86400LL + hour * 3600LL + minute * 60LL + second;
}

LocalDateTime LocalDateTime::fromSeconds(std::int64_t seconds) {
    using namespace std::chrono;
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // Division rounds toward zero, so times before 1970 need a borrow: -1 becomes day -1 with
    // 86399 seconds left, which is 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    const year_month_day ymd{sys_days{std::chrono::days{days}}};
    LocalDateTime t;
    t.year = static_cast<int>(ymd.year());
    t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest % 3600 / 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

std::string cultureFromEnvironment() {
    for (const char* var : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) {
            continue;
        }
        std::string s(v);
        // Cuts codeset and modifier: "de_DE@euro" ends as "de-DE", and "C.UTF-8" as "C". The first
        // variable with a value decides, so "C" there gives "en-US" even if a later one names a
        // language.
        s = s.substr(0, s.find_first_of(".@"));
        if (s == "C" || s == "POSIX" || s.empty()) {
            return "en-US";
        }
        for (char& c : s) {
            if (c == '_') {
                c = '-';
            }
        }
        return s;
    }
    return "en-US";
}

LocalClock& LocalClock::of(Engine& engine) {
    return engine.require<LocalClock>();
}

LocalClock::LocalClock() : m_culture(cultureFromEnvironment()) {}

std::string LocalClock::formatTime(const LocalDateTime& t) {
    char buf[8];
    // The remainders bound each number to two digits and a possible sign, so the text fits the
    // buffer. They don't wrap the time: hour 24 prints as 24.
    std::snprintf(buf, sizeof buf, "%02d:%02d", t.hour % 100, t.minute % 100);
    return buf;
}

std::string LocalClock::formatShortDate(const LocalDateTime& t, const std::string& culture) {
    UErrorCode tagStatus = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(culture.c_str(), tagStatus);
    if (U_FAILURE(tagStatus)) {
        locale = icu::Locale::getUS();
    }
    std::unique_ptr<icu::DateFormat> f(
        icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale));
    auto* simple = dynamic_cast<icu::SimpleDateFormat*>(f.get());
    if (simple) {
        // The numeric short form with the year in full, as the devices show it.
        icu::UnicodeString pattern;
        simple->toPattern(pattern);
        icu::UnicodeString wide;
        for (int32_t i = 0; i < pattern.length();) {
            // A whole run of y becomes one "yyyy": both "M/d/yy" and "M/d/y" turn into "M/d/yyyy".
            if (pattern[i] == u'y') {
                int32_t j = i;
                while (j < pattern.length() && pattern[j] == u'y') {
                    ++j;
                }
                wide.append(u"yyyy");
                i = j;
            } else {
                wide.append(pattern[i]);
                ++i;
            }
        }
        simple->applyPattern(wide);
        simple->setTimeZone(*icu::TimeZone::getGMT());
    }
    // ICU takes milliseconds since 1970 in UTC. In a zone behind GMT, a time just after midnight
    // would print as the day before.
    const double millis = static_cast<double>(t.toSeconds()) * 1000.0;
    icu::UnicodeString out;
    if (f) {
        f->setTimeZone(*icu::TimeZone::getGMT());
        f->format(millis, out);
    }
    std::string utf8;
    out.toUTF8String(utf8);
    return utf8;
}

} // namespace rt
