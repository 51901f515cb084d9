#pragma once
/// The root of an interface tree: the screen rectangle every RectTransform below it is
/// laid out in, and the owner of the per-frame layout pass.

#include "platform/Component.h"

#include <glm/glm.hpp>

namespace rt {

/// An interface canvas (content class "Canvas"). Its object's RectTransform, if any, is
/// sized to `referenceSize`; the children are laid out inside it. The layout pass of the
/// tree runs in the late per-frame step, after every component has changed what it
/// wanted to, so that headless tests and the desktop renderer see the same rectangles.
class Canvas : public Component {
public:
    static constexpr const char* kClassName = "Canvas";
    static void describe(ClassBuilder<Canvas>& b);

    /// The screen size in interface units.
    glm::vec2 referenceSize{1920.0f, 1080.0f};

    /// Lays the tree out now (also what the late per-frame step does).
    void layoutNow();

protected:
    void onLateUpdate() override;
};

} // namespace rt
