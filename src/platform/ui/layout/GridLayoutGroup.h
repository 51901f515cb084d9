#pragma once
/// A layout group that places its children in cells of one size, row after row, as many to
/// a row as the group's width holds: the same cards make six columns on a wide screen and
/// three on a portrait phone.

#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace rt {

/// Content class "GridLayoutGroup". Children take part as in the row and column groups
/// (active, with a RectTransform, not ignoring layout); each is sized to `cellSize` and
/// placed from the upper left, left to right, then downwards. The rows are centred in the
/// width when `centerRows` is on. Its preferred height is the rows it needs at its width.
class GridLayoutGroup : public Component {
public:
    static constexpr const char* kClassName = "GridLayoutGroup";
    static void describe(ClassBuilder<GridLayoutGroup>& b);

    glm::vec2 cellSize{100.0f, 100.0f};
    /// Between neighbouring cells: horizontal, vertical.
    glm::vec2 spacing{0.0f, 0.0f};
    /// Inner margins: left, right, top, bottom.
    glm::vec4 padding{0.0f};
    bool centerRows = false;

    /// Cells a row holds at this inner width (at least 1).
    int columnsFor(float width) const;
};

} // namespace rt
