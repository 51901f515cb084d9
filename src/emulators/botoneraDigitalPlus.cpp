/*
 * Runs a door panel as a small state machine: the Set_Estado methods record the state and put up
 * its page, and the key handlers decide from that state what a press does. The typed characters
 * are held only in the textoLlamando label, which the bell key reads to decide whether to call.
 * From there rutinaLlamar leads the panel through calling and door open back to idle without
 * further input, while the keys are ignored. onOcultar ends a call at any point.
 */
#include "emulators/botoneraDigitalPlus.h"

#include "emulators/DeviceParts.h"
#include "emulators/VoiceClips.h"
#include "localisation/Localizacion.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/routine/WaitSeconds.h"
#include "platform/text/TextLabel3D.h"

namespace portiqa {

// The name given for the routine is the string OnBotonCampana passes to startRoutine, so the two
// must stay identical.
void botoneraDigitalPlus::describe(rt::ClassBuilder<botoneraDigitalPlus>& b) {
    b.field("timbre", &botoneraDigitalPlus::timbre)
        .field("puertaAbierta", &botoneraDigitalPlus::puertaAbierta)
        .field("puedesAbrirmeLaPuerta", &botoneraDigitalPlus::puedesAbrirmeLaPuerta)
        .field("pantalla_Off", &botoneraDigitalPlus::pantalla_Off)
        .field("pantalla_marcar", &botoneraDigitalPlus::pantalla_marcar)
        .field("pantalla_llamando", &botoneraDigitalPlus::pantalla_llamando)
        .field("pantalla_puertaAbierta", &botoneraDigitalPlus::pantalla_puertaAbierta)
        .field("textoLlamando", &botoneraDigitalPlus::textoLlamando)
        .field("luzCamara", &botoneraDigitalPlus::luzCamara)
        .method("OnBoton", &botoneraDigitalPlus::OnBoton)
        .method("OnBotonCampana", &botoneraDigitalPlus::OnBotonCampana)
        .method("OnBotonAdelante", &botoneraDigitalPlus::OnBotonAdelante)
        .method("OnBotonAtras", &botoneraDigitalPlus::OnBotonAtras)
        .method("onOcultar", &botoneraDigitalPlus::onOcultar)
        .method("Set_Estado_Idle", &botoneraDigitalPlus::Set_Estado_Idle)
        .method("Set_Estado_Marcando", &botoneraDigitalPlus::Set_Estado_Marcando)
        .method("Set_Estado_Llamando", &botoneraDigitalPlus::Set_Estado_Llamando)
        .method("Set_Estado_PuertaAbierta", &botoneraDigitalPlus::Set_Estado_PuertaAbierta)
        .routine("rutinaLlamar", &botoneraDigitalPlus::rutinaLlamar);
}

rt::AudioSource& botoneraDigitalPlus::audio() const {
    return requireAudioSource(*this, "botoneraDigitalPlus");
}

void botoneraDigitalPlus::onEnable() {
    Set_Estado_Idle();
}

void botoneraDigitalPlus::onStart() {
    rt::ResourceStore* store = engine().resources();
    localiseCallClips(puedesAbrirmeLaPuerta, puertaAbierta, store, DoorClipLanguages::doorPanel);
}

// Only the calling state passes true for light, so a change to one of the other pages also puts
// the camera light out.
void botoneraDigitalPlus::showPage(rt::SceneObject* page, bool light) {
    showOnlyPage(page, {pantalla_Off.get(), pantalla_marcar.get(), pantalla_llamando.get(),
                        pantalla_puertaAbierta.get()});
    if (luzCamara) {
        luzCamara->setActive(light);
    }
}

std::string botoneraDigitalPlus::numero() const {
    return textoLlamando ? textoLlamando->text() : std::string();
}

// Without a label the text is dropped; numero() then stays empty and the bell key never starts a
// call.
void botoneraDigitalPlus::setNumero(std::string text) {
    if (textoLlamando) {
        textoLlamando->setText(std::move(text));
    }
}

void botoneraDigitalPlus::Set_Estado_Idle() {
    estado = Estados::idle;
    showPage(pantalla_Off.get(), false);
}

void botoneraDigitalPlus::Set_Estado_Marcando() {
    if (estado == Estados::marcando) {
        return; // the field keeps its keys while dialling
    }
    estado = Estados::marcando;
    showPage(pantalla_marcar.get(), false);
    setNumero(kCampoVacio);
}

void botoneraDigitalPlus::Set_Estado_Llamando() {
    estado = Estados::llamando;
    showPage(pantalla_llamando.get(), true);
}

void botoneraDigitalPlus::Set_Estado_PuertaAbierta() {
    estado = Estados::puertaAbierta;
    showPage(pantalla_puertaAbierta.get(), false);
}

void botoneraDigitalPlus::OnBoton(const std::string& s) {
    // Keys are ignored during a call, since Set_Estado_Marcando would otherwise replace the page
    // while rutinaLlamar is still running.
    if (estado == Estados::llamando || estado == Estados::puertaAbierta) {
        return;
    }
    Set_Estado_Marcando();
    // A shift register of four places: the oldest character leaves on the left.
    std::string campo = numero();
    // From "----", key 1 gives "---1" and key 2 then gives "--12"; after 1, 2, 3, 4, 5 the field
    // reads "2345". The width holds as long as s is a single character.
    if (!campo.empty()) {
        campo.erase(0, 1);
    }
    setNumero(campo + s);
}

void botoneraDigitalPlus::OnBotonCampana(const std::string& /*numero*/) {
    switch (estado) {
    case Estados::marcando: {
        std::string typed = numero();
        // Dashes mark unused places: "--12" leaves "12" and calls, while "----" leaves nothing and
        // the press has no effect.
        std::erase(typed, '-');
        if (!typed.empty()) {
            stopAllRoutines();
            audio().stop();
            startRoutine("rutinaLlamar");
        }
        break;
    }
    case Estados::idle:
        Set_Estado_Marcando();
        break;
    case Estados::llamando:
    case Estados::puertaAbierta:
        break;
    }
}

void botoneraDigitalPlus::OnBotonAdelante() {}

void botoneraDigitalPlus::OnBotonAtras() {}

rt::Routine botoneraDigitalPlus::rutinaLlamar() {
    Set_Estado_Llamando();
    // Nothing waits for the ring to end; the four seconds count from its start, so the clip's
    // length does not delay the request.
    audio().playOneShot(timbre);
    co_await rt::WaitSeconds{4.0f};

    co_await playOneShotThrough(audio(), puedesAbrirmeLaPuerta, 1.0);

    Set_Estado_PuertaAbierta();
    co_await playOneShotThrough(audio(), puertaAbierta);

    Set_Estado_Idle();
}

void botoneraDigitalPlus::onOcultar() {
    Set_Estado_Idle();
    // Without this a waiting rutinaLlamar would resume after the panel is hidden and put up the
    // door-open page.
    stopAllRoutines();
    audio().stop();
}

} // namespace portiqa
