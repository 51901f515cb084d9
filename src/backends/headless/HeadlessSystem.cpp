/*
 * Stands in for the system services when there is no device: permission requests wait, links are
 * accepted without opening, and the clock can be pinned. The static of() functions fetch a service
 * from the engine and insist on the headless class, so that a script can reach its extra controls.
 * The clock keeps a start in seconds and the game time of that moment, and works out the present
 * from both.
 */
#include "backends/headless/HeadlessSystem.h"

#include "platform/core/Engine.h"

#include <cmath>
#include <ctime>

namespace rt {

namespace {

// The cast is by dynamic type, so an engine running another implementation of Interface ends in
// MissingService, whose message carries `what`.
template <class Headless, class Interface> Headless& headlessOf(Engine& engine, const char* what) {
    if (auto* h = dynamic_cast<Headless*>(&engine.require<Interface>())) {
        return *h;
    }
    throw MissingService(std::string("the engine's ") + Interface::kServiceName +
                         " service is not the headless one, which " + what);
}

} // namespace

HeadlessPermissions& HeadlessPermissions::of(Engine& engine) {
    return headlessOf<HeadlessPermissions, Permissions>(engine, "takes the scripts' answers");
}

void HeadlessPermissions::showDialog(const std::string&) {
    // Pending until the script (or test) answers.
}

bool HeadlessUrlOpener::hand(const std::string&) {
    return true;
}

HeadlessClock& HeadlessClock::of(Engine& engine) {
    return headlessOf<HeadlessClock, LocalClock>(engine, "can be fixed");
}

void HeadlessClock::setFixed(const LocalDateTime& at) {
    m_fixed = true;
    m_fixedSeconds = at.toSeconds();
    m_fixedAtGameTime = m_engine.time();
}

void HeadlessClock::setReal() {
    m_fixed = false;
}

LocalDateTime HeadlessClock::now() const {
    if (!m_fixed) {
        return systemLocalTime();
    }
    // Tolerance: three frames of 0.1 s make 0.3 s, not 0.29999.
    const double elapsed = m_engine.time() - m_fixedAtGameTime + 1e-9;
    // Only whole seconds are added: fixed at game time 10.0 and read at 12.7, the clock is 2
    // seconds on.
    return LocalDateTime::fromSeconds(m_fixedSeconds +
                                      static_cast<std::int64_t>(std::floor(elapsed)));
}

LocalDateTime systemLocalTime() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
    return LocalDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                         tm.tm_hour,        tm.tm_min,     tm.tm_sec};
}

} // namespace rt
