/*
 * Puts the translation of a key on a text display of the same object. Activation registers the
 * binding in the shared chain and refreshes it; a language change then reaches it through that
 * chain until it is deactivated or destroyed.
 */
#include "localisation/uiLocalizar.h"

#include "localisation/uiLocalizacion.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/text/TextLabel3D.h"
#include "platform/text/UIRichText.h"
#include "platform/text/UIText.h"

#include <exception>

namespace portiqa {

namespace {

// Returns null when the object has none of the three displays, which Refresh() accepts by doing
// nothing.
rt::TextDisplay* displayOf(const rt::Component& binding) {
    if (auto* plain = binding.getComponent<rt::UIText>()) {
        return plain;
    }
    if (auto* label3D = binding.getComponent<rt::TextLabel3D>()) {
        return label3D;
    }
    return binding.getComponent<rt::UIRichText>();
}

} // namespace

void uiLocalizar::Refresh() {
    if (clave.empty()) {
        return;
    }
    // When the service cannot be made, the authored text stays and the next activation
    // tries again.
    const Velmora::OptionalText text =
        uiLocalizacion::GetValueFor(engine(), clave, "uiLocalizar on " + label());
    // Tests presence, not length: a translation that exists but is empty is still set and blanks
    // the display.
    if (!text) {
        return;
    }
    if (rt::TextDisplay* display = displayOf(*this)) {
        display->setText(*text);
    }
}

void uiLocalizar::SetClave(const std::string& key) {
    clave = key;
    if (isActiveAndEnabled()) {
        Refresh();
    }
}

uiLocalizar::~uiLocalizar() {
    uiLocalizacion::bindings().unregisterFromChain(*this);
}

// The refresh also catches up with a language change made while the object was inactive and out of
// the chain.
void uiLocalizar::onEnable() {
    uiLocalizacion::bindings().registerToChain(*this);
    Refresh();
}

void uiLocalizar::onDisable() {
    uiLocalizacion::bindings().unregisterFromChain(*this);
}

} // namespace portiqa
