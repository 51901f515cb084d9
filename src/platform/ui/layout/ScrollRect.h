#pragma once
/// A scroll view: a viewport that shows part of a larger content rectangle.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <glm/glm.hpp>

namespace rt {

class RectTransform;
class Slider;

/// A scroll view (content class "ScrollRect"). The viewport is `viewport`, or the object's
/// own rectangle; `content` is moved inside it. The normalised position is 0 at the left
/// and bottom, 1 at the right and top, along each axis that scrolls; content no larger
/// than the viewport does not move. Scroll bars are sliders from 0 to 1 that follow the
/// position; moving one moves the content.
class ScrollRect : public Component {
public:
    static constexpr const char* kClassName = "ScrollRect";
    static void describe(ClassBuilder<ScrollRect>& b);

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    Handle<Slider> horizontalScrollbar;
    Handle<Slider> verticalScrollbar;

    /// The content's position in the viewport, in 0..1 along each axis.
    glm::vec2 normalizedPosition() const;
    /// Moves the content; values are clamped to 0..1; the scroll bars follow.
    void setNormalizedPosition(const glm::vec2& position);
    void setHorizontalNormalizedPosition(float x);
    void setVerticalNormalizedPosition(float y);

protected:
    void onLateUpdate() override;

private:
    RectTransform* viewRect() const;
    float position(int axis) const;
    void setPosition(int axis, float value);
    glm::vec2 m_lastBars{-1.0f};
};

} // namespace rt
