/*
 * Exposes the text as a reflected field on top of Graphic, and takes new text by move.
 */
#include "platform/TextDisplay.h"

namespace rt {

void TextDisplay::describe(ClassBuilder<TextDisplay>& b) {
    b.base<Graphic>().field("text", &TextDisplay::m_text);
}

TextDisplay::~TextDisplay() = default;

void TextDisplay::setText(std::string text) {
    m_text = std::move(text);
}

} // namespace rt
