// The renderer's cache of text bitmaps follows the text displays it draws: the bitmap of a
// destroyed display is freed at the next render.

#include "backends/desktop/DesktopBackend.h"
#include "backends/desktop/GlRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/text/TextLabel3D.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Draws batches of short-lived text labels and counts the bitmaps the renderer still holds for
// them. The fixture installs a desktop backend on a fresh engine with one camera, and skips where
// no GL context can be had. The test then repeats one cycle: make labels, draw, count, destroy,
// step. A last draw after the loop drops the final batch.
constexpr int kW = 64;
constexpr int kH = 48;

class GlTextCache : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<rt::Engine>();
        rt::DesktopOptions d;
        d.window = {kW, kH, false, true, false, "test"};
        d.renderEveryFrame = false;
        d.audio = false;
        std::string problem;
        backend = rt::installDesktop(*engine, d, problem);
        if (!backend) {
            // Skipping in SetUp keeps the test body from running, so the body can use the backend
            // without a null check.
            GTEST_SKIP() << "no offscreen GL ES 3 context: " << problem;
        }
        engine->createScene("test");
        auto* cam = engine->createObject("Camera");
        cam->transform().localPosition = {0, 0, -3};
        auto* c = cam->addComponent<rt::Camera>();
        c->clearFlags = rt::Camera::ClearFlags::Color;
        c->backgroundColor = {0, 0, 0, 1};
    }
    void TearDown() override {
        // The backend was installed on the engine, so it goes first, while the engine still
        // exists; after a skip it is already null and reset does nothing.
        backend.reset();
        engine.reset();
    }

    rt::SceneObject* label(const std::string& text) {
        auto* o = engine->createObject("Label");
        o->addComponent<rt::TextLabel3D>()->setText(text);
        return o;
    }

    std::size_t cached() const { return backend->renderer().cachedTextCount(); }

    rt::ScopedLogCapture quiet; // the test content has no environment picture: a warning
    std::unique_ptr<rt::Engine> engine;
    std::shared_ptr<rt::DesktopBackend> backend;
};

TEST_F(GlTextCache, TenThousandLabelsMadeAndDestroyedLeaveNoBitmapBehind) {
    constexpr int kRounds = 20;
    constexpr int kPerRound = 500;
    label("stays");
    for (int round = 0; round < kRounds; ++round) {
        std::vector<rt::SceneObject*> labels;
        for (int i = 0; i < kPerRound; ++i) {
            labels.push_back(label(std::to_string(round * kPerRound + i)));
        }
        backend->drawScreen();
        // The 500 labels of this round and the one that stays make 501; bitmaps kept from the
        // round before would make it 1001.
        ASSERT_EQ(cached(), std::size_t(kPerRound + 1)) << "round " << round;
        for (rt::SceneObject* o : labels) {
            engine->destroy(o);
        }
        engine->step(); // destruction is carried out at the end of the frame
    }
    backend->drawScreen();
    EXPECT_EQ(cached(), 1u) << "only the label that stays";
}

} // namespace
