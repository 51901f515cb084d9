/*
 * Publishes a control's own switch to content and combines it with the answer of the canvas
 * groups, which are asked only while the switch is on.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

namespace rt {

// A pure virtual destructor still needs this body, because the destructors of derived classes call
// it.
Selectable::~Selectable() = default;

void Selectable::describe(ClassBuilder<Selectable>& b) {
    b.field("interactable", &Selectable::m_interactable)
        .method("setInteractable", &Selectable::setInteractable);
}

bool Selectable::isInteractable() const {
    return m_interactable && CanvasGroup::groupsAllowInteraction(object());
}

} // namespace rt
