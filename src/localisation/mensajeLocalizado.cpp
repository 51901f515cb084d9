#include "localisation/mensajeLocalizado.h"

#include "localisation/uiLocalizacion.h"
#include "platform/Log.h"
#include "platform/Messages.h"
#include "platform/SceneObject.h"

#include <exception>

namespace portiqa {

void mensajeLocalizado::Mostrar() {
    rt::SceneObject* popUp = mensaje.get();
    if (popUp == nullptr) {
        rt::Log::error("mensajeLocalizado on " + label() + ": no pop-up to show \"" + clave +
                       "\"; set the field mensaje");
        return;
    }
    Velmora::OptionalText text;
    try {
        text = uiLocalizacion::GetValue(clave);
    } catch (const std::exception& failure) {
        rt::Log::exception("mensajeLocalizado on " + label() + ": cannot look up \"" + clave +
                           "\": " + failure.what());
        return;
    }
    if (!text) {
        return;
    }
    rt::sendMessage(*popUp, "mostarMensaje", rt::Value(*text));
}

} // namespace portiqa
