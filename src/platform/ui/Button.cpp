/*
 * Turns a pointer click into the onClick event, always returning true.
 */
#include "platform/ui/Button.h"

namespace rt {

void Button::describe(ClassBuilder<Button>& b) {
    b.base<Selectable>().field("onClick", &Button::onClick);
}

bool Button::onPointerClick() {
    onClick.invoke();
    return true;
}

} // namespace rt
