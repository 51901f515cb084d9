#pragma once
/// Sizes an interface element asks of the layout group that places it.

#include "platform/core/Component.h"

namespace rt {

/// A layout element (content class "LayoutElement"). A size of -1 is unset: the layout
/// then takes what the element's content asks (a text's measured size, a nested group's).
class LayoutElement : public Component {
public:
    static constexpr const char* kClassName = "LayoutElement";
    static void describe(ClassBuilder<LayoutElement>& b);

    /// Left out of the parent's layout group; the element keeps its own rectangle.
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
};

} // namespace rt
