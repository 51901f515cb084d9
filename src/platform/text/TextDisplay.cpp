#include "platform/text/TextDisplay.h"

#include "platform/text/TextLayout.h"

namespace rt {

void TextDisplay::describe(ClassBuilder<TextDisplay>& b) {
    b.base<Graphic>().field("text", &TextDisplay::m_text);
}

TextDisplay::~TextDisplay() {
    // The layout's measurements of this text go with it.
    text::forget(this);
}

void TextDisplay::setText(std::string text) {
    m_text = std::move(text);
}

} // namespace rt
