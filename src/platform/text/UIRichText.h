#pragma once
/// A rich text label of the user interface.

#include "platform/text/RichTextLabel.h"

namespace rt {

/// A rich label of the interface (content class "TextMeshProUGUI"); field "text".
class UIRichText : public RichTextLabel {
public:
    static constexpr const char* kClassName = "TextMeshProUGUI";
    static void describe(ClassBuilder<UIRichText>& b);
};

} // namespace rt
