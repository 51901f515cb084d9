/*
 * Feeds SwapWaitWatch made-up periods between presents and checks whether it still holds that
 * presenting waits for the display. Each table row builds its own watch from the granted flag and
 * the refresh rate, plays its periods in order and reads the verdict once at the end. A second
 * test keeps one watch going after it has given up and shows that the verdict does not come back.
 */
#include "backends/desktop/GlContext.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Case {
    const char* name;
    bool granted;
    double refresh;
    std::vector<double> periods; // seconds between presents
    bool waits;
};

TEST(SwapWaitWatch, BelievesVsyncUntilARunOfQuickPresentsDisprovesIt) {
    const int n = rt::SwapWaitWatch::kFastPresentsToGiveUp;
    const std::vector<double> quick(n, 0.002);
    std::vector<double> quickButOne(n - 1, 0.002);
    // Two runs of n - 1 split by one refresh: with n = 10 that is 18 quick periods in all but
    // never 10 in a row, so counting a total instead of a run would fail here.
    std::vector<double> interrupted(quickButOne);
    interrupted.push_back(1.0 / 60.0); // one true refresh starts the count again
    interrupted.insert(interrupted.end(), quickButOne.begin(), quickButOne.end());
    const std::vector<Case> cases = {
        {"steady refresh", true, 60.0, std::vector<double>(200, 1.0 / 60.0), true},
        {"slow frames", true, 60.0, std::vector<double>(200, 0.1), true},
        {"queue filling at the start", true, 60.0, quickButOne, true},
        {"presents at once", true, 60.0, quick, false},
        {"a refresh in between", true, 60.0, interrupted, true},
        {"vsync not granted", false, 60.0, std::vector<double>(200, 1.0 / 60.0), false},
        // At 144 Hz a period of 1/144 s is a true refresh, 2 ms is not.
        {"fast display, true refresh", true, 144.0, std::vector<double>(200, 1.0 / 144.0), true},
        {"fast display, no wait", true, 144.0, std::vector<double>(n, 0.002), false},
        // A display that does not say its rate counts as 60 Hz.
        {"unknown rate", true, 0.0, std::vector<double>(n, 1.0 / 200.0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::SwapWaitWatch watch(c.granted, c.refresh);
        for (double p : c.periods) {
            watch.notePresent(p);
        }
        EXPECT_EQ(watch.waits(), c.waits);
    }
}

TEST(SwapWaitWatch, OnceDisprovedVsyncStaysDisproved) {
    rt::SwapWaitWatch watch(true, 60.0);
    for (int i = 0; i < rt::SwapWaitWatch::kFastPresentsToGiveUp; ++i) {
        watch.notePresent(0.001);
    }
    ASSERT_FALSE(watch.waits());
    // True refreshes reset an unfinished run, but must not undo a finished one.
    for (int i = 0; i < 100; ++i) {
        watch.notePresent(1.0 / 60.0);
    }
    EXPECT_FALSE(watch.waits());
}

} // namespace
