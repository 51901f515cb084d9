/*
 * Derives an element's rectangle from its anchors, position, size delta and pivot each time it is
 * asked, with no cached result. size() asks parentSize(), which asks the parent's size() in turn,
 * so a query climbs the tree until a Canvas or an object without a rectangle ends it. canvasRect()
 * climbs the same way for the origin, while the setters work backwards from a wanted edge or size
 * to the stored fields.
 */
#include "platform/ui/layout/RectTransform.h"

#include "platform/ui/layout/Canvas.h"

namespace rt {

void RectTransform::describe(ClassBuilder<RectTransform>& b) {
    b.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .field("pivot", &RectTransform::pivot)
        .property("offsetMin", &RectTransform::offsetMin)
        .property("offsetMax", &RectTransform::offsetMax)
        .property("rectSize", &RectTransform::rectSize);
}

// The size loses what the corner moves, and the position gains the share 1 - pivot of it, which
// leaves offsetMax() unchanged: with pivot 0.25, a move of 8 takes 8 off the size and adds 6 to
// the position.
void RectTransform::setOffsetMin(const glm::vec2& value) {
    const glm::vec2 offset = value - offsetMin();
    sizeDelta -= offset;
    anchoredPosition += offset * (glm::vec2(1.0f) - pivot);
}

void RectTransform::setOffsetMax(const glm::vec2& value) {
    const glm::vec2 offset = value - offsetMax();
    sizeDelta += offset;
    anchoredPosition += offset * pivot;
}

glm::vec2 RectTransform::parentSize() const {
    SceneObject* parent = object().parent();
    if (parent) {
        if (auto* rt = parent->getComponent<RectTransform>()) {
            return rt->size();
        }
        if (auto* canvas = parent->getComponent<Canvas>()) {
            return canvas->size();
        }
    }
    // Reached when the parent offers no size, as for a canvas at the root.
    if (auto* canvas = object().getComponent<Canvas>()) {
        return canvas->size();
    }
    return glm::vec2(0.0f);
}

glm::vec2 RectTransform::size() const {
    if (object().getComponent<Canvas>()) {
        return object().getComponent<Canvas>()->size();
    }
    return parentSize() * (anchorMax - anchorMin) + sizeDelta;
}

UiRect RectTransform::rect() const {
    const glm::vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

UiRect RectTransform::canvasRect() const {
    const glm::vec2 s = size();
    if (object().getComponent<Canvas>()) {
        return {0.0f, 0.0f, s.x, s.y};
    }
    glm::vec2 parentMin(0.0f);
    SceneObject* parent = object().parent();
    if (parent) {
        if (auto* prt = parent->getComponent<RectTransform>()) {
            const UiRect pr = prt->canvasRect();
            parentMin = {pr.x, pr.y};
        }
    }
    const glm::vec2 ps = parentSize();
    const glm::vec2 reference = parentMin + ps * (anchorMin + (anchorMax - anchorMin) * pivot);
    const glm::vec2 pivotAt = reference + anchoredPosition;
    return {pivotAt.x - pivot.x * s.x, pivotAt.y - pivot.y * s.y, s.x, s.y};
}

void RectTransform::setSizeWithCurrentAnchors(int axis, float value) {
    const glm::vec2 ps = parentSize();
    // With a parent of 400 and anchors 0 to 1, a size of 300 needs a delta of -100.
    sizeDelta[axis] = value - ps[axis] * (anchorMax[axis] - anchorMin[axis]);
}

void RectTransform::setInsetAndSizeFromParentEdge(int axis, float inset, float value) {
    // Axis 1 counts from the top edge, as layout groups place their children downwards.
    const float edge = axis == 1 ? 1.0f : 0.0f;
    anchorMin[axis] = edge;
    anchorMax[axis] = edge;
    sizeDelta[axis] = value;
    if (axis == 0) {
        anchoredPosition[axis] = inset + value * pivot[axis];
    } else {
        // Inset 10, size 40 and pivot 0.5 give -30: the pivot lies below the top edge, as y points
        // up.
        anchoredPosition[axis] = -inset - value * (1.0f - pivot[axis]);
    }
}

} // namespace rt
