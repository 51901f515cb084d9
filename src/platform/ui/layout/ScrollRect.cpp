/*
 * Turns the offset between content and viewport into a 0..1 position and back, and keeps the
 * scroll bars in step. Both directions compare the two rectangles in canvas space and scale by the
 * overflow, which is the content's size beyond the viewport's. The public setters move the content
 * and then run onLateUpdate() at once, so the bars are refreshed without waiting for the next
 * frame.
 */
#include "platform/ui/layout/ScrollRect.h"

#include "platform/ui/Slider.h"
#include "platform/ui/layout/RectTransform.h"

#include <algorithm>

namespace rt {

void ScrollRect::describe(ClassBuilder<ScrollRect>& b) {
    b.field("content", &ScrollRect::content)
        .field("viewport", &ScrollRect::viewport)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
        .field("verticalScrollbar", &ScrollRect::verticalScrollbar)
        .property("normalizedPosition", &ScrollRect::normalizedPosition)
        .method("setHorizontalNormalizedPosition", &ScrollRect::setHorizontalNormalizedPosition)
        .method("setVerticalNormalizedPosition", &ScrollRect::setVerticalNormalizedPosition);
}

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) {
        return v;
    }
    return object().getComponent<RectTransform>();
}

float ScrollRect::position(int axis) const {
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (!c || !v) {
        return 0.0f;
    }
    const float overflow = c->size()[axis] - v->size()[axis];
    // Content that fits reads as 0, which also keeps a zero or negative divisor out of the
    // division below.
    if (overflow <= 0.0f) {
        return 0.0f;
    }
    const UiRect cr = c->canvasRect();
    const UiRect vr = v->canvasRect();
    const float offset = axis == 0 ? vr.x - cr.x : vr.y - cr.y;
    return std::clamp(offset / overflow, 0.0f, 1.0f);
}

void ScrollRect::setPosition(int axis, float value) {
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (!c || !v || (axis == 0 ? !horizontal : !vertical)) {
        return;
    }
    const float overflow = c->size()[axis] - v->size()[axis];
    if (overflow <= 0.0f) {
        return;
    }
    value = std::clamp(value, 0.0f, 1.0f);
    const UiRect cr = c->canvasRect();
    const UiRect vr = v->canvasRect();
    // With content 300 and viewport 100 the overflow is 200, so 0.25 puts the content's lower edge
    // 50 before the viewport's; the anchored position takes the difference from where that edge is
    // now.
    const float wantMin = (axis == 0 ? vr.x : vr.y) - value * overflow;
    c->anchoredPosition[axis] += wantMin - (axis == 0 ? cr.x : cr.y);
}

glm::vec2 ScrollRect::normalizedPosition() const {
    return {position(0), position(1)};
}

void ScrollRect::setNormalizedPosition(const glm::vec2& p) {
    setPosition(0, p.x);
    setPosition(1, p.y);
    onLateUpdate();
}

void ScrollRect::setHorizontalNormalizedPosition(float x) {
    // The other axis is given back its present position, so only the horizontal one is meant to
    // move.
    setNormalizedPosition({x, position(1)});
}

void ScrollRect::setVerticalNormalizedPosition(float y) {
    setNormalizedPosition({position(0), y});
}

void ScrollRect::onLateUpdate() {
    // A bar moved by the user since the last frame moves the content; otherwise the bars
    // follow the content.
    Slider* bars[2] = {horizontalScrollbar.get(), verticalScrollbar.get()};
    for (int axis = 0; axis < 2; ++axis) {
        Slider* bar = bars[axis];
        if (!bar) {
            continue;
        }
        // The initial -1 marks a bar not yet synchronised, so on the first pass it follows the
        // content instead of moving it.
        if (m_lastBars[axis] >= 0.0f && bar->value() != m_lastBars[axis]) {
            setPosition(axis, bar->value());
        }
        bar->setValueWithoutNotify(position(axis));
        // Read back from the bar, so a value that the slider stores differently does not pass for
        // a user's move.
        m_lastBars[axis] = bar->value();
    }
}

} // namespace rt
