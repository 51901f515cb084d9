/*
 * Exercises the camera component and the services around it in small scenes, with expected numbers
 * worked out by hand. Cameras are added to objects of a local Engine, set up through their public
 * fields, then asked for draw order, matrices, layer visibility or a pixel rectangle; one test
 * builds them from JSON text instead. The projection tests share a helper that carries a world
 * point to normalised device coordinates, so view and projection matrices are checked together.
 * Other tests cover the AR behaviour's link to the camera beside it and the focus device an engine
 * holds as a service.
 */
#include "platform/render/Camera.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Journal.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ARCameraBehaviour.h"
#include "platform/render/CameraDevice.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace rt;

namespace {

using FocusMode = CameraDevice::FocusMode;

TEST(CameraDrawOrder, HoldsOnlyEnabledCamerasOfActiveObjectsSortedByDepth) {
    Engine engine;
    auto* background = engine.createObject("background")->addComponent<Camera>();
    auto* main = engine.createObject("main")->addComponent<Camera>();
    auto* rotating = engine.createObject("rotating")->addComponent<Camera>();
    SceneObject* arObject = engine.createObject("ar");
    auto* ar = arObject->addComponent<Camera>();
    // main and rotating tie at 0, so an unstable sort could swap them and fail the first check.
    background->depth = -1.0f;
    main->depth = 0.0f;
    rotating->depth = 0.0f;
    ar->depth = 2.0f;
    EXPECT_EQ(Camera::drawOrder(engine), (std::vector<Camera*>{background, main, rotating, ar}))
        << "equal depths keep scene order";

    ar->setEnabled(false);
    // Two ways out of the list: ar leaves through its own flag, rotating through its object.
    rotating->object().setActive(false);
    EXPECT_EQ(Camera::drawOrder(engine), (std::vector<Camera*>{background, main}));
    // ar alone returns, because the object that holds rotating is still inactive.
    ar->setEnabled(true);
    EXPECT_EQ(Camera::drawOrder(engine), (std::vector<Camera*>{background, main, ar}));
}

struct LayerCase {
    int mask;
    int layer;
    bool seen;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// LayerCase; without it a failing case prints as raw bytes.
void PrintTo(const LayerCase& c, std::ostream* os) {
    *os << "mask " << c.mask << ", layer " << c.layer;
}

class CullingMask : public ::testing::TestWithParam<LayerCase> {};

TEST_P(CullingMask, LetsThroughExactlyTheLayersWhoseBitIsSet) {
    Engine engine;
    auto* camera = engine.createObject("camera")->addComponent<Camera>();
    camera->cullingMask = GetParam().mask;
    EXPECT_EQ(camera->seesLayer(GetParam().layer), GetParam().seen);
}

// A mask of -1 has all 32 bits set. 0x80000000 sets just the sign bit, which must still count as
// layer 31. Layers 32 and -1 are refused even under a full mask; shifting a 32-bit value by such
// amounts is undefined in C++.
INSTANTIATE_TEST_SUITE_P(Cases, CullingMask,
                         ::testing::Values(LayerCase{-1, 0, true}, LayerCase{-1, 31, true},
                                           LayerCase{0, 0, false}, LayerCase{1 << 8, 8, true},
                                           LayerCase{1 << 8, 9, false}, LayerCase{1 << 8, 0, false},
                                           LayerCase{static_cast<int>(0x80000000u), 31, true},
                                           LayerCase{-1, 32, false}, LayerCase{-1, -1, false}));

/// Where a world point lands in normalised device coordinates.
glm::vec3 toNdc(const Camera& camera, glm::vec3 world, float aspect, float* w = nullptr) {
    const glm::vec4 clip =
        camera.projectionMatrix(aspect) * camera.viewMatrix() * glm::vec4(world, 1.0f);
    // The division below hides the sign of w: a point behind a perspective camera has a negative
    // w, yet its divided x and y can still fall inside the view. Callers that care about front and
    // back must therefore look at w.
    if (w) {
        *w = clip.w;
    }
    return glm::vec3(clip) / clip.w;
}

TEST(CameraProjection, APerspectiveCameraSeesAlongItsForwardAxis) {
    Engine engine;
    SceneObject* o = engine.createObject("camera");
    // Unrotated, the camera looks along +Z, so from z = -10 the point (0, 1, 0) lies on its axis,
    // 10 units ahead.
    o->transform().localPosition = {0.0f, 1.0f, -10.0f};
    auto* camera = o->addComponent<Camera>();
    camera->fieldOfView = 90.0f;

    float w = 0.0f;
    const glm::vec3 ahead = toNdc(*camera, {0.0f, 1.0f, 0.0f}, 1.5f, &w);
    EXPECT_GT(w, 0.0f);
    EXPECT_NEAR(ahead.x, 0.0f, 1e-5);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-5);
    // Strictly between -1 and 1 means between the near and far planes.
    EXPECT_GT(ahead.z, -1.0f);
    EXPECT_LT(ahead.z, 1.0f);
    // At 90° the top edge of the view is as high above the axis as the point is far.
    EXPECT_NEAR(toNdc(*camera, {0.0f, 11.0f, 0.0f}, 1.5f).y, 1.0f, 1e-5);
    // +X is to the right on screen.
    EXPECT_GT(toNdc(*camera, {1.0f, 1.0f, 0.0f}, 1.5f).x, 0.0f);

