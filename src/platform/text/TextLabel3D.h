#pragma once
/// A rich text label placed in the 3D scene, such as the lines of a door panel's display.

#include "platform/text/RichTextLabel.h"

namespace rt {

/// A rich label in the 3D scene (content class "TextMeshPro"); field "text".
class TextLabel3D : public RichTextLabel {
public:
    static constexpr const char* kClassName = "TextMeshPro";
    static void describe(ClassBuilder<TextLabel3D>& b);
};

} // namespace rt
