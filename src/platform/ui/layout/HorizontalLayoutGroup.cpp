/*
 * Publishes the fields of LayoutGroup unchanged, adding none of its own.
 */
#include "platform/ui/layout/HorizontalLayoutGroup.h"

namespace rt {

void HorizontalLayoutGroup::describe(ClassBuilder<HorizontalLayoutGroup>& b) {
    b.base<LayoutGroup>();
}

} // namespace rt
