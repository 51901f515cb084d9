#pragma once
/// Screen rectangles of the interface elements: an element with a RectTransform below a
/// Canvas has its laid-out rectangle; others follow an interim rule that lays out content
/// without rectangles readably (docs/renderer.md, "Interface layout").

#include <string>
#include <unordered_map>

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
    /// rectangle scaled from the canvas's reference size to the screen when it has one and
    /// lies below a Canvas, else the interim rule (filling the parent, or the flow).
    Rect rectOf(const SceneObject& object, float screenWidth, float screenHeight);

    /// The screen rectangle the object is clipped to: the intersection of the viewports of
    /// the enabled scroll views it lies inside (below the viewport object). False when no
    /// scroll view clips it.
    bool clipOf(const SceneObject& object, float screenWidth, float screenHeight, Rect& clip);

    /// Pixel size a text display is drawn at (its font size, 14 for kinds without one).
    static int pixelSize(const TextDisplay& text);
    /// Height of the text wrapped at `width`, measured with rt::Font and kept until the
    /// text, size or width changes.
    float textHeight(const TextDisplay& text, float width);

private:
    static bool isAncestor(const SceneObject& ancestor, const SceneObject& object);
    float flowHeight(const SceneObject& item, float parentWidth);
    static float flowWidth(const SceneObject& item, float parentWidth);

    struct Measured {
        std::string text;
        float width = -1;
        int size = 0;
        float height = 0;
    };
    std::unordered_map<const TextDisplay*, Measured> m_measured;
};

} // namespace rt