    toNdc(*camera, {0.0f, 1.0f, -20.0f}, 1.5f, &w);
    EXPECT_LT(w, 0.0f) << "a point behind the camera";

    // Turned half round, it sees the other way.
    o->transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
    // The point that was 10 units ahead in the first check is now 10 units behind.
    toNdc(*camera, {0.0f, 1.0f, 0.0f}, 1.5f, &w);
    EXPECT_LT(w, 0.0f);
}

TEST(CameraProjection, AnOrthographicCameraShowsTwiceItsSizeInHeight) {
    Engine engine;
    SceneObject* o = engine.createObject("camera");
    auto* camera = o->addComponent<Camera>();
    camera->orthographic = true;
    // The size is half the height: the view spans y from -2.5 to 2.5. At aspect 2 the half-width
    // is 2.5 × 2 = 5, which puts the right edge at x = 5.
    camera->orthographicSize = 2.5f;
    EXPECT_NEAR(toNdc(*camera, {0.0f, 2.5f, 5.0f}, 2.0f).y, 1.0f, 1e-5);
    EXPECT_NEAR(toNdc(*camera, {0.0f, -2.5f, 50.0f}, 2.0f).y, -1.0f, 1e-5) << "at any distance";
    EXPECT_NEAR(toNdc(*camera, {5.0f, 0.0f, 5.0f}, 2.0f).x, 1.0f, 1e-5)
        << "width = aspect × height";
}

TEST(CameraContent, ReadsClearFlagsByNameAndRefusesAnUnknownOne) {
    // The loader finds component classes by name in this process-wide registry, so Camera must be
    // added before the JSON names it.
    ClassRegistry::instance().add<Camera>();
    ContentBuild good("scenes/main.json", R"({"kind": "scene", "objects": [
        {"name": "cam", "layer": 5, "components": [{"class": "Camera", "enabled": false, "fields":
          {"clearFlags": "depth", "depth": 3, "cullingMask": 32, "backgroundColor": [0, 0, 0, 1],
           "orthographic": true, "orthographicSize": 1.5, "fieldOfView": 40,
           "nearClip": 0.1, "farClip": 50}}]}]})",
                      "scene");
    ASSERT_TRUE(good.finish());
    auto roots = good.takeRoots();
    const auto* camera = roots.front()->getComponent<Camera>();
    EXPECT_EQ(camera->clearFlags, Camera::ClearFlags::Depth);
    EXPECT_FALSE(camera->enabled());
    EXPECT_EQ(camera->depth, 3.0f);
    // cullingMask 32 is 1 << 5 and the object is on layer 5, so the camera sees its own object.
    EXPECT_TRUE(camera->seesLayer(roots.front()->layer()));
    EXPECT_EQ(camera->orthographicSize, 1.5f);

    ContentBuild bad("scenes/main.json", R"({"kind": "scene", "objects": [
        {"name": "cam", "components": [{"class": "Camera", "fields": {"clearFlags": "solid"}}]}]})",
                     "scene");
    EXPECT_FALSE(bad.finish());
    // Has to be fatal, since front() on an empty vector is undefined.
    ASSERT_EQ(bad.errors().size(), 1u);
    const std::string text = bad.errors().front().text();
    EXPECT_NE(text.find("scenes/main.json at /objects/0/components/0/fields/clearFlags"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\"skybox\", \"color\", \"depth\", \"nothing\""), std::string::npos)
        << text;
}

