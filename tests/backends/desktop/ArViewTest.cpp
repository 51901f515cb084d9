// The AR view on the desktop: the AR camera shows each image target's printed page lying on
// a table, and the backend's frame reports the pages the AR camera sees.

#include "backends/desktop/DesktopBackend.h"
#include "backends/desktop/GlRenderer.h"
#include "backends/desktop/PngEncoder.h"
#include "backends/desktop/RenderTarget.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ARCameraBehaviour.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/tracking/ImageTarget.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

constexpr int kW = 64;
constexpr int kH = 48;

// A content folder with one page picture, "BalizaRA_T": 40 x 56 (1.4 times as long as
// wide), red in its upper half and blue in its lower half.
std::filesystem::path contentWithPage() {
    auto root = std::filesystem::path(::testing::TempDir()) / "ar-view-content";
    std::filesystem::create_directories(root / "textures/pages");
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 56; ++y) {
        for (int x = 0; x < 40; ++x) {
            bool upper = y < 28;
            rgba.insert(rgba.end(),
                        {std::uint8_t(upper ? 255 : 0), 0, std::uint8_t(upper ? 0 : 255), 255});
        }
    }
    rt::Texture page("page", "page", 40, 56, std::move(rgba));
    std::string problem;
    EXPECT_TRUE(rt::PngEncoder::write(page, root / "textures/pages/BalizaRA_T.png", problem))
        << problem;
    return root;
}

bool near(glm::u8vec4 pixel, glm::vec4 colour) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(int(pixel[i]) - int(std::lround(colour[i] * 255.0f))) > 2) {
            return false;
        }
    }
    return true;
}

const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kBlue{0, 0, 1, 1};

class ArViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::DesktopOptions o;
        o.window = {kW, kH, false, true, false, "test"};
        o.renderEveryFrame = false;
        o.audio = false;
        std::string problem;
        backend = rt::installDesktop(engine, o, problem);
        if (!backend) {
            GTEST_SKIP() << "no offscreen GL ES 3 context: " << problem;
        }
        engine.createScene("test");
        // Two units above the table looking straight down, orthographic, two units high:
        // 24 px a unit, the table's +X to the right and +Z up on the screen.
        arCamera = engine.createObject("ARCamera");
        arCamera->transform().localPosition = {0, 2, 0};
        arCamera->transform().setLocalEulerAngles({90, 0, 0});
        ar = arCamera->addComponent<rt::ARCameraBehaviour>();
        camera = arCamera->addComponent<rt::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 1.0f;
        camera->clearFlags = rt::Camera::ClearFlags::Color;
        camera->backgroundColor = {0, 1, 0, 1};
    }

    rt::SceneObject* target(const std::string& name, glm::vec3 at) {
        auto* o = engine.createObject(name);
        o->transform().localPosition = at;
        o->transform().setLocalEulerAngles({90, 0, 0}); // lying on the table, -Z up
        o->addComponent<rt::ImageTarget>();
        return o;
    }

    std::shared_ptr<rt::Texture> screen() {
        backend->drawScreen();
        return rt::RenderTarget::readBound(kW, kH);
    }

    rt::Engine engine{rt::EngineOptions{contentWithPage()}};
    std::shared_ptr<rt::DesktopBackend> backend;
    rt::SceneObject* arCamera = nullptr;
    rt::ARCameraBehaviour* ar = nullptr;
    rt::Camera* camera = nullptr;
};

TEST_F(ArViewTest, TheARCameraShowsThePagePictureAtItsProjectedPlaceOnTheTable) {
    // The page is 1 x 1.4 units: 24 px wide, 33.6 px long, centred on its target.
    struct Case {
        float x;         // the target's position along the table's X
        int left, right; // columns just inside the page's sides
    };
    auto* t = target("BalizaRA_T", {0, 0, 0});
    for (Case c : {Case{0.0f, 21, 43}, Case{0.6f, 36, 57}, Case{-0.6f, 7, 28}}) {
        t->transform().localPosition = {c.x, 0, 0};
        auto s = screen();
        for (int x : {c.left, c.right}) {
            EXPECT_TRUE(near(s->pixel(std::uint32_t(x), 12), kRed)) << c.x << " column " << x;
            EXPECT_TRUE(near(s->pixel(std::uint32_t(x), 36), kBlue)) << c.x << " column " << x;
        }
        // Four columns out: the smoothing of the screen's edges reaches one pixel past them.
        for (int x : {c.left - 4, c.right + 4}) {
            EXPECT_TRUE(near(s->pixel(std::uint32_t(x), 24), rt::GlRenderer::kTableColour))
                << c.x << " column " << x;
        }
        EXPECT_TRUE(near(s->pixel(std::uint32_t(c.left), 4), rt::GlRenderer::kTableColour))
            << "above the page's top edge, " << c.x;
    }
}

TEST_F(ArViewTest, ATargetWithoutAPagePictureIsAPlainPageAndIsLoggedOnce) {
    rt::ScopedLogCapture log;
    target("BalizaRA_NONE", {0, 0, 0});
    screen();
    auto s = screen();
    EXPECT_TRUE(near(s->pixel(kW / 2, kH / 2), rt::GlRenderer::kPaperColour));
    EXPECT_TRUE(near(s->pixel(2, kH / 2), rt::GlRenderer::kTableColour));
    EXPECT_EQ(log.count(rt::LogLevel::Warning, "BalizaRA_NONE"), 1u) << log.messages().size();
}

TEST_F(ArViewTest, WithoutTheARBehaviourTheCameraShowsItsOwnBackgroundAndNoPage) {
    target("BalizaRA_T", {0, 0, 0});
    ar->setEnabled(false);
    auto s = screen();
    EXPECT_EQ(s->pixel(kW / 2, 12), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(s->pixel(2, 2), glm::u8vec4(0, 255, 0, 255));
}

TEST_F(ArViewTest, TheBackendsFrameFindsThePageTheARCameraSeesAndLosesItWhenTheCameraTurns) {
    auto* t = target("BalizaRA_T", {0, 0, 0})->getComponent<rt::ImageTarget>();
    engine.step(1.0 / 60.0);
    EXPECT_TRUE(t->tracked());
    arCamera->transform().setLocalEulerAngles({-90, 0, 0}); // looking up, away from the table
    engine.step(1.0 / 60.0);
    EXPECT_FALSE(t->tracked());
}

} // namespace
