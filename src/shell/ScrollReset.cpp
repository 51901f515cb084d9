/*
 * Moves the scroll view on the same object to x 0, y 1, the top left, or logs the object's path if
 * it has none.
 */
#include "shell/ScrollReset.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/layout/ScrollRect.h"

namespace portiqa {

void ScrollReset::describe(rt::ClassBuilder<ScrollReset>&) {}

void ScrollReset::ResetPosition() {
    if (auto* scroll = getComponent<rt::ScrollRect>()) {
        scroll->setNormalizedPosition({0.0f, 1.0f});
    } else {
        rt::Log::error("ScrollReset on '" + object().path() + "' has no scroll view to reset");
    }
}

} // namespace portiqa
