// Where the product stands in the AR view: lying face up on its printed page, at the page's
// printed scale (the page is an A4 sheet), wholly above the paper and within the page.

#include "support/MainScene.h"

#include "platform/input/Collider.h"
#include "platform/tracking/ImageTarget.h"

#include <glm/glm.hpp>

#include <gtest/gtest.h>

namespace {

using testsupport::MainScene;

TEST(ArPlacement, TheQexLiesFaceUpOnItsPageAtThePrintedScaleAboveThePaper) {
    MainScene s;
    s.openQexSheet();
    s.grantCamera();
    s.click("Canvas/Ficha/BotonRA");
    s.frames(3);
    rt::SceneObject* page = s.at("BalizaRA_QEX");
    page->getComponent<rt::ImageTarget>()->found();
    s.frames(1);
    rt::SceneObject* model = s.engine->findWithTag("modelo");
    ASSERT_NE(model, nullptr);
    const auto* box = model->getComponent<rt::Collider>();
    ASSERT_NE(box, nullptr);

    // The page's frame: its plane is the target's XY plane, its face up along the target's -Z,
    // one unit of the target's scale wide.
    const glm::mat4 toPage = glm::inverse(page->transform().localToWorld());
    const glm::mat4 toWorld = model->transform().localToWorld();
    const glm::vec3 pageUp = -glm::normalize(page->transform().forward());
    EXPECT_GT(glm::dot(pageUp, glm::vec3(0, 1, 0)), 0.999f) << "the page lies on the table";
    // The model's front faces its own -Z: up, away from the paper.
    EXPECT_GT(glm::dot(-model->transform().forward(), pageUp), 0.999f);

    glm::vec3 lo(1e9f);
    glm::vec3 hi(-1e9f);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner =
            box->center +
            0.5f * box->size * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const glm::vec3 p = glm::vec3(toPage * toWorld * glm::vec4(corner, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Height above the paper is -z in the page's frame.
    EXPECT_GE(-hi.z, -1e-4f) << "part of the model is under the paper";
    EXPECT_NEAR(-hi.z, 0.0f, 1e-3f) << "the model's back lies on the paper";
    // 0.2 m of monitor on a 0.21 m wide page.
    EXPECT_NEAR(hi.x - lo.x, 0.200f / 0.210f, 0.01f);
    EXPECT_GE(lo.x, -0.5f);
    EXPECT_LE(hi.x, 0.5f);
    EXPECT_GE(lo.y, -0.707f);
    EXPECT_LE(hi.y, 0.707f);
}

} // namespace
