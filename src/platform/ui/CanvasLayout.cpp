#include "platform/ui/CanvasLayout.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/text/TextLabel3D.h"
#include "platform/text/TextLayout.h"
#include "platform/text/UIText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/layout/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace rt {

CanvasLayout& CanvasLayout::of(Engine& engine) {
    return engine.stateOrMake<CanvasLayout>([] { return std::make_shared<CanvasLayout>(); });
}

namespace {
constexpr float kSpacing = 12.0f;
constexpr float kBottomMargin = 0.06f; // of the parent's height
constexpr float kSliderHeight = 14.0f;
constexpr float kButtonHeight = 56.0f;
} // namespace

const TextDisplay* CanvasLayout::interfaceText(const SceneObject& object) {
    const auto* t = object.getComponent<TextDisplay>();
    if (t == nullptr || dynamic_cast<const TextLabel3D*>(t) != nullptr) {
        return nullptr;
    }
    return t;
}

bool CanvasLayout::isElement(const SceneObject& object) {
    return object.getComponent<Graphic>() != nullptr ||
           object.getComponent<Selectable>() != nullptr || interfaceText(object) != nullptr;
}

bool CanvasLayout::isFlowItem(const SceneObject& object) {
    return object.getComponent<Slider>() != nullptr || object.getComponent<Button>() != nullptr ||
           interfaceText(object) != nullptr;
}

text::Style CanvasLayout::styleOf(const TextDisplay& text) {
    if (const auto* ui = dynamic_cast<const UIText*>(&text)) {
        return ui->style();
    }
    return text::Style::ofSize(14.0f);
}

const text::Block& CanvasLayout::textBlock(const TextDisplay& text, float width, float height) {
    return text::cachedLayout(&text, text.text(), styleOf(text), Canvas::scaleOf(text.object()),
                              width, height);
}

float CanvasLayout::textHeight(const TextDisplay& text, float width) {
    return textBlock(text, width, 0.0f).height;
}

float CanvasLayout::flowWidth(const SceneObject& item, float parentWidth) {
    if (item.getComponent<Slider>() != nullptr) {
        return std::round(parentWidth * 0.5f);
    }
    if (item.getComponent<Button>() != nullptr && interfaceText(item) == nullptr) {
        return std::min(280.0f, std::round(parentWidth * 0.6f));
    }
    return std::round(parentWidth * 0.8f);
}

float CanvasLayout::flowHeight(const SceneObject& item, float parentWidth) {
    if (item.getComponent<Slider>() != nullptr) {
        return kSliderHeight;
    }
    if (const auto* t = interfaceText(item)) {
        return std::ceil(textHeight(*t, flowWidth(item, parentWidth)));
    }
    return kButtonHeight;
}

const Canvas* CanvasLayout::canvasOf(const SceneObject& object) {
    // The nearest: a Canvas's own rectangle is where canvas coordinates start.
    for (const SceneObject* o = &object; o != nullptr; o = o->parent()) {
        if (const auto* c = o->getComponent<Canvas>()) {
            return c;
        }
    }
    return nullptr;
}

bool CanvasLayout::clipOf(const SceneObject& object, float screenWidth, float screenHeight,
                          Rect& clip) {
    bool clipped = false;
    for (const SceneObject* o = object.parent(); o != nullptr; o = o->parent()) {
        const auto* scroll = o->getComponent<ScrollRect>();
        if (scroll == nullptr || !scroll->enabled()) {
            continue;
        }
        const RectTransform* view = scroll->viewport.get();
        const SceneObject& viewObject = view ? view->object() : *o;
        // The viewport's own children (the content) are inside it; the viewport object
        // itself and its other ancestors' elements are not clipped by it.
        if (&viewObject != &object && !isAncestor(viewObject, object)) {
            continue;
        }
        Rect v = rectOf(viewObject, screenWidth, screenHeight);
        if (clipped) {
            const float x0 = std::max(clip.x, v.x);
            const float y0 = std::max(clip.y, v.y);
            const float x1 = std::min(clip.x + clip.w, v.x + v.w);
            const float y1 = std::min(clip.y + clip.h, v.y + v.h);
            v = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
        clip = v;
        clipped = true;
    }
    return clipped;
}

bool CanvasLayout::isAncestor(const SceneObject& ancestor, const SceneObject& object) {
    for (const SceneObject* o = object.parent(); o != nullptr; o = o->parent()) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

CanvasLayout::Rect CanvasLayout::rectOf(const SceneObject& object, float screenWidth,
                                        float screenHeight) {
    if (const auto* rt = object.getComponent<RectTransform>()) {
        if (const Canvas* found = canvasOf(object)) {
            auto* canvas = const_cast<Canvas*>(found);
            // Canvas units depend on the screen size when the canvas scales with the screen:
            // asked for another size than the last pass's, the tree is laid out for it first.
            if (canvas->screenSize() != glm::vec2(screenWidth, screenHeight)) {
                canvas->layoutFor(screenWidth, screenHeight);
            }
            // Canvas units (origin at the lower left, y up) to pixels by one uniform scale.
            const float s = canvas->scale();
            const glm::vec2 o = canvas->offset();
            const UiRect r = rt->canvasRect();
            return {o.x + r.x * s, screenHeight - o.y - (r.y + r.height) * s, r.width * s,
                    r.height * s};
        }
    }
    const SceneObject* parent = object.parent();
    if (parent == nullptr) {
        return {0, 0, screenWidth, screenHeight};
    }
    Rect p = rectOf(*parent, screenWidth, screenHeight);
    if (const auto* slider = parent->getComponent<Slider>()) {
        // The fill of a bar: its left part, as far as the value.
        float f = std::clamp(slider->normalizedValue(), 0.0f, 1.0f);
        return {p.x, p.y, std::round(p.w * f), p.h};
    }
    if (!isFlowItem(object)) {
        return p;
    }
    // The flow: the parent's active flow items stacked top to bottom in child order, the
    // block centred horizontally and resting above the parent's bottom margin.
    float total = 0;
    float above = 0;
    bool seen = false;
    for (const auto& c : parent->children()) {
        if (!c->activeSelf() || !isFlowItem(*c)) {
            continue;
        }
        float h = flowHeight(*c, p.w);
        if (total > 0) {
            total += kSpacing;
        }
        if (c.get() == &object) {
            above = total;
            seen = true;
        }
        total += h;
    }
    if (!seen) {
        // An inactive item takes no room; give it where it would start.
        above = total;
    }
    float top = p.y + p.h * (1.0f - kBottomMargin) - total + above;
    float w = flowWidth(object, p.w);
    return {std::round(p.x + (p.w - w) * 0.5f), std::round(top), w, flowHeight(object, p.w)};
}

} // namespace rt
