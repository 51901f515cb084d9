#pragma once
/// The text binding of the catalogue: shows the translation of a key on the text
/// display of its own object, through the localisation service.

#include "localisation/iRefresh.h"
#include "platform/core/Component.h"

#include <string>

namespace portiqa {

/// Shows uiLocalizacion::GetValue(clave) on its object's display each time the object
/// is activated, on Refresh(), when its key is set with SetClave() and, while active,
/// when the current language changes (uiLocalizacion::CambiarIdioma). A key without a
/// text in the current language leaves the authored text in place.
class uiLocalizar : public rt::Component, public iRefresh {
public:
    static constexpr const char* kClassName = "uiLocalizar";
    static void describe(rt::ClassBuilder<uiLocalizar>& b) {
        b.field("clave", &uiLocalizar::clave)
            .method("Refresh", &uiLocalizar::Refresh)
            .method("SetClave", &uiLocalizar::SetClave);
    }

    /// The translation key; empty: the binding does nothing.
    std::string clave;

    /// Looks clave up in the current language and sets the first display found in this
    /// order: the plain text (rt::UIText), the 3D rich label (rt::TextLabel3D), the
    /// interface rich label (rt::UIRichText). Only one display is set.
    void Refresh();

    /// Sets the key and, on an active object, shows its text at once; an inactive one
    /// shows it at its next activation.
    void SetClave(const std::string& key);

    ~uiLocalizar() override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    /// The language change's call: Refresh().
    void refresh() override { Refresh(); }
};

} // namespace portiqa
