/*
 * Registers only what LayoutGroup provides, as the column adds no fields.
 */
#include "platform/ui/layout/VerticalLayoutGroup.h"

namespace rt {

void VerticalLayoutGroup::describe(ClassBuilder<VerticalLayoutGroup>& b) {
    b.base<LayoutGroup>();
}

} // namespace rt
