#pragma once
/// Registration of the interface toolkit's text classes for content loading by name.

namespace rt {

/// Registers TextDisplay, Text, RichTextLabel, TextMeshPro, TextMeshProUGUI and
/// LegacyTextTable with the class registry, so that scenes and templates can name them.
/// Safe to call more than once.
void registerPlatformTextClasses();

} // namespace rt
