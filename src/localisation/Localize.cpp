/*
 * Puts the legacy table's text for a key on the object's rt::UIText when the object is created or
 * enabled, and again when OnLocalize finds the language changed.
 */
#include "localisation/Localize.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/text/LegacyTextTable.h"
#include "platform/text/UIText.h"

namespace portiqa {

void Localize::localize() {
    rt::LegacyTextTable& table = rt::LegacyTextTable::instance(engine());
    rt::UIText* display = getComponent<rt::UIText>();
    if (display == nullptr) {
        rt::Log::error("Localize on " + label() +
                       ": the object has no Text to show the legacy text on; add a Text "
                       "component or use uiLocalizar for rich labels");
        return;
    }
    if (key.empty()) {
        // The shown text becomes the key once and is kept, because setText below overwrites it and
        // a later call could no longer recover it.
        key = display->text();
    }
    display->setText(table.get(key));
    mLanguage = table.language();
}

void Localize::onCreate() {
    localize();
}

void Localize::onEnable() {
    localize();
}

void Localize::OnLocalize(rt::SceneObject* table) {
    const rt::LegacyTextTable* sender =
        table ? table->getComponent<rt::LegacyTextTable>() : nullptr;
    const rt::LegacyTextTable& current = sender ? *sender : rt::LegacyTextTable::instance(engine());
    // Skips the work when the text was already set in this language.
    if (current.language() != mLanguage) {
        localize();
    }
}

} // namespace portiqa
