#pragma once
/// Keeps its element's width-to-height ratio.

#include "platform/core/Component.h"

#include <array>

namespace rt {

/// An aspect-ratio fitter (content class "ProportionFitter"), applied in every layout
/// pass after the parent's group has placed the element:
///   - WidthControlsHeight: height = width / aspectRatio;
///   - HeightControlsWidth: width = height × aspectRatio;
///   - FitInParent / EnvelopeParent: the largest rectangle of the ratio inside the
///     parent, or the smallest that covers it, centred.
class ProportionFitter : public Component {
public:
    static constexpr const char* kClassName = "ProportionFitter";
    static void describe(ClassBuilder<ProportionFitter>& b);

    enum class AspectMode {
        None,
        WidthControlsHeight,
        HeightControlsWidth,
        FitInParent,
        EnvelopeParent
    };
    AspectMode aspectMode = AspectMode::None;
    /// Width divided by height.
    float aspectRatio = 1.0f;
};

template <> struct EnumNames<ProportionFitter::AspectMode> {
    static constexpr std::array names{"None", "WidthControlsHeight", "HeightControlsWidth",
                                      "FitInParent", "EnvelopeParent"};
};

} // namespace rt
