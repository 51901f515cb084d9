// A camera that frames the product on show: the whole model inside its view from a
// three-quarter angle, whatever the viewport's shape, and steady while the model spins.

#include "platform/render/ModelFraming.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Collider.h"
#include "platform/render/Camera.h"
#include "platform/system/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

class Framing : public ::testing::Test {
protected:
    void SetUp() override {
        engine.createScene("test");
        // A wall monitor as the content has one: a flat box, its back at z = 0 and its front
        // towards -z, on a root scaled from metres to page widths.
        model = engine.createObject("modelo");
        model->setTag("modelo");
        model->transform().localPosition = {0.25f, -0.05f, 1.6f};
        model->transform().localScale = glm::vec3(4.7619f);
        collider = model->addComponent<rt::Collider>();
        collider->center = {0, 0, -0.01f};
        collider->size = {0.19f, 0.107f, 0.02f};
        auto* cam = engine.createObject("Camera");
        camera = cam->addComponent<rt::Camera>();
        camera->fieldOfView = 15.0f;
        camera->minHorizontalFieldOfView = 23.0f;
        framing = cam->addComponent<rt::ModelFraming>();
    }

    // The largest distance of the box's corners from the view's centre, as a share of the
    // view's half-size (1 is the edge), and the depth of the nearest corner.
    struct Fit {
        float extent = 0.0f;
        float nearest = 1e9f;
    };
    Fit fitOfBox(int w, int h) const {
        const float aspect = float(w) / float(h);
        const glm::mat4 viewProj = camera->projectionMatrix(aspect) * camera->viewMatrix();
        const glm::mat4 toWorld = model->transform().localToWorld();
        Fit fit;
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner =
                collider->center +
                0.5f * collider->size * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
            const glm::vec4 clip = viewProj * toWorld * glm::vec4(corner, 1.0f);
            fit.extent =
                std::max({fit.extent, std::abs(clip.x / clip.w), std::abs(clip.y / clip.w)});
            fit.nearest = std::min(fit.nearest, clip.w);
        }
        return fit;
    }

    rt::Engine engine;
    rt::SceneObject* model = nullptr;
    rt::Collider* collider = nullptr;
    rt::Camera* camera = nullptr;
    rt::ModelFraming* framing = nullptr;
};

TEST_F(Framing, TheWholeModelFillsTheViewWithItsMarginAtEveryViewportShape) {
    for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(800, 600), glm::ivec2(720, 1280),
                            glm::ivec2(400, 900), glm::ivec2(1920, 400)}) {
        rt::Screen::of(engine).setSize(size.x, size.y);
        engine.step();
        const Fit fit = fitOfBox(size.x, size.y);
        const std::string at = std::to_string(size.x) + "x" + std::to_string(size.y);
        EXPECT_LT(fit.extent, 0.95f) << at << ": a corner is at the edge of the view";
        EXPECT_GT(fit.extent, 0.7f) << at << ": the model is lost in the view";
        EXPECT_GT(fit.nearest, camera->nearClip) << at;
    }
}

TEST_F(Framing, TheCameraLooksAtTheModelFromItsFrontLeftAndSlightlyAbove) {
    rt::Screen::of(engine).setSize(1280, 720);
    engine.step();
    // The camera looks at the model's turning axis, halfway up its box.
    const glm::vec3 centre = glm::vec3(model->transform().localToWorld() *
                                       glm::vec4(0.0f, collider->center.y, 0.0f, 1.0f));
    const glm::vec3 eye = camera->object().transform().position();
    const glm::vec3 toModel = glm::normalize(centre - eye);
    EXPECT_GT(glm::dot(camera->object().transform().forward(), toModel), 0.9999f);
    EXPECT_LT(eye.x, centre.x) << "from the model's left (its front faces -z)";
    EXPECT_LT(eye.z, centre.z) << "in front of the model";
    EXPECT_GT(eye.y, centre.y) << "from above";
    // Neither straight on nor from the side.
    const float side = glm::degrees(std::atan2(centre.x - eye.x, centre.z - eye.z));
    EXPECT_NEAR(side, framing->yaw, 0.01f);
}

TEST_F(Framing, SpinningTheModelDoesNotMoveTheCameraAndNoSubjectLeavesItWhereItIs) {
    rt::Screen::of(engine).setSize(1280, 720);
    engine.step();
    const glm::vec3 before = camera->object().transform().position();
    model->transform().setLocalEulerAngles({0, 75, 0});
    engine.step();
    const glm::vec3 spun = camera->object().transform().position();
    EXPECT_LT(glm::length(spun - before), 1e-4f);

    collider->setEnabled(false); // the model went into the AR view
    camera->object().transform().localPosition = {9, 9, 9};
    engine.step();
    EXPECT_EQ(camera->object().transform().position(), glm::vec3(9, 9, 9));
}

} // namespace