TEST(ARCameraBehaviour, DrivesTheCameraOnItsOwnObjectAndKeepsItsOwnEnabledFlag) {
    Engine engine;
    SceneObject* arCamera = engine.createObject("ARCamera");
    // The behaviour is added before any Camera, so camera() must pick up one that joins the object
    // later. The camera on "other" must not be taken for it.
    auto* behaviour = arCamera->addComponent<ARCameraBehaviour>();
    EXPECT_EQ(behaviour->camera(), nullptr);
    auto* camera = arCamera->addComponent<Camera>();
    engine.createObject("other")->addComponent<Camera>();
    EXPECT_EQ(behaviour->camera(), camera);

    behaviour->setEnabled(false);
    EXPECT_FALSE(behaviour->enabled());
    EXPECT_TRUE(camera->enabled()) << "the two flags are separate";
    camera->setEnabled(false);
    behaviour->setEnabled(true);
    EXPECT_TRUE(behaviour->enabled());
    EXPECT_FALSE(camera->enabled());
}

TEST(CameraDevice, IsTheEnginesInstalledServiceAndNeverMadeOnFirstUse) {
    Engine engine;
    CameraDevice& device = CameraDevice::of(engine);
    EXPECT_EQ(engine.service<CameraDevice>(), &device);
    EXPECT_EQ(&CameraDevice::of(engine), &device);
    EXPECT_EQ(device.focusMode(), FocusMode::Normal);

    Engine other;
    EXPECT_NE(&CameraDevice::of(other), &device) << "one device per engine";

    EngineOptions bare;
    bare.defaultServices = false;
    Engine without(bare);
    // of() returns a reference and so cannot answer with null; a missing service shows as an
    // exception, while service() gives a null pointer.
    EXPECT_THROW(CameraDevice::of(without), MissingService);
    EXPECT_EQ(without.service<CameraDevice>(), nullptr) << "asking made none";
}

TEST(CameraDevice, RecordsEveryFocusRequestInTheJournalAndKeepsTheLastMode) {
    Engine engine;
    std::vector<nlohmann::json> entries;
    engine.journal().subscribe([&](const nlohmann::json& e) {
        // Keeps entries of any other type out of the count below; value() yields "" for an entry
        // without a type.
        if (e.value("type", "") == "camera") {
            entries.push_back(e);
        }
    });
    // One step first, so the first request carries frame 1 and the next, made after a second step,
    // frame 2.
    engine.step();
    CameraDevice& device = CameraDevice::of(engine);
    EXPECT_TRUE(device.setFocusMode(FocusMode::ContinuousAuto));
    engine.step();
    EXPECT_TRUE(device.setFocusMode(FocusMode::TriggerAuto));
    // Repeating the current mode still counts as a request: it is listed and journalled, not
    // dropped as unchanged.
    EXPECT_TRUE(device.setFocusMode(FocusMode::TriggerAuto));

    EXPECT_EQ(device.focusMode(), FocusMode::TriggerAuto);
    EXPECT_EQ(device.focusRequests(),
              (std::vector<FocusMode>{FocusMode::ContinuousAuto, FocusMode::TriggerAuto,
                                      FocusMode::TriggerAuto}));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0]["action"], "focus");
    EXPECT_EQ(entries[0]["mode"], "continuous-auto");
    EXPECT_EQ(entries[0]["frame"], 1);
    EXPECT_EQ(entries[1]["mode"], "trigger-auto");
    EXPECT_EQ(entries[1]["frame"], 2);
}

