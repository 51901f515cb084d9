#pragma once
/// The plain text of the user interface: a text in one font size, colour and alignment.

#include "platform/TextDisplay.h"

#include <glm/glm.hpp>

#include <string>

namespace rt {

/// A plain interface text (content class "Text"). Its fields are the authored look;
/// the text itself is the base's "text" field.
class UIText : public TextDisplay {
public:
    static constexpr const char* kClassName = "Text";
    static void describe(ClassBuilder<UIText>& b);
    /// The colour is the graphic's ("color"), the toolkit's dark grey unless authored.
    UIText() { setColor(glm::vec4(50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f)); }

    /// Font size in points.
    float fontSize = 14.0f;
    /// Anchor of the text in its rectangle: "UpperLeft", "MiddleCenter", "LowerRight" ...
    std::string alignment = "UpperLeft";
};

} // namespace rt
