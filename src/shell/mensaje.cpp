/*
 * Shows messages in one box, with a single routine carrying it through fade-in, countdown and
 * fade-out. mostarMensaje either starts that routine or changes the text and time of the one
 * running; the two meet in tRestante and mensajeEnPantalla. OnClick uses the same path by setting
 * the remaining time to zero.
 */
#include "shell/mensaje.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/routine/EndOfFrame.h"
#include "platform/routine/WaitSeconds.h"
#include "platform/text/UIText.h"
#include "platform/ui/RawImage.h"

namespace portiqa {

void mensaje::describe(rt::ClassBuilder<mensaje>& b) {
    b.field("texto", &mensaje::texto)
        .field("fondo", &mensaje::fondo)
        .field("fadeDuration", &mensaje::fadeDuration)
        .field("tRestante", &mensaje::tRestante)
        .field("mensajeEnPantalla", &mensaje::mensajeEnPantalla)
        .field("ultimoMensaje", &mensaje::ultimoMensaje)
        .method("OnClick", &mensaje::OnClick)
        .method("mostarMensaje", &mensaje::mostarMensajeByName)
        .routine("timeout", &mensaje::timeout);
}

void mensaje::onCreate() {
    texto->crossFadeAlpha(0.0f, 0.0f, false);
    fondo->crossFadeAlpha(0.0f, 0.0f, false);
    mensajeEnPantalla = false;
    tomaPuntero(false);
}

// The box stays active while hidden, faded out: it takes the pointer only while a message
// shows, so that an invisible box never swallows the touches meant for what lies under it.
void mensaje::tomaPuntero(bool on) {
    texto->setRaycastTarget(on);
    fondo->setRaycastTarget(on);
}

void mensaje::mostrar() {
    // The box takes taps from the start of the fade-in; one made then ends the countdown as soon
    // as the fade-in is over.
    tomaPuntero(true);
    texto->crossFadeAlpha(1.0f, fadeDuration, false);
    fondo->crossFadeAlpha(1.0f, fadeDuration, false);
}

void mensaje::ocultar() {
    tomaPuntero(false);
    texto->crossFadeAlpha(0.0f, fadeDuration, false);
    fondo->crossFadeAlpha(0.0f, fadeDuration, false);
}

void mensaje::mostarMensaje(const std::string& text, float duracion) {
    // Only the latest text is compared, so A, B, A in a row gives three paragraphs.
    if (text == ultimoMensaje) {
        tRestante = duracion;
        return;
    }
    ultimoMensaje = text;
    if (!mensajeEnPantalla) {
        texto->setText(text);
        tRestante = duracion;
        startRoutine("timeout");
    } else {
        texto->setText(texto->text() + "\n\n" + text);
        // The time is replaced, not added to: with 5 s left, a new message of 2 s leaves 2 s.
        tRestante = duracion;
    }
}

rt::Routine mensaje::timeout() {
    mensajeEnPantalla = true;
    mostrar();
    co_await rt::WaitSeconds{fadeDuration};
    // Counted down frame by frame instead of in one wait, so that a new message or a tap can
    // change the time midway.
    while (tRestante > 0.0f) {
        tRestante -= static_cast<float>(engine().deltaTime());
        co_await rt::EndOfFrame{};
    }
    ocultar();
    co_await rt::WaitSeconds{fadeDuration};
    mensajeEnPantalla = false;
    // Forgotten once the box is gone, so that the same text can open it again.
    ultimoMensaje.clear();
}

} // namespace portiqa
