/*
 * Publishes the settings shared by row and column groups to content, and holds the body of the
 * abstract base's destructor.
 */
#include "platform/ui/layout/LayoutGroup.h"

namespace rt {

// Derived destructors call this one, so it needs a body although it is declared pure virtual.
LayoutGroup::~LayoutGroup() = default;

void LayoutGroup::describe(ClassBuilder<LayoutGroup>& b) {
    b.field("spacing", &LayoutGroup::spacing)
        .field("padding", &LayoutGroup::padding)
        .field("childControlWidth", &LayoutGroup::childControlWidth)
        .field("childControlHeight", &LayoutGroup::childControlHeight)
        .field("childForceExpandWidth", &LayoutGroup::childForceExpandWidth)
        .field("childForceExpandHeight", &LayoutGroup::childForceExpandHeight);
}

} // namespace rt
