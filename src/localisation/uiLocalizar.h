#pragma once
/// The text binding of the catalogue: shows the translation of a key on the text
/// display of its own object, through the localisation service.

#include "platform/Component.h"

#include <string>

namespace portiqa {

/// Shows uiLocalizacion::GetValue(clave) on its object's display each time the object
/// is activated, and on Refresh(). A key without a text in the current language leaves
/// the authored text in place.
class uiLocalizar : public rt::Component {
public:
    static constexpr const char* kClassName = "uiLocalizar";
    static void describe(rt::ClassBuilder<uiLocalizar>& b) {
        b.field("clave", &uiLocalizar::clave).method("Refresh", &uiLocalizar::Refresh);
    }

    /// The translation key; empty: the binding does nothing.
    std::string clave;

    /// Looks clave up in the current language and sets the first display found in this
    /// order: the plain text (rt::UIText), the 3D rich label (rt::TextLabel3D), the
    /// interface rich label (rt::UIRichText). Only one display is set.
    void Refresh();

protected:
    void onEnable() override;
};

} // namespace portiqa
