/*
 * Checks log capture and message formatting by logging while a ScopedLogCapture is alive and then
 * reading its records. Captures follow scope: an inner one can come and go while an outer one goes
 * on recording. A call with arguments fills in the braces of its text, and one without keeps them.
 */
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
    // count matches on level and on part of the text: "thr" finds "three" among the errors, while
    // the same word counted as Info gives 0.
    EXPECT_EQ(capture.count(LogLevel::Error, "thr"), 1u);
    EXPECT_EQ(capture.count(LogLevel::Info, "three"), 0u);
}

TEST(Log, ACaptureEndsWithItsScope) {
    // Allocated by hand so that it spans the inner capture's whole life and ends at a chosen
    // point.
    auto* outer = new ScopedLogCapture;
    { ScopedLogCapture inner; }
    Log::info("after inner");
    EXPECT_TRUE(outer->contains("after inner"));
    delete outer;
}

TEST(Log, AFormatAndItsArgumentsMakeOneLineAndAFinishedMessageIsTakenAsItIs) {
    ScopedLogCapture capture;
    const std::string name = "cube.gltf";
    Log::error("the mesh {} cannot be read: {} of {} bytes", name, std::string_view("short"), 12);
    Log::warning("{}'s level is {:.2f}", "door", 0.3);
    // Braces in a message without arguments are text, not a format.
    Log::info("{\"target\": PATH}");
    Log::write(LogLevel::Exception, "in {}: {}", "onStart", "boom");
    ASSERT_EQ(capture.records().size(), 4u);
    EXPECT_EQ(capture.records()[0].message, "the mesh cube.gltf cannot be read: short of 12 bytes");
    EXPECT_EQ(capture.records()[0].level, LogLevel::Error);
    EXPECT_EQ(capture.records()[1].message, "door's level is 0.30");
    EXPECT_EQ(capture.records()[2].message, "{\"target\": PATH}");
    EXPECT_EQ(capture.records()[3].message, "in onStart: boom");
    EXPECT_EQ(capture.records()[3].level, LogLevel::Exception);
}
