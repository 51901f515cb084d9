/*
 * Turns key presses into display text and the bell key into a scripted call. estado decides
 * whether a key starts a new number or extends the current one, and rutinaLlamar carries the call
 * through its texts, sounds and camera light before returning to the invitation. The texts and
 * clips are chosen by language once, at start, so a later language change does not reach them.
 */
#include "emulators/botoneraDigital.h"

#include "emulators/DeviceParts.h"
#include "emulators/VoiceClips.h"
#include "emulators/pantallaLED.h"
#include "localisation/Localizacion.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/routine/WaitSeconds.h"

namespace portiqa {

void botoneraDigital::describe(rt::ClassBuilder<botoneraDigital>& b) {
    using C = botoneraDigital;
    b.field("timbre", &C::timbre)
        .field("puertaAbierta", &C::puertaAbierta)
        .field("puedesAbrirmeLaPuerta", &C::puedesAbrirmeLaPuerta)
        .field("mensajeMarqueVivienda", &C::mensajeMarqueVivienda)
        .field("mensajeLlamando", &C::mensajeLlamando)
        .field("mensajePuertaAbierta", &C::mensajePuertaAbierta)
        .field("PantallaLED", &C::PantallaLED)
        .field("luzCamara", &C::luzCamara)
        .field("estado", &C::estado)
        .method("OnBoton", &C::OnBoton)
        .method("OnBotonCampana", &C::OnBotonCampana)
        .method("OnBotonAdelante", &C::OnBotonAdelante)
        .method("OnBotonAtras", &C::OnBotonAtras)
        .method("onOcultar", &C::onOcultar)
        .routine("rutinaLlamar", &C::rutinaLlamar);
}

botoneraDigital::Mensajes botoneraDigital::mensajesPara(Velmora::LANG lang) {
    // The calling texts fill the upper line exactly; the door-opened texts pad their first
    // words to 16 so that the rest falls on the lower line.
    switch (lang) {
    case Velmora::LANG::fr_FR:
        return {"Entree n d'app. et appuyez sur ^", "   Appel ...    ",
                "La porte        est ouverte"};
    case Velmora::LANG::es_ES:
        // At 14 characters the Spanish door-opened text fits the upper line and needs no padding.
        return {"Marque vivienda y pulse ^", "   Llamando ... ", "Puerta abierta"};
    default:
        return {"Dial flat number and press ^", "   Dialing ...  ", "The door        is opened"};
    }
}

rt::AudioSource& botoneraDigital::audio() const {
    return requireAudioSource(*this, "botoneraDigital");
}

// The display is required, unlike the camera light: without it the first text shown, already in
// onStart, throws an error naming the object.
pantallaLED* botoneraDigital::display() const {
    pantallaLED* d = PantallaLED.get();
    if (!d) {
        throw rt::MissingReferenceError("the botoneraDigital on '" + object().path() +
                                        "' has no PantallaLED to show its texts on");
    }
    return d;
}

void botoneraDigital::setLuz(bool on) {
    if (luzCamara) {
        luzCamara->setActive(on);
    }
}

void botoneraDigital::show(const std::string& text) {
    display()->setText(text);
}

void botoneraDigital::onStart() {
    estado = Estado::normal;
    setLuz(false);
    rt::ResourceStore* store = engine().resources();
    const Velmora::LANG lang = Velmora::Localizacion::idiomaActual;
    // The door-opened clip follows the narrower table, which covers the same languages as the
    // display texts: in German the request is German, while that clip and the texts are English.
    localiseCallClips(puedesAbrirmeLaPuerta, puertaAbierta, store, DoorClipLanguages::doorPanel);
    const Mensajes m = mensajesPara(lang);
    mensajeMarqueVivienda = m.marqueVivienda;
    mensajeLlamando = m.llamando;
    mensajePuertaAbierta = m.puertaAbierta;
    show(mensajeMarqueVivienda);
}

void botoneraDigital::OnBoton(const std::string& boton) {
    rt::Log::info("OnBoton " + boton);
    // The first key replaces the invitation and later ones are appended: "1" then "2" shows "1",
    // then "12".
    if (estado != Estado::escribiendo) {
        estado = Estado::escribiendo;
        display()->setText(boton);
    } else {
        display()->addText(boton);
    }
}

void botoneraDigital::OnBotonCampana(const std::string& /*numero*/) {
    // Pressing the bell during a call abandons it and starts over, so two calls never compete for
    // the display and the source.
    stopAllRoutines();
    audio().stop();
    estado = Estado::llamando;
    startRoutine("rutinaLlamar");
}

void botoneraDigital::OnBotonAdelante() {}

void botoneraDigital::OnBotonAtras() {}

rt::Routine botoneraDigital::rutinaLlamar() {
    setLuz(true);
    // The calling text fills the upper line, so the lower one shows the start of whatever
    // was on the display: the typed number, or the invitation when nothing was typed.
    show(mensajeLlamando + display()->getText());
    audio().playOneShot(timbre);
    // The bell gets a fixed 4 seconds, whatever the length of its clip.
    co_await rt::WaitSeconds{4.0f};

    co_await playOneShotThrough(audio(), puedesAbrirmeLaPuerta, 1.0);

    audio().playOneShot(puertaAbierta);
    show(mensajePuertaAbierta);
    // Keeps the door-opened text and the light on for as long as the confirmation lasts.
    co_await rt::WaitSeconds{clipLength(puertaAbierta)};

    // Back to normal, so the next key starts a fresh number instead of extending the invitation.
    estado = Estado::normal;
    setLuz(false);
    show(mensajeMarqueVivienda);
}

void botoneraDigital::onOcultar() {
    estado = Estado::normal;
    show(mensajeMarqueVivienda);
    setLuz(false);
    // Ends a running call, which would otherwise go on to play its next clip and change the text
    // again.
    stopAllRoutines();
    audio().stop();
}

} // namespace portiqa
