/*
 * Publishes the grid's settings to content and works out how many cells fit in a row.
 */
#include "platform/ui/layout/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace rt {

void GridLayoutGroup::describe(ClassBuilder<GridLayoutGroup>& b) {
    b.field("cellSize", &GridLayoutGroup::cellSize)
        .field("spacing", &GridLayoutGroup::spacing)
        .field("padding", &GridLayoutGroup::padding)
        .field("centerRows", &GridLayoutGroup::centerRows);
}

// With a width of 320, no padding, cells of 100 and spacing of 10, (320 + 10) / 110 gives 3. The
// small addend keeps a quotient that float rounding left just under 3 from dropping to 2.
int GridLayoutGroup::columnsFor(float width) const {
    const float inner = width - padding.x - padding.y;
    const float step = cellSize.x + spacing.x;
    if (step <= 0.0f) {
        return 1;
    }
    // A row of n cells needs n × cell + (n − 1) × spacing.
    return std::max(1, static_cast<int>(std::floor((inner + spacing.x) / step + 1e-4f)));
}

} // namespace rt
