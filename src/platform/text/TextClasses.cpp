/*
 * Adds the text classes to the shared ClassRegistry in one call, with TextDisplay entered before
 * RichTextLabel, which derives from it; content can name these classes only after this has run.
 */
#include "platform/text/TextClasses.h"

#include "platform/reflect/Reflection.h"
#include "platform/text/LegacyTextTable.h"
#include "platform/text/RichTextLabel.h"
#include "platform/text/TextDisplay.h"
#include "platform/text/TextLabel3D.h"
#include "platform/text/UIRichText.h"
#include "platform/text/UIText.h"

namespace rt {

void registerPlatformTextClasses() {
    ClassRegistry& registry = ClassRegistry::instance();
    registry.add<TextDisplay>();
    registry.add<UIText>();
    registry.add<RichTextLabel>();
    registry.add<TextLabel3D>();
    registry.add<UIRichText>();
    registry.add<LegacyTextTable>();
}

} // namespace rt
