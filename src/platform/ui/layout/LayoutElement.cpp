/*
 * Publishes an element's size requests to content. The layout queries take a minimum or preferred
 * size of 0 or more as set, so an explicit 0 differs from the default of -1.
 */
#include "platform/ui/layout/LayoutElement.h"

namespace rt {

void LayoutElement::describe(ClassBuilder<LayoutElement>& b) {
    b.field("ignoreLayout", &LayoutElement::ignoreLayout)
        .field("minWidth", &LayoutElement::minWidth)
        .field("minHeight", &LayoutElement::minHeight)
        .field("preferredWidth", &LayoutElement::preferredWidth)
        .field("preferredHeight", &LayoutElement::preferredHeight)
        .field("flexibleWidth", &LayoutElement::flexibleWidth)
        .field("flexibleHeight", &LayoutElement::flexibleHeight);
}

} // namespace rt
