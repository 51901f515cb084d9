/*
 * Looks up the text for a key and sends it to a pop-up object, stopping early when either is
 * lacking.
 */
#include "localisation/mensajeLocalizado.h"

#include "localisation/uiLocalizacion.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Messages.h"

#include <exception>

namespace portiqa {

void mensajeLocalizado::Mostrar() {
    rt::SceneObject* popUp = mensaje.get();
    if (popUp == nullptr) {
        rt::Log::error("mensajeLocalizado on " + label() + ": no pop-up to show \"" + clave +
                       "\"; set the field mensaje");
        return;
    }
    const Velmora::OptionalText text =
        uiLocalizacion::GetValueFor(engine(), clave, "mensajeLocalizado on " + label());
    // Only an absent text stops here; an empty one is still sent to the pop-up.
    if (!text) {
        return;
    }
    rt::sendMessage(*popUp, "mostarMensaje", rt::Value(*text));
}

} // namespace portiqa
