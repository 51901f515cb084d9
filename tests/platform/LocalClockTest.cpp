/*
 * Checks the clock and the texts made from its dates. A time fixed through HeadlessClock moves on
 * as the engine runs, so a test can cross midnight without waiting. The formatting tests pass a
 * literal LocalDateTime to static functions and need no engine.
 */
#include "platform/system/LocalClock.h"
#include "backends/headless/HeadlessSystem.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

using namespace rt;

namespace {

TEST(LocalClock, AFixedClockRunsOnWithGameTime) {
    Engine engine;
    HeadlessClock& clock = HeadlessClock::of(engine);
    clock.setFixed(LocalDateTime{2026, 12, 31, 23, 59, 30});
    EXPECT_EQ(LocalClock::formatTime(clock.now()), "23:59");
    // 23:59:30 plus 29.9 s is 23:59:59.9, which still reads as second 59; the next 0.1 s carries
    // through minute, hour, day, month and year at once.
    engine.runSeconds(29.9, 0.1);
    EXPECT_EQ(clock.now().second, 59);
    engine.runSeconds(0.1, 0.1);
    EXPECT_EQ(clock.now(), (LocalDateTime{2027, 1, 1, 0, 0, 0}));
    EXPECT_EQ(&LocalClock::of(engine), static_cast<LocalClock*>(&clock)) << "one clock per engine";
}

TEST(LocalClock, TimeIsTwentyFourHourWithLeadingZeros) {
    EXPECT_EQ(LocalClock::formatTime(LocalDateTime{2024, 1, 2, 9, 5, 0}), "09:05");
    EXPECT_EQ(LocalClock::formatTime(LocalDateTime{2024, 1, 2, 21, 30, 0}), "21:30");
}

TEST(LocalClock, TheShortDateFollowsTheCulturesOrderAndSeparators) {
    const LocalDateTime t{2024, 3, 7, 10, 0, 0};
    struct Case {
        const char* culture;
        const char* date;
    } cases[] = {{"en-US", "3/7/2024"}, {"de-DE", "07.03.2024"}, {"fr-FR", "07/03/2024"},
                 {"es-ES", "7/3/2024"}, {"pl-PL", "7.03.2024"},  {"ru-RU", "07.03.2024"}};
    for (const auto& c : cases) {
        EXPECT_EQ(LocalClock::formatShortDate(t, c.culture), c.date) << c.culture;
    }
}

TEST(LocalClock, CultureComesFromTheLocaleTag) {
    Engine engine;
    LocalClock& clock = LocalClock::of(engine);
    clock.setCulture("it-IT");
    EXPECT_EQ(clock.culture(), "it-IT");
    // 2000 is a leap year only because it divides by 400, so a rule that stops at centuries would
    // break this round trip.
    EXPECT_EQ(LocalDateTime::fromSeconds(LocalDateTime{2000, 2, 29, 12, 0, 1}.toSeconds()),
              (LocalDateTime{2000, 2, 29, 12, 0, 1}));
}

} // namespace
