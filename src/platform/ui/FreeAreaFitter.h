#pragma once
/// Places an interface element on the largest free part of its parent: the space the
/// listed elements leave, such as the room a product sheet's text column and options
/// leave for the 3D model, wherever the window's shape and the texts' lengths put them.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/layout/RectTransform.h"

#include <glm/glm.hpp>

#include <vector>

namespace rt {

class SceneObject;

/// Content class "FreeAreaFitter", on an element with a RectTransform whose parent has
/// one. The search area is the parent's rectangle less `padding`; the element becomes the
/// rectangle inside it that overlaps none of the shown `keepClear` elements (each kept
/// `spacing` away) and holds the widest content of `aspectRatio` (width / height; 0 or
/// less: the largest area). In the late per-frame step, after the previous pass placed
/// the elements it avoids; `fit` does it at once. With no free space the element has no
/// area.
class FreeAreaFitter : public Component {
public:
    static constexpr const char* kClassName = "FreeAreaFitter";
    static void describe(ClassBuilder<FreeAreaFitter>& b);

    /// Left, right, top and bottom margins inside the parent, in interface units.
    glm::vec4 padding{0.0f};
    /// The least distance from a kept-clear element.
    float spacing = 0.0f;
    /// The shape of what the element shows, width / height.
    float aspectRatio = 0.0f;
    /// The elements the rectangle must not overlap while they are active.
    std::vector<Handle<SceneObject>> keepClear;

    void fit();

    /// The free rectangle of `area` that avoids every obstacle (all in one space, y up) and
    /// holds the widest content of the aspect ratio (the largest area when it is 0 or
    /// less); of equal widths the larger area. Empty when no free space is left.
    static UiRect largestFree(const UiRect& area, const std::vector<UiRect>& obstacles,
                              float aspectRatio);

    /// The buffers of a search, kept by the component so that a steady frame allocates
    /// nothing.
    struct Scratch {
        std::vector<float> xs;
        std::vector<float> ys;
        std::vector<UiRect> inside;
        std::vector<UiRect> obstacles;
    };
    static UiRect largestFree(const UiRect& area, const std::vector<UiRect>& obstacles,
                              float aspectRatio, Scratch& scratch);

protected:
    void onLateUpdate() override { fit(); }

private:
    Scratch m_scratch;
};

} // namespace rt
