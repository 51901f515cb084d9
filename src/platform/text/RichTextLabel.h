#pragma once
/// The rich text labels: texts with inline markup, either placed in the 3D scene
/// (TextLabel3D) or part of the user interface (UIRichText).

#include "platform/text/TextDisplay.h"

namespace rt {

/// The common base of the two rich label kinds, so that code can look for "a rich
/// label" without caring where it is placed. Abstract.
class RichTextLabel : public TextDisplay {
public:
    static constexpr const char* kClassName = "RichTextLabel";
    static void describe(ClassBuilder<RichTextLabel>& b);

    ~RichTextLabel() override = 0;
};

} // namespace rt
