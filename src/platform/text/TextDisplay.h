#pragma once
/// The base of every component of the interface toolkit that shows a text (a graphic,
/// so that its colour and opacity fade like an image's): the plain
/// interface text (UIText) and the rich text labels (RichTextLabel and its two kinds).
/// Text bindings and the session runner's `expect text` reach a display through this
/// class; a renderer will later draw what it holds.

#include "platform/ui/Graphic.h"

#include <string>

namespace rt {

/// A component that shows one text. Abstract: content adds one of its concrete kinds.
class TextDisplay : public Graphic {
public:
    static constexpr const char* kClassName = "TextDisplay";
    static void describe(ClassBuilder<TextDisplay>& b);

    ~TextDisplay() override = 0;

    /// The text shown now.
    const std::string& text() const { return m_text; }
    /// Replaces the text shown. Kinds that lay their text out override it to mark their
    /// layout as stale; they call this base version to store the text.
    virtual void setText(std::string text);

protected:
    /// The authored field "text".
    std::string m_text;
};

} // namespace rt
