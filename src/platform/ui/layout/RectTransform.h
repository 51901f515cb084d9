#pragma once
/// The rectangle of an interface element, placed relative to its parent's rectangle by
/// anchors, an anchored position, a size delta and a pivot.

#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace rt {

/// A rectangle in interface units, origin at the lower left, y up.
struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool operator==(const UiRect&) const = default;
};

/// An interface rectangle (content class "RectTransform").
///
/// The anchors are fractions of the parent's rectangle; the element's size is the
/// anchored span of the parent plus `sizeDelta`, and its pivot sits at the anchors'
/// reference point (the anchors interpolated by the pivot) plus `anchoredPosition`.
/// The parent's rectangle is its own RectTransform's, or the Canvas's reference size at
/// the root of an interface tree; an element without either lies in an empty rectangle.
class RectTransform : public Component {
public:
    static constexpr const char* kClassName = "RectTransform";
    static void describe(ClassBuilder<RectTransform>& b);

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    glm::vec2 pivot{0.5f, 0.5f};

    /// The size of the parent's rectangle (the canvas's reference size at the root).
    glm::vec2 parentSize() const;
    /// The element's size.
    glm::vec2 size() const;
    /// The rectangle in the element's own space, relative to its pivot.
    UiRect rect() const;
    /// The rectangle in canvas space (origin at the canvas's lower left).
    UiRect canvasRect() const;

    /// Sets the size along one axis (0 horizontal, 1 vertical), whatever the anchors.
    void setSizeWithCurrentAnchors(int axis, float size);
    /// Places the element at `inset` from the parent's left (axis 0) or top (axis 1) edge
    /// with `size` along that axis: the anchors along the axis move to that edge.
    void setInsetAndSizeFromParentEdge(int axis, float inset, float size);

    /// The lower-left corner's distance from the lower-left anchor, and the upper-right
    /// corner's from the upper-right anchor; setting one keeps the other corner in place.
    glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
    void setOffsetMin(const glm::vec2& value);
    void setOffsetMax(const glm::vec2& value);

    /// Width and height of the rect, for inspection.
    glm::vec2 rectSize() const { return size(); }
};

} // namespace rt
