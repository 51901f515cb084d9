/*
 * Sizes and places the rectangles of an interface tree. The sweeps go from parent to child, one
 * axis at a time: an element first fits its own size and then places its children inside it. The
 * size queries work the other way, asking the children recursively what they need. Some of their
 * answers come from rectangles already set, such as a text's height at its current width, which is
 * why widths are swept before heights.
 */
#include "platform/ui/layout/LayoutSystem.h"

#include "platform/core/SceneObject.h"
#include "platform/text/TextLayout.h"
#include "platform/text/UIText.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/layout/ContentSizeFitter.h"
#include "platform/ui/layout/GridLayoutGroup.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/ProportionFitter.h"
#include "platform/ui/layout/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace rt::layout {

namespace {

// A disabled LayoutElement counts as absent, so neither its sizes nor its ignoreLayout has any
// effect.
const LayoutElement* elementOf(const SceneObject& o) {
    const auto* le = o.getComponent<LayoutElement>();
    return le && le->enabled() ? le : nullptr;
}

const LayoutGroup* groupOf(const SceneObject& o) {
    const auto* g = o.getComponent<LayoutGroup>();
    return g && g->enabled() ? g : nullptr;
}

// Children a group places: active, with a rectangle, not ignoring layout.
bool takesPart(const SceneObject& child) {
    // An object queued for destruction gives up its place at once. The RectTransform test also
    // lets the placing loops use that component without checking it again.
    if (!child.activeSelf() || child.isDestroyQueued() || !child.getComponent<RectTransform>()) {
        return false;
    }
    const LayoutElement* le = elementOf(child);
    return !(le && le->ignoreLayout);
}

float currentSize(const SceneObject& o, int axis) {
    const auto* rt = o.getComponent<RectTransform>();
    return rt ? rt->size()[axis] : 0.0f;
}

// Gives -1, the mark for unset, when there is no element, so callers have a single case to test.
// The two member pointers name the width and height variants of one setting.
float leValue(const LayoutElement* le, int axis, float LayoutElement::*w, float LayoutElement::*h) {
    return le ? (axis == 0 ? le->*w : le->*h) : -1.0f;
}

// The size a group uses for a child along an axis.
float childSize(const LayoutGroup& g, const SceneObject& child, int axis) {
    return g.controls(axis) ? preferredSize(child, axis) : currentSize(child, axis);
}

// Along the main axis the children add up with spacing between neighbours; across it the largest
// one counts. Three children of 50 with spacing 10 and padding 5 at each end need 10 + 150 + 20 =
// 180 along and 10 + 50 = 60 across. Children whose size the group does not control count with
// their current size, even when the minimum is asked for.
float groupSize(const LayoutGroup& g, const SceneObject& o, int axis, bool minimum) {
    float total = g.paddingStart(axis) + g.paddingEnd(axis);
    float along = 0.0f;
    float across = 0.0f;
    int count = 0;
    for (const auto& ch : o.children()) {
        if (!takesPart(*ch)) {
            continue;
        }
        const float s = minimum ? (g.controls(axis) ? minSize(*ch, axis) : currentSize(*ch, axis))
                                : childSize(g, *ch, axis);
        along += s;
        across = std::max(across, s);
        ++count;
    }
    if (axis == g.mainAxis()) {
        return total + along + (count > 1 ? g.spacing * static_cast<float>(count - 1) : 0.0f);
    }
    return total + across;
}

void applyFitter(SceneObject& o, int axis) {
    const auto* fitter = o.getComponent<ContentSizeFitter>();
    auto* rt = o.getComponent<RectTransform>();
    if (!fitter || !fitter->enabled() || !rt) {
        return;
    }
    switch (fitter->fit(axis)) {
    case ContentSizeFitter::FitMode::Unconstrained:
        return;
    case ContentSizeFitter::FitMode::MinSize:
        rt->setSizeWithCurrentAnchors(axis, minSize(o, axis));
        return;
    case ContentSizeFitter::FitMode::PreferredSize:
        rt->setSizeWithCurrentAnchors(axis, preferredSize(o, axis));
        return;
    }
}

const GridLayoutGroup* gridOf(const SceneObject& o) {
    const auto* g = o.getComponent<GridLayoutGroup>();
    return g && g->enabled() ? g : nullptr;
}

int gridCount(const SceneObject& o) {
    int n = 0;
    for (const auto& ch : o.children()) {
        n += takesPart(*ch) ? 1 : 0;
    }
    return n;
}

// A grid's size along an axis: its width holds the cells it has now; its height, the rows
// they make at its current width.
float gridSize(const GridLayoutGroup& g, const SceneObject& o, int axis) {
    const int n = gridCount(o);
    if (axis == 0) {
        return g.padding.x + g.padding.y + g.cellSize.x;
    }
    const int columns = g.columnsFor(currentSize(o, 0));
    // Rounds up, so that a part-filled row counts: 7 cells in 3 columns make (7 + 2) / 3 = 3 rows.
    // An empty grid has no rows and asks for its padding alone.
    const int rows = n == 0 ? 0 : (n + columns - 1) / columns;
    return g.padding.z + g.padding.w + static_cast<float>(rows) * g.cellSize.y +
           static_cast<float>(std::max(0, rows - 1)) * g.spacing.y;
}

void applyGrid(SceneObject& o, int axis) {
    const GridLayoutGroup* g = gridOf(o);
    if (!g) {
        return;
    }
    const float width = currentSize(o, 0);
    // Limited to the number of cells, so that a lone short row is centred by its real width: two
    // cells where five would fit count as two columns. The inner maximum keeps the divisor below
    // at 1 or more when there are no cells.
    const int columns = std::min(g->columnsFor(width), std::max(1, gridCount(o)));
    float start = axis == 0 ? g->padding.x : g->padding.z;
    if (axis == 0 && g->centerRows) {
        const float row = static_cast<float>(columns) * g->cellSize.x +
                          static_cast<float>(columns - 1) * g->spacing.x;
        // Two cells of 100 with spacing 10 make a row of 210, so in an unpadded width of 320 they
        // start at 55. A row wider than the grid stays at the left padding.
        start += std::max(0.0f, (width - g->padding.x - g->padding.y - row) * 0.5f);
    }
    int i = 0;
    for (const auto& ch : o.children()) {
        if (!takesPart(*ch)) {
            continue;
        }
        // The index counts only the children that take part, so skipped ones leave no hole. With 3
        // columns, index 4 lands in column 1 of row 1.
        const int cell = axis == 0 ? i % columns : i / columns;
        const float step = g->cellSize[axis] + g->spacing[axis];
        ch->getComponent<RectTransform>()->setInsetAndSizeFromParentEdge(
            axis, start + static_cast<float>(cell) * step, g->cellSize[axis]);
        ++i;
    }
}

void applyGroup(SceneObject& o, int axis) {
    applyGrid(o, axis);
    const LayoutGroup* g = groupOf(o);
    if (!g) {
        return;
    }
    const float inner = currentSize(o, axis) - g->paddingStart(axis) - g->paddingEnd(axis);
    const bool main = axis == g->mainAxis();
    const bool control = g->controls(axis);
    // Across the main axis the children do not compete for space, so each is sized by itself and
    // starts at the padding.
    if (!main) {
        for (const auto& ch : o.children()) {
            if (!takesPart(*ch)) {
                continue;
            }
            float s = currentSize(*ch, axis);
            if (control) {
                const float flex = g->forceExpand(axis) ? std::max(flexibleSize(*ch, axis), 1.0f)
                                                        : flexibleSize(*ch, axis);
                // A flexible child fills the inner size and others take their preferred size, cut
                // to the inner size. The minimum wins over both: with an inner size of 100, a
                // preferred size of 150 and a minimum of 120, the child gets 120 and overflows.
                s = std::max(minSize(*ch, axis),
                             std::min(inner, flex > 0.0f ? inner : preferredSize(*ch, axis)));
            }
            ch->getComponent<RectTransform>()->setInsetAndSizeFromParentEdge(
                axis, g->paddingStart(axis), s);
        }
        return;
    }
    // The main axis takes two loops: the total size and the total flexible weight must be known
    // before the first child can be given its share.
    float used = 0.0f;
    float flexTotal = 0.0f;
    int count = 0;
    for (const auto& ch : o.children()) {
        if (!takesPart(*ch)) {
            continue;
        }
        used += childSize(*g, *ch, axis);
        if (control) {
            // Forced expansion counts a child with a weight of at least 1, so children without a
            // flexible size get a share too.
            flexTotal += g->forceExpand(axis) ? std::max(flexibleSize(*ch, axis), 1.0f)
                                              : flexibleSize(*ch, axis);
        }
        ++count;
    }
    used += count > 1 ? g->spacing * static_cast<float>(count - 1) : 0.0f;
    // When the children ask for more than there is, nothing is shared out; they keep their sizes
    // and run past the end instead of being shrunk.
    const float spare = std::max(0.0f, inner - used);
    float pos = g->paddingStart(axis);
    for (const auto& ch : o.children()) {
        if (!takesPart(*ch)) {
            continue;
        }
        float s = childSize(*g, *ch, axis);
        if (control && flexTotal > 0.0f) {
            // The weight must follow the same rule as in the loop above, or the shares would not
            // add up to the spare space. With 90 to spare, weights of 1 and 2 add 30 and 60.
            const float flex = g->forceExpand(axis) ? std::max(flexibleSize(*ch, axis), 1.0f)
                                                    : flexibleSize(*ch, axis);
            s += spare * flex / flexTotal;
        }
        ch->getComponent<RectTransform>()->setInsetAndSizeFromParentEdge(axis, pos, s);
        pos += s + g->spacing;
    }
}

void applyAspect(SceneObject& o) {
    const auto* fitter = o.getComponent<ProportionFitter>();
    auto* rt = o.getComponent<RectTransform>();
    // The ratio is width divided by height; it serves as a divisor below, so zero and negative
    // values leave the element as it is.
    if (!fitter || !fitter->enabled() || !rt || fitter->aspectRatio <= 0.0f) {
        return;
    }
    const float ratio = fitter->aspectRatio;
    const glm::vec2 size = rt->size();
    const glm::vec2 parent = rt->parentSize();
    switch (fitter->aspectMode) {
    case ProportionFitter::AspectMode::None:
        return;
    case ProportionFitter::AspectMode::WidthControlsHeight:
        rt->setSizeWithCurrentAnchors(1, size.x / ratio);
        return;
    case ProportionFitter::AspectMode::HeightControlsWidth:
        rt->setSizeWithCurrentAnchors(0, size.y * ratio);
        return;
    case ProportionFitter::AspectMode::FitInParent:
    case ProportionFitter::AspectMode::EnvelopeParent: {
        if (parent.y <= 0.0f) {
            return;
        }
        // Tells whether the parent's width or its height sets the size. In a parent of 200 × 100
        // with a ratio of 1, FitInParent goes by the height and gives 100 × 100, while
        // EnvelopeParent goes by the width and gives 200 × 200.
        const bool widthBound =
            (parent.x / parent.y > ratio) ==
            (fitter->aspectMode == ProportionFitter::AspectMode::EnvelopeParent);
        const glm::vec2 want = widthBound ? glm::vec2(parent.x, parent.x / ratio)
                                          : glm::vec2(parent.y * ratio, parent.y);
        rt->anchorMin = glm::vec2(0.0f);
        rt->anchorMax = glm::vec2(1.0f);
        rt->anchoredPosition = glm::vec2(0.0f);
        // With the anchors stretched over the whole parent, sizeDelta is the difference from the
        // parent's size: 100 × 100 in 200 × 100 gives (-100, 0).
        rt->sizeDelta = want - parent;
        return;
    }
    }
}

void sweep(SceneObject& o, int axis) {
    // The fitter goes first, so that the group places the children inside the fitted size. The
    // parent's group has already run by then, so an element's own fitter has the last word on its
    // size in this sweep.
    applyFitter(o, axis);
    applyGroup(o, axis);
    for (const auto& ch : o.children()) {
        // The whole subtree of an inactive child is passed over and keeps the rectangles it had.
        if (ch->activeSelf()) {
            sweep(*ch, axis);
        }
    }
}

void sweepAspect(SceneObject& o) {
    // Applied before the children, whose FitInParent and EnvelopeParent modes read the size this
    // element ends up with.
    applyAspect(o);
    for (const auto& ch : o.children()) {
        if (ch->activeSelf()) {
            sweepAspect(*ch);
        }
    }
}

} // namespace

