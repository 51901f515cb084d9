/*
 * Times a press with a routine and sends one of two messages to the target. Pointer down starts
 * contarTiempo, which polls once a frame; pointer up only clears botonApretado, which the routine
 * notices on its next pass, while sliding off stops the routine and sends the short press itself.
 * Both paths share accionRealizada, so a press that has been served is not sent again.
 */
#include "emulators/onBoton3D.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Messages.h"
#include "platform/routine/EndOfFrame.h"

namespace portiqa {

void onBoton3D::describe(rt::ClassBuilder<onBoton3D>& b) {
    b.field("method", &onBoton3D::method)
        .field("target", &onBoton3D::target)
        .field("timeouts", &onBoton3D::timeouts)
        .field("tAcum", &onBoton3D::tAcum)
        .field("botonApretado", &onBoton3D::botonApretado)
        .field("accionRealizada", &onBoton3D::accionRealizada)
        .routine("contarTiempo", &onBoton3D::contarTiempo);
}

// Guards the unchecked uses of method[0], method[1] and timeouts[1] in the press handling.
bool onBoton3D::wellFormed() const {
    if (method.size() >= 2 && timeouts.size() >= 2) {
        return true;
    }
    rt::Log::error(
        "onBoton3D on '" + object().path() +
        "' needs two methods and two timeouts (short press, long press); the press is ignored");
    return false;
}

void onBoton3D::sendPress(std::size_t which) {
    // Marked before sending, so the press already counts as served while the receiver runs.
    accionRealizada = true;
    rt::sendMessage(*target, method[which]);
}

void onBoton3D::onPointerDown() {
    if (!wellFormed()) {
        return;
    }
    stopRoutine("contarTiempo");
    startRoutine("contarTiempo");
}

void onBoton3D::onPointerUp() {
    botonApretado = false;
}

void onBoton3D::onPointerExit() {
    // A press that slides off the button is a short press; leaving otherwise does nothing.
    if (!accionRealizada && wellFormed()) {
        stopRoutine("contarTiempo");
        sendPress(0);
    }
}

rt::Routine onBoton3D::contarTiempo() {
    tAcum = 0.0f;
    botonApretado = true;
    accionRealizada = false;
    for (bool first = true;; first = false) {
        // Tested before the release, so a press let go in the frame that passes the limit still
        // counts as long.
        if (!first && tAcum > timeouts[1]) {
            sendPress(1);
            co_return;
        }
        if (!botonApretado) {
            sendPress(0);
            co_return;
        }
        tAcum += static_cast<float>(engine().deltaTime());
        co_await rt::EndOfFrame{};
    }
}

} // namespace portiqa
