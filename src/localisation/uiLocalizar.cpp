#include "localisation/uiLocalizar.h"

#include "localisation/uiLocalizacion.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel3D.h"
#include "platform/UIRichText.h"
#include "platform/UIText.h"

#include <exception>

namespace portiqa {

namespace {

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
    Velmora::OptionalText text;
    try {
        text = uiLocalizacion::GetValue(clave);
    } catch (const std::exception& failure) {
        // The service could not be created; the authored text stays and the next
        // activation tries again.
        rt::Log::exception("uiLocalizar on " + label() + ": cannot look up \"" + clave +
                           "\": " + failure.what());
        return;
    }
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

void uiLocalizar::onEnable() {
    uiLocalizacion::bindings().registerToChain(*this);
    Refresh();
}

void uiLocalizar::onDisable() {
    uiLocalizacion::bindings().unregisterFromChain(*this);
}

} // namespace portiqa
