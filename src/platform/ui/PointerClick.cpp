#include "platform/ui/PointerClick.h"

#include "platform/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Selectable.h"

namespace rt::ui {

namespace {

bool refuse(std::string* whyNot, const SceneObject& object, const std::string& reason) {
    if (whyNot) {
        *whyNot = "'" + object.path() + "' " + reason;
    }
    return false;
}

} // namespace

bool click(SceneObject& object, std::string* whyNot) {
    if (!object.activeInHierarchy()) {
        return refuse(whyNot, object, "is not active");
    }
    if (!CanvasGroup::groupsBlockRaycasts(object)) {
        return refuse(whyNot, object,
                      "is in a canvas group that lets pointer hits through (blocksRaycasts "
                      "false)");
    }
    bool sawControl = false;
    bool sawRefused = false;
    // Index loop: a click handler may add components to the object.
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        auto* s = dynamic_cast<Selectable*>(object.componentAt(i));
        if (!s || s->isDestroyed()) {
            continue;
        }
        sawControl = true;
        if (!s->enabled() || !s->isInteractable()) {
            sawRefused = true;
            continue;
        }
        if (s->onPointerClick()) {
            return true;
        }
    }
    if (sawRefused) {
        return refuse(whyNot, object,
                      "has a control that is disabled or not interactable (its own switch or "
                      "a canvas group above it)");
    }
    return refuse(whyNot, object,
                  sawControl ? "has no control that takes clicks" : "has no button to click");
}

} // namespace rt::ui
