#pragma once
/// The plain text of the user interface: a text in one font size, colour and alignment.

#include "platform/text/TextDisplay.h"
#include "platform/text/TextLayout.h"

#include <glm/glm.hpp>

#include <string>

namespace rt {

/// A plain interface text (content class "Text"). Its fields are the authored look;
/// the text itself is the base's "text" field. Sizes are interface units of its canvas.
class UIText : public TextDisplay {
public:
    static constexpr const char* kClassName = "Text";
    static void describe(ClassBuilder<UIText>& b);
    /// The colour is the graphic's ("color"), the toolkit's dark grey unless authored.
    UIText() { setColor(glm::vec4(50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f)); }

    /// Font size in interface units (used unless best fit is on).
    float fontSize = 14.0f;
    /// Anchor of the text in its rectangle: "UpperLeft", "MiddleCenter", "LowerRight" ...
    std::string alignment = "UpperLeft";
    /// Best fit: the largest size from resizeTextMaxSize down to resizeTextMinSize at which
    /// the text fits its rectangle, lines broken at spaces only (rt::text::layoutText).
    bool resizeTextForBestFit = false;
    float resizeTextMinSize = 10.0f;
    float resizeTextMaxSize = 40.0f;

    /// The sizing rule for rt::text::layoutText.
    text::Style style() const {
        return {fontSize, resizeTextForBestFit, resizeTextMinSize, resizeTextMaxSize};
    }
};

} // namespace rt
