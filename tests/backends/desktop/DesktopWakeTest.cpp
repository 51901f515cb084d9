// The desktop backend as the real-time loop's display: SDL events keep the world awake for
// the frame after the one that took them, and offscreen the present never paces the loop.

#include "backends/desktop/DesktopBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/RealtimeDisplay.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

namespace {

class DesktopWake : public ::testing::Test {
protected:
    void SetUp() override {
        rt::DesktopOptions o;
        o.window = {64, 48, false, true, false, "test"};
        o.renderEveryFrame = true;
        o.audio = false;
        std::string problem;
        backend = rt::installDesktop(engine, o, problem);
        if (!backend) {
            GTEST_SKIP() << "no offscreen GL ES 3 context: " << problem;
        }
        engine.runFrames(3);
    }

    rt::Engine engine;
    std::shared_ptr<rt::DesktopBackend> backend;
};

TEST_F(DesktopWake, AnEventNeedsTheNextFrameAndThenTheWorldIsIdleAgain) {
    ASSERT_EQ(engine.nextWakeTime(), rt::wake::kNever);
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    engine.step();
    EXPECT_EQ(engine.nextWakeTime(), rt::wake::kNow) << "the frame that took the event";
    engine.step();
    EXPECT_EQ(engine.nextWakeTime(), rt::wake::kNever);
}

TEST_F(DesktopWake, TheBackendIsTheDisplayAndOffscreenItsPresentDoesNotPace) {
    auto* display = engine.service<rt::RealtimeDisplay>();
    ASSERT_EQ(display, static_cast<rt::RealtimeDisplay*>(backend.get()));
    EXPECT_FALSE(display->presentWaitsForDisplay());
    EXPECT_FALSE(display->waitForEvent(0.0)) << "no wait asked, none done";
}

} // namespace
