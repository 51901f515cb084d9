/*
 * Decides whether an object can be clicked and delivers the click. Both entry points go through
 * usableControl, which checks the object, then its canvas groups, then its controls, and words the
 * refusal. click then offers the click to the controls in component order until one handles it.
 */
#include "platform/ui/PointerClick.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Selectable.h"

namespace rt::ui {

namespace {

// Returns false so that a caller can report and fail in one statement.
bool refuse(std::string* whyNot, const SceneObject& object, const std::string& reason) {
    if (whyNot) {
        *whyNot = "'" + object.path() + "' " + reason;
    }
    return false;
}

// The first control on the object that may take input now, or nullptr with the reason.
Selectable* usableControl(const SceneObject& object, std::string* whyNot) {
    if (!object.activeInHierarchy()) {
        refuse(whyNot, object, "is not active");
        return nullptr;
    }
    if (!CanvasGroup::groupsBlockRaycasts(object)) {
        refuse(whyNot, object,
               "is in a canvas group that lets pointer hits through (blocksRaycasts false)");
        return nullptr;
    }
    bool sawControl = false;
    bool sawRefused = false;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        auto* s = dynamic_cast<Selectable*>(object.componentAt(i));
        if (!s || s->isDestroyed()) {
            continue;
        }
        sawControl = true;
        // A refused control does not end the search, as a later one on the same object may be
        // usable.
        if (!s->enabled() || !s->isInteractable()) {
            sawRefused = true;
            continue;
        }
        return s;
    }
    if (sawRefused) {
        refuse(whyNot, object,
               "has a control that is disabled or not interactable (its own switch or a "
               "canvas group above it)");
    } else {
        refuse(whyNot, object,
               sawControl ? "has no control that takes clicks"
                          : "has no button or other control to click");
    }
    return nullptr;
}

} // namespace

bool canClick(const SceneObject& object, std::string* whyNot) {
    // Nothing is delivered here, so click can still return false if the controls decline.
    return usableControl(object, whyNot) != nullptr;
}

bool click(SceneObject& object, std::string* whyNot) {
    if (!usableControl(object, whyNot)) {
        return false;
    }
    // Index loop: a click handler may add components to the object.
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        auto* s = dynamic_cast<Selectable*>(object.componentAt(i));
        // onPointerClick comes last because it acts: it runs only on a control that passed the
        // other tests, and false hands the click to the next one.
        if (s && !s->isDestroyed() && s->enabled() && s->isInteractable() && s->onPointerClick()) {
            return true;
        }
    }
    return refuse(whyNot, object, "has no control that takes clicks");
}

} // namespace rt::ui
