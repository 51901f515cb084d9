/*
 * Computes an interface object's screen rectangle from its place in the tree. rectOf recurses to
 * the root, which fills the screen, and derives each level from its parent's rectangle. A slider's
 * child becomes its fill, a flow item is stacked with its siblings, and other objects take the
 * parent's whole area. Measured text heights are kept in m_measured between calls.
 */
#include "platform/desktop/CanvasLayout.h"

#include "platform/SceneObject.h"
#include "platform/TextLabel3D.h"
#include "platform/UIText.h"
#include "platform/text/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace rt {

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

int CanvasLayout::pixelSize(const TextDisplay& text) {
    // Rounds to whole pixels within 1 to 512, so 17.5 gives 18.
    if (const auto* ui = dynamic_cast<const UIText*>(&text)) {
        return std::clamp(int(std::lround(ui->fontSize)), 1, 512);
    }
    return 14;
}

float CanvasLayout::textHeight(const TextDisplay& text, float width) {
    int size = pixelSize(text);
    // Entries are keyed by the text's address; a change of size, width or content causes a new
    // measurement.
    auto& m = m_measured[&text];
    if (m.size == size && m.width == width && m.text == text.text()) {
        return m.height;
    }
    auto font = Font::get(size);
    m.text = text.text();
    m.width = width;
    m.size = size;
    // Without a font the pixel size stands in as the height.
    m.height = font ? font->preferredHeight(m.text, width) : float(size);
    return m.height;
}

float CanvasLayout::flowWidth(const SceneObject& item, float parentWidth) {
    if (item.getComponent<Slider>() != nullptr) {
        return std::round(parentWidth * 0.5f);
    }
    // A button that carries its own text falls through to the text width. Others take 60% of the
    // parent up to 280: 240 in a parent of 400, 280 in one of 1000.
    if (item.getComponent<Button>() != nullptr && interfaceText(item) == nullptr) {
        return std::min(280.0f, std::round(parentWidth * 0.6f));
    }
    return std::round(parentWidth * 0.8f);
}

float CanvasLayout::flowHeight(const SceneObject& item, float parentWidth) {
    if (item.getComponent<Slider>() != nullptr) {
        return kSliderHeight;
    }
    // Measured at the same width that rectOf gives the item, since the height depends on it.
    if (const auto* t = interfaceText(item)) {
        return std::ceil(textHeight(*t, flowWidth(item, parentWidth)));
    }
    return kButtonHeight;
}

CanvasLayout::Rect CanvasLayout::rectOf(const SceneObject& object, float screenWidth,
                                        float screenHeight) {
    const SceneObject* parent = object.parent();
    if (parent == nullptr) {
        return {0, 0, screenWidth, screenHeight};
    }
    Rect p = rectOf(*parent, screenWidth, screenHeight);
    // Tested before the flow, so even a text or button below a slider is laid out as its fill. A
    // value of 0.25 in a bar 200 wide gives 50.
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
        // The gap goes in before an item once something is above it, so none trails the last one.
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
    // The block ends at 94% of the parent's height. With two plain buttons in a parent at y = 0
    // and 1000 high, total is 56 + 12 + 56 = 124, so the first starts at 940 - 124 = 816 and the
    // second, with `above` at 68, at 884.
    float top = p.y + p.h * (1.0f - kBottomMargin) - total + above;
    float w = flowWidth(object, p.w);
    return {std::round(p.x + (p.w - w) * 0.5f), std::round(top), w, flowHeight(object, p.w)};
}

} // namespace rt
