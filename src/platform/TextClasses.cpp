/*
 * Enters the text component classes in the shared class registry; a further text class needs its
 * own line here to be registered by this call.
 */
#include "platform/TextClasses.h"

#include "platform/LegacyTextTable.h"
#include "platform/Reflection.h"
#include "platform/RichTextLabel.h"
#include "platform/TextDisplay.h"
#include "platform/TextLabel3D.h"
#include "platform/UIRichText.h"
#include "platform/UIText.h"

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
