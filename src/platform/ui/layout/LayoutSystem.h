#pragma once
/// The layout pass and the layout queries of the interface toolkit.
///
/// A pass lays a tree out in three sweeps, each from the root down: widths (fitters, then
/// groups placing their children), heights (texts are measured at the widths just set),
/// then aspect-ratio fitters, after which the widths are swept once more so that rows of
/// aspect-fitted elements are placed by their final widths. Canvas runs a pass over its
/// tree in the late per-frame step; rebuildLayout() runs one at once.

#include <string_view>

namespace rt {

class SceneObject;
class UIText;

namespace layout {

/// The size an element asks for along an axis (0 width, 1 height): its LayoutElement's
/// preferred size when set, else its layout group's (padding, children and spacing), else
/// its text's measured size (the height at the element's current width), else 0.
float preferredSize(const SceneObject& object, int axis);
/// The smallest size the element accepts: its LayoutElement's, its group's sum, else 0.
float minSize(const SceneObject& object, int axis);
/// Its LayoutElement's flexible size, or 0.
float flexibleSize(const SceneObject& object, int axis);
/// The element's preferred height (preferredSize along axis 1).
float preferredHeight(const SceneObject& object);
/// The height of the text of `text` wrapped at `width`, with the font of its size.
float textPreferredHeight(const UIText& text, float width);
/// The width of the text's longest line, unwrapped.
float textPreferredWidth(const UIText& text);

/// Lays out the tree below root (root's own rectangle is kept unless its fitters size it).
void layoutTree(SceneObject& root);
/// Lays out the whole interface tree the object belongs to (from its topmost ancestor with a
/// Canvas, else from the object itself), at once.
void rebuildLayout(SceneObject& object);

} // namespace layout
} // namespace rt