TEST(CameraProjection, ALeastHorizontalFieldWidensTheViewOnlyWhereTheViewportIsTooNarrow) {
    struct Case {
        float aspect;
        float edgeX; // the world x at the view's right edge, 10 units ahead
    };
    Engine engine;
    auto* camera = engine.createObject("camera")->addComponent<Camera>();
    camera->fieldOfView = 90.0f;              // 10 units up at 10 ahead
    camera->minHorizontalFieldOfView = 90.0f; // and at least 10 across
    const float tall = 10.0f;
    // At aspect 2 the vertical field alone gives a half-width of 20, so the minimum changes
    // nothing; aspect 1 meets it exactly. At 0.5 it would give 5, so the view grows to a
    // half-width of 10 and a half-height of 20; at 0.25 the half-height becomes 40.
    for (Case k :
         {Case{2.0f, 2.0f * tall}, Case{1.0f, tall}, Case{0.5f, tall}, Case{0.25f, tall}}) {
        const glm::vec3 edge = toNdc(*camera, {k.edgeX, 0.0f, 10.0f}, k.aspect);
        EXPECT_NEAR(edge.x, 1.0f, 1e-4) << k.aspect;
        // The view keeps its shape: square pixels, whatever widened it.
        const glm::vec3 up = toNdc(*camera, {0.0f, k.edgeX / k.aspect, 10.0f}, k.aspect);
        EXPECT_NEAR(up.y, 1.0f, 1e-4) << k.aspect;
    }
    camera->minHorizontalFieldOfView = 0.0f; // none: a narrow view crops the sides
    EXPECT_NEAR(toNdc(*camera, {5.0f, 0.0f, 10.0f}, 0.5f).x, 1.0f, 1e-4);
}

TEST(CameraViewport, ThePixelRectangleCountsRowsFromTheTopAndStaysOnTheScreen) {
    struct Case {
        glm::vec4 viewport;
        Camera::PixelRect expected;
    };
    // Viewports are x, y, width and height as fractions from the lower left. In the second case
    // the height 0.25 is 25 of 100 rows, and its top row is 100 - 25 = 75. The fourth is clipped
    // to 0 to 0.5 both ways. In the last, the left edge 1.2 is pulled back to 200, leaving width
    // 0.
    const Case cases[] = {
        {{0, 0, 1, 1}, {0, 0, 200, 100}},
        {{0.5f, 0, 0.5f, 0.25f}, {100, 75, 100, 25}},   // lower right
        {{0.1f, 0.6f, 0.3f, 0.4f}, {20, 0, 60, 40}},    // upper left
        {{-0.5f, -0.5f, 1.0f, 1.0f}, {0, 50, 100, 50}}, // half off the lower left
        {{1.2f, 0, 0.5f, 1}, {200, 0, 0, 100}},         // beside the screen: no area
    };
    Engine engine;
    auto* camera = engine.createObject("camera")->addComponent<Camera>();
    for (const Case& k : cases) {
        camera->viewport = k.viewport;
        const Camera::PixelRect r = camera->pixelRect(200, 100);
        EXPECT_EQ(r.x, k.expected.x);
        EXPECT_EQ(r.y, k.expected.y);
        EXPECT_EQ(r.w, k.expected.w);
        EXPECT_EQ(r.h, k.expected.h);
    }
}

} // namespace
