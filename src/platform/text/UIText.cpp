/*
 * Registers the plain text's sizing and alignment fields on top of those TextDisplay describes;
 * style() later turns the sizing fields into layout input.
 */
#include "platform/text/UIText.h"

namespace rt {

void UIText::describe(ClassBuilder<UIText>& b) {
    b.base<TextDisplay>()
        .field("fontSize", &UIText::fontSize)
        .field("alignment", &UIText::alignment)
        .field("resizeTextForBestFit", &UIText::resizeTextForBestFit)
        .field("resizeTextMinSize", &UIText::resizeTextMinSize)
        .field("resizeTextMaxSize", &UIText::resizeTextMaxSize);
}

} // namespace rt
