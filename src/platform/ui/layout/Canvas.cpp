/*
 * Maps a canvas onto the screen and starts the layout pass over its tree. Each late update takes
 * the engine's screen size, stores it in m_screen and lays the tree out; scale, size and offset
 * are worked out from the stored size on demand. A size given to layoutFor() therefore lasts only
 * until the next pass.
 */
#include "platform/ui/layout/Canvas.h"

#include "platform/core/SceneObject.h"
#include "platform/system/Screen.h"
#include "platform/ui/layout/LayoutSystem.h"

#include <algorithm>
#include <cmath>

namespace rt {

void Canvas::describe(ClassBuilder<Canvas>& b) {
    b.field("referenceSize", &Canvas::referenceSize)
        .field("scaleWithScreenSize", &Canvas::scaleWithScreenSize)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .method("layoutNow", &Canvas::layoutNow);
}

void Canvas::layoutNow() {
    const Screen& screen = Screen::of(engine());
    layoutFor(static_cast<float>(screen.width()), static_cast<float>(screen.height()));
}

void Canvas::layoutFor(float width, float height) {
    // Stored before the pass, because measuring text during it reads this canvas's scale.
    m_screen = {width, height};
    layout::layoutTree(object());
}

void Canvas::onLateUpdate() {
    layoutNow();
}

glm::vec2 Canvas::screenSize() const {
    if (m_screen.x > 0.0f && m_screen.y > 0.0f) {
        return m_screen;
    }
    const Screen& screen = Screen::of(engine());
    return {static_cast<float>(screen.width()), static_cast<float>(screen.height())};
}

float Canvas::scale() const {
    const glm::vec2 screen = screenSize();
    // Rules out zero and negative sizes, for which the divisions and logarithms below have no
    // usable result.
    if (referenceSize.x <= 0.0f || referenceSize.y <= 0.0f || screen.x <= 0.0f ||
        screen.y <= 0.0f) {
        return 1.0f;
    }
    const float byWidth = screen.x / referenceSize.x;
    const float byHeight = screen.y / referenceSize.y;
    if (!scaleWithScreenSize) {
        // The smaller ratio shows the whole canvas: 1920 × 1080 on a 1280 × 1024 screen gives
        // min(0.667, 0.948) = 0.667.
        return std::min(byWidth, byHeight);
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending the logarithms makes opposite ratios cancel out: 2 and 0.5 at a match of 0.5 give
    // 1, where a plain average would give 1.25.
    return std::exp(std::lerp(std::log(byWidth), std::log(byHeight), match));
}

glm::vec2 Canvas::size() const {
    if (!scaleWithScreenSize) {
        return referenceSize;
    }
    return screenSize() / scale();
}

glm::vec2 Canvas::offset() const {
    if (scaleWithScreenSize) {
        return glm::vec2(0.0f);
    }
    // Half of the uncovered pixels go on each side: 1920 × 1080 at 0.667 covers 1280 × 720 of a
    // 1280 × 1024 screen, so the offset is (0, 152).
    return (screenSize() - referenceSize * scale()) * 0.5f;
}

float Canvas::scaleOf(const SceneObject& object) {
    for (const SceneObject* o = &object; o != nullptr; o = o->parent()) {
        if (const auto* c = o->getComponent<Canvas>()) {
            return c->scale();
        }
    }
    return 1.0f;
}

} // namespace rt
