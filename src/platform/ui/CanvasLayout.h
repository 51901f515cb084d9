#pragma once
/// Screen rectangles of the interface elements: an element with a RectTransform below a
/// Canvas has its laid-out rectangle; others follow an interim rule that lays out content
/// without rectangles readably (docs/renderer.md, "Interface layout").

#include "platform/text/TextLayout.h"

namespace rt {

class Canvas;
class Engine;
class SceneObject;
class TextDisplay;
class UIText;

/// Rectangles are in screen pixels, x to the right and y downwards from the top left.
class CanvasLayout {
public:
    /// The engine's layout, made on first use; the renderer draws with it and the pointer
    /// router hit-tests with it, so both see the same rectangles.
    static CanvasLayout& of(Engine& engine);

    struct Rect {
        float x = 0;
        float y = 0;
        float w = 0;
        float h = 0;
        bool contains(float px, float py) const {
            return px >= x && px < x + w && py >= y && py < y + h;
        }
    };

    /// True for an object the canvas draws or hit-tests: it has an image, a raw image, a
    /// control or an interface text (3D text labels belong to the scene).
    static bool isElement(const SceneObject& object);
    /// Items of the flow: texts, sliders and buttons, stacked in child order.
    static bool isFlowItem(const SceneObject& object);
    /// The text of an interface text display, 3D labels excluded; nullptr otherwise.
    static const TextDisplay* interfaceText(const SceneObject& object);

    /// The nearest Canvas on the object or its ancestors, or nullptr.
    static const Canvas* canvasOf(const SceneObject& object);

    /// The object's rectangle on a screen of the given size: its RectTransform's canvas
    /// rectangle mapped to the screen by the canvas's uniform scale when it has one and lies
    /// below a Canvas (the canvas is laid out for that screen size first if its last pass was
    /// for another), else the interim rule (filling the parent, or the flow).
    Rect rectOf(const SceneObject& object, float screenWidth, float screenHeight);

    /// The screen rectangle the object is clipped to: the intersection of the viewports of
    /// the enabled scroll views it lies inside (below the viewport object). False when no
    /// scroll view clips it.
    bool clipOf(const SceneObject& object, float screenWidth, float screenHeight, Rect& clip);

    /// The sizing rule of a text display: a Text's own, 14 units for other kinds.
    static text::Style styleOf(const TextDisplay& text);
    /// The text laid out in a box of width × height screen pixels at its canvas's scale, by
    /// rt::text::layoutText (kept until an input changes): what the renderer draws and what
    /// a rectangle must hold.
    static const text::Block& textBlock(const TextDisplay& text, float width, float height);
    /// Height in pixels of the text wrapped at `width` pixels.
    static float textHeight(const TextDisplay& text, float width);

private:
    static bool isAncestor(const SceneObject& ancestor, const SceneObject& object);
    float flowHeight(const SceneObject& item, float parentWidth);
    static float flowWidth(const SceneObject& item, float parentWidth);
};

} // namespace rt
