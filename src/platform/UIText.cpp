/*
 * Describes font size and alignment as reflected fields on top of TextDisplay's.
 */
#include "platform/UIText.h"

namespace rt {

void UIText::describe(ClassBuilder<UIText>& b) {
    b.base<TextDisplay>()
        .field("fontSize", &UIText::fontSize)
        .field("alignment", &UIText::alignment);
}

} // namespace rt
