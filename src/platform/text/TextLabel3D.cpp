/*
 * Registers the 3D label by naming its base, adding no fields.
 */
#include "platform/text/TextLabel3D.h"

namespace rt {

void TextLabel3D::describe(ClassBuilder<TextLabel3D>& b) {
    b.base<RichTextLabel>();
}

} // namespace rt