// The width goes in as pixels and the height comes back in interface units: at a scale of 2, a
// width of 100 wraps at 200 pixels, and a text 60 pixels high is reported as 30.
float textPreferredHeight(const UIText& text, float width) {
    // Measured in screen pixels at the canvas's scale, as the renderer draws it.
    const float scale = Canvas::scaleOf(text.object());
    return text::cachedLayout(static_cast<const TextDisplay*>(&text), text.text(), text.style(),
                              scale, width * scale, 0.0f)
               .height /
           scale;
}

// Passes 0 as the wrap width, so the result does not depend on the element's current rectangle,
// unlike the height.
float textPreferredWidth(const UIText& text) {
    const float scale = Canvas::scaleOf(text.object());
    return text::cachedLayout(static_cast<const TextDisplay*>(&text), text.text(), text.style(),
                              scale, 0.0f, 0.0f)
               .width /
           scale;
}

float minSize(const SceneObject& o, int axis) {
    const float own =
        leValue(elementOf(o), axis, &LayoutElement::minWidth, &LayoutElement::minHeight);
    // A minimum set on the element replaces the group's sum, even when it is smaller. A grid or a
    // text adds no minimum of its own, so such an element reports 0 unless one is set.
    if (own >= 0.0f) {
        return own;
    }
    if (const LayoutGroup* g = groupOf(o)) {
        return groupSize(*g, o, axis, true);
    }
    return 0.0f;
}

