/*
 * Finds the button once by its path, hides it, hides it again on updates that find it active, and
 * activates it on destruction.
 */
#include "sheet/ocultaBotonLlamada.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace portiqa {

void ocultaBotonLlamada::describe(rt::ClassBuilder<ocultaBotonLlamada>& b) {
    b.field("ruta", &ocultaBotonLlamada::ruta);
}

void ocultaBotonLlamada::onStart() {
    m_boton.reset(engine().find(ruta));
    if (!m_boton) {
        rt::Log::warning(label() + ": no active call button at '" + ruta +
                         "' to hide; check the field ruta");
        return;
    }
    m_boton->setActive(false);
}

// An unsuccessful lookup in onStart is not retried: the handle stays empty and updates do nothing.
void ocultaBotonLlamada::onUpdate() {
    if (rt::SceneObject* b = m_boton.get(); b && b->activeSelf()) {
        b->setActive(false);
    }
}

void ocultaBotonLlamada::onDestroy() {
    if (rt::SceneObject* b = m_boton.get()) {
        b->setActive(true);
    }
}

} // namespace portiqa
