#include "platform/ui/layout/Canvas.h"

#include "platform/ui/layout/LayoutSystem.h"

namespace rt {

void Canvas::describe(ClassBuilder<Canvas>& b) {
    b.field("referenceSize", &Canvas::referenceSize).method("layoutNow", &Canvas::layoutNow);
}

void Canvas::layoutNow() {
    layout::layoutTree(object());
}

void Canvas::onLateUpdate() {
    layoutNow();
}

} // namespace rt
