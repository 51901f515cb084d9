// The model's swing back after a drag keeps the real-time loop awake while it has work: a
// loop that sleeps while nothing moves must not leave the model half turned.

#include "sheet/SpinWithMouseEx.h"

#include "platform/core/Engine.h"
#include "platform/input/Collider.h"
#include "platform/input/PointerInput.h"

#include <gtest/gtest.h>

namespace {

using portiqa::SpinWithMouseEx;

struct Dragged {
    rt::Engine engine;
    rt::SceneObject* model = engine.createObject("modelo");
    SpinWithMouseEx* spin = nullptr;

    explicit Dragged(bool restore) {
        model->addComponent<rt::Collider>();
        spin = model->addComponent<SpinWithMouseEx>();
        spin->restoreAfterDrag = restore;
        spin->restoreAfterDragDelay = 1.0f;
        engine.step(0.1);
        auto& pointer = rt::PointerInput::of(engine);
        pointer.queuePress(*model);
        engine.input().setAxis("Mouse X", 8.0f);
        engine.step(0.1);
        pointer.queueRelease(*model);
        engine.runFrames(2, 0.1); // released, and the input of the drag is over
    }
};

TEST(SpinWake, AfterADragTheSwingBackWakesTheWorldAtTheEndOfItsPauseThenEveryFrame) {
    Dragged d(true);
    const double pauseEnds = d.engine.time() + double(d.spin->restoringTimeout);
    EXPECT_GT(d.spin->restoringTimeout, 0.0f);
    EXPECT_NEAR(d.engine.nextWakeTime(), pauseEnds, 1e-6);
    // The loop sleeps to the end of the pause and runs one frame that long.
    d.engine.step(pauseEnds - d.engine.time());
    EXPECT_EQ(d.engine.nextWakeTime(), rt::wake::kNow) << "swinging back";
    d.engine.runSeconds(5.0, 0.1);
    EXPECT_EQ(d.engine.nextWakeTime(), rt::wake::kNever) << "back at its start";
}

TEST(SpinWake, WithoutTheSwingBackADraggedModelNeedsNoFrames) {
    Dragged d(false);
    EXPECT_EQ(d.engine.nextWakeTime(), rt::wake::kNever);
}

} // namespace
