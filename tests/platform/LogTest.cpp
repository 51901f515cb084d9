#include "platform/core/Log.h"

#include <gtest/gtest.h>

using namespace rt;

TEST(Log, CaptureSeesEveryLevelInOrder) {
    ScopedLogCapture capture;
    Log::info("one");
    Log::warning("two");
    Log::error("three");
    Log::exception("four");
    ASSERT_EQ(capture.records().size(), 4u);
    EXPECT_EQ(capture.records()[0].level, LogLevel::Info);
    EXPECT_EQ(capture.records()[3].level, LogLevel::Exception);
    EXPECT_EQ(capture.count(LogLevel::Error, "thr"), 1u);
    EXPECT_EQ(capture.count(LogLevel::Info, "three"), 0u);
}

TEST(Log, ACaptureEndsWithItsScope) {
    auto* outer = new ScopedLogCapture;
    { ScopedLogCapture inner; }
    Log::info("after inner");
    EXPECT_TRUE(outer->contains("after inner"));
    delete outer;
}
