/*
 * Binds the four shadow settings to their content names; no shadow is computed here.
 */
#include "platform/render/ContactShadow.h"

namespace rt {

void ContactShadow::describe(ClassBuilder<ContactShadow>& b) {
    b.field("opacity", &ContactShadow::opacity)
        .field("blur", &ContactShadow::blur)
        .field("padding", &ContactShadow::padding)
        .field("fade", &ContactShadow::fade);
}

} // namespace rt
