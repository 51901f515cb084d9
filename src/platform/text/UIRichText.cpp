/*
 * Registers the interface's rich label through its base, adding no fields.
 */
#include "platform/text/UIRichText.h"

namespace rt {

void UIRichText::describe(ClassBuilder<UIRichText>& b) {
    b.base<RichTextLabel>();
}

} // namespace rt
