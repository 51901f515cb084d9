#pragma once
/// A translated message for the message pop-up: looks a key up in the current language
/// and hands the text to the pop-up, so that buttons of the content can show a message
/// in the user's language.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

namespace rt {
class SceneObject;
}

namespace portiqa {

/// Mostrar() sends "mostarMensaje" with uiLocalizacion::GetValue(clave) to the object
/// `mensaje` (the pop-up). Wired to a button's click in the content.
class mensajeLocalizado : public rt::Component {
public:
    static constexpr const char* kClassName = "mensajeLocalizado";
    static void describe(rt::ClassBuilder<mensajeLocalizado>& b) {
        b.field("mensaje", &mensajeLocalizado::mensaje)
            .field("clave", &mensajeLocalizado::clave)
            .method("Mostrar", &mensajeLocalizado::Mostrar);
    }

    /// The object of the pop-up that receives "mostarMensaje".
    rt::Handle<rt::SceneObject> mensaje;
    /// The key of the message's text.
    std::string clave;

    /// Shows the key's text in the current language. A key without text (the lookup
    /// logs its warning) or a missing pop-up (logged as an error) shows nothing: a
    /// message in another language, or the bare key, would say nothing to the user.
    void Mostrar();
};

} // namespace portiqa
