/*
 * Links the class to TextDisplay and defines its pure virtual destructor, which derived
 * destructors call.
 */
#include "platform/text/RichTextLabel.h"

namespace rt {

void RichTextLabel::describe(ClassBuilder<RichTextLabel>& b) {
    b.base<TextDisplay>();
}

RichTextLabel::~RichTextLabel() = default;

} // namespace rt
