#pragma once
/// A drop shadow under its object's graphic.

#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace rt {

/// A shadow (content class "Shadow"): the graphic drawn once more, in effectColor, shifted
/// by effectDistance (x right, y up), behind the graphic itself.
class Shadow : public Component {
public:
    static constexpr const char* kClassName = "Shadow";
    static void describe(ClassBuilder<Shadow>& b);

    glm::vec4 effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 effectDistance{1.0f, -1.0f};
    /// The shadow's alpha is multiplied by the graphic's.
    bool useGraphicAlpha = true;
};

} // namespace rt