// The first source found decides, in the order of the checks below, and the result never falls
// under the minimum: a preferred size of 40 with a minimum of 60 gives 60.
float preferredSize(const SceneObject& o, int axis) {
    const LayoutElement* le = elementOf(o);
    const float own =
        leValue(le, axis, &LayoutElement::preferredWidth, &LayoutElement::preferredHeight);
    const float least = std::max(0.0f, minSize(o, axis));
    if (own >= 0.0f) {
        return std::max(own, least);
    }
    if (const LayoutGroup* g = groupOf(o)) {
        return std::max(groupSize(*g, o, axis, false), least);
    }
    if (const GridLayoutGroup* g = gridOf(o)) {
        return std::max(gridSize(*g, o, axis), least);
    }
    if (const auto* text = o.getComponent<UIText>(); text && text->enabled()) {
        // The height is measured at the width the element has now, so it is right only once the
        // widths have been swept.
        const float s =
            axis == 0 ? textPreferredWidth(*text) : textPreferredHeight(*text, currentSize(o, 0));
        return std::max(s, least);
    }
    return least;
}

float flexibleSize(const SceneObject& o, int axis) {
    // Turns the unset -1 into 0, so that it cannot lower the total weight a group adds up.
    return std::max(0.0f, leValue(elementOf(o), axis, &LayoutElement::flexibleWidth,
                                  &LayoutElement::flexibleHeight));
}

float preferredHeight(const SceneObject& o) {
    return preferredSize(o, 1);
}

void layoutTree(SceneObject& root) {
    sweep(root, 0);
    sweep(root, 1);
    sweepAspect(root);
    // A child whose width the group does not control is placed by its current width. If an aspect
    // fitter has just widened it, its neighbours in the row move over only through this extra
    // sweep.
    sweep(root, 0);
}

void rebuildLayout(SceneObject& object) {
    SceneObject* top = &object;
    // Goes on to the root instead of stopping at the first canvas, so with nested canvases the
    // outermost one wins. Canvas::scaleOf() differs: it takes the nearest.
    for (SceneObject* o = &object; o; o = o->parent()) {
        if (o->getComponent<Canvas>()) {
            top = o;
        }
    }
    // Runs with the screen size the canvas already holds; only Canvas::layoutFor(), directly or
    // through layoutNow(), stores a new one.
    layoutTree(*top);
}

} // namespace rt::layout
