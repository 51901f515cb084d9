#pragma once
/// Sizes its own element to the size its content asks for.

#include "platform/core/Component.h"

#include <array>

namespace rt {

/// A content-size fitter (content class "ContentSizeFitter"): along each axis, leaves the
/// size alone, or sets it to the element's minimum or preferred size in every layout pass.
class ContentSizeFitter : public Component {
public:
    static constexpr const char* kClassName = "ContentSizeFitter";
    static void describe(ClassBuilder<ContentSizeFitter>& b);

    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    FitMode fit(int axis) const { return axis == 0 ? horizontalFit : verticalFit; }
};

template <> struct EnumNames<ContentSizeFitter::FitMode> {
    static constexpr std::array names{"Unconstrained", "MinSize", "PreferredSize"};
};

} // namespace rt
