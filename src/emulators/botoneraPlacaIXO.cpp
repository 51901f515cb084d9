/*
 * Drives a door panel through four states, each with its page and camera look, and edits a number
 * field of fixed width. Key presses pass through the state first: a call locks them, and from idle
 * a digit or the call key merely opens the dialling page. The text display is the only store of
 * the typed number, so OnBoton reads it, changes it and writes it back, and OnBotonLlamar reads it
 * to decide whether to start rutinaLlamar. That routine then moves through the remaining states by
 * itself until the panel is idle again.
 */
#include "emulators/botoneraPlacaIXO.h"

#include "emulators/DeviceParts.h"
#include "emulators/VoiceClips.h"
#include "localisation/Localizacion.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/routine/WaitSeconds.h"
#include "platform/text/TextDisplay.h"

namespace portiqa {

namespace {
// The parentheses matter: they ask for kPlazas spaces, whereas braces would build a two-character
// string from the two values.
const std::string kBlank(botoneraPlacaIXO::kPlazas, ' ');
} // namespace

// Unlike the page objects, estado is plain state, registered with the value names the header lists
// in enum order. The routine's name must match the string in OnBotonLlamar.
void botoneraPlacaIXO::describe(rt::ClassBuilder<botoneraPlacaIXO>& b) {
    using C = botoneraPlacaIXO;
    b.field("sonidoTecla", &C::sonidoTecla)
        .field("timbre", &C::timbre)
        .field("puertaAbierta", &C::puertaAbierta)
        .field("puedesAbrirmeLaPuerta", &C::puedesAbrirmeLaPuerta)
        .field("pantalla_Off", &C::pantalla_Off)
        .field("pantalla_marcar", &C::pantalla_marcar)
        .field("pantalla_llamando", &C::pantalla_llamando)
        .field("pantalla_puertaAbierta", &C::pantalla_puertaAbierta)
        .field("inputNumeroMarcado", &C::inputNumeroMarcado)
        .field("camaraApagada", &C::camaraApagada)
        .field("camaraEncendida", &C::camaraEncendida)
        .field("estado", &C::estado)
        .method("OnBoton", &C::OnBoton)
        .method("OnBotonMarcar", &C::OnBotonMarcar)
        .method("OnBotonAgenda", &C::OnBotonAgenda)
        .method("OnBotonLlamar", &C::OnBotonLlamar)
        .method("onOcultar", &C::onOcultar)
        .method("Set_Estado_Idle", &C::Set_Estado_Idle)
        .method("Set_Estado_Marcando", &C::Set_Estado_Marcando)
        .method("Set_Estado_Llamando", &C::Set_Estado_Llamando)
        .method("Set_Estado_PuertaAbierta", &C::Set_Estado_PuertaAbierta)
        .routine("rutinaLlamar", &C::rutinaLlamar);
}

rt::AudioSource& botoneraPlacaIXO::audio() const {
    return requireAudioSource(*this, "IXO panel");
}

void botoneraPlacaIXO::onEnable() {
    Set_Estado_Idle();
}

void botoneraPlacaIXO::onStart() {
    rt::ResourceStore* store = engine().resources();
    // The request follows the shared table; the door-opened clip exists only in French,
    // Spanish and English, so the other languages hear the English one.
    localiseCallClips(puedesAbrirmeLaPuerta, puertaAbierta, store, DoorClipLanguages::doorPanel);
}

bool botoneraPlacaIXO::luzCamara() const {
    return camaraEncendida && camaraEncendida->activeSelf();
}

// The two camera objects are opposites, so one look replaces the other; either may be unset
// without affecting its partner.
void botoneraPlacaIXO::setLuzCamara(bool on) {
    if (camaraEncendida) {
        camaraEncendida->setActive(on);
    }
    if (camaraApagada) {
        camaraApagada->setActive(!on);
    }
}

void botoneraPlacaIXO::showPage(rt::SceneObject* page) {
    showOnlyPage(page, {pantalla_Off.get(), pantalla_marcar.get(), pantalla_llamando.get(),
                        pantalla_puertaAbierta.get()});
}

// Blanks stand in for a missing display, so OnBotonLlamar finds no digit and starts no call.
std::string botoneraPlacaIXO::numero() const {
    return inputNumeroMarcado ? inputNumeroMarcado->text() : kBlank;
}

void botoneraPlacaIXO::setNumero(std::string text) {
    if (inputNumeroMarcado) {
        inputNumeroMarcado->setText(std::move(text));
    } else {
        rt::Log::error(label() + ": the number field inputNumeroMarcado is missing");
    }
}

void botoneraPlacaIXO::Set_Estado_Idle() {
    estado = Estados::idle;
    setLuzCamara(false);
    showPage(pantalla_Off.get());
}

void botoneraPlacaIXO::Set_Estado_Marcando() {
    // The early return keeps the typed number when a key or the dial key arrives while dialling;
    // the field is blanked only on entry from another state.
    if (estado == Estados::marcando) {
        return;
    }
    estado = Estados::marcando;
    setLuzCamara(false);
    showPage(pantalla_marcar.get());
    setNumero(kBlank);
}

void botoneraPlacaIXO::Set_Estado_Llamando() {
    estado = Estados::llamando;
    setLuzCamara(true);
    showPage(pantalla_llamando.get());
}

void botoneraPlacaIXO::Set_Estado_PuertaAbierta() {
    estado = Estados::puertaAbierta;
    setLuzCamara(false);
    showPage(pantalla_puertaAbierta.get());
}

void botoneraPlacaIXO::click() {
    audio().playOneShot(sonidoTecla);
}

void botoneraPlacaIXO::OnBoton(const std::string& s) {
    if (keysLocked()) {
        return;
    }
    // Read before Set_Estado_Marcando overwrites it; afterwards a waking key could not be told
    // from a typed one. The waking key neither clicks nor enters its character.
    const Estados before = estado;
    Set_Estado_Marcando();
    if (before == Estados::idle) {
        return; // the first key only wakes the screen
    }
    click();
    std::string field = numero();
    // With "  12" in the field, key 3 gives " 123", and "del" then gives "  12" again. The empty
    // check is needed because substr(1) throws on an empty string.
    if (s == "del") {
        // The last key leaves; the rest moves one place to the right.
        field = " " + field.substr(0, field.empty() ? 0 : field.size() - 1);
    } else {
        // The key enters on the right; the oldest leaves on the left.
        field = (field.empty() ? field : field.substr(1)) + s;
    }
    // The field keeps its four places whatever the label held or the key carried.
    if (field.size() > kPlazas) {
        // Keeps the newest characters: "12310" becomes "2310".
        field = field.substr(field.size() - kPlazas);
    } else if (field.size() < kPlazas) {
        // Pads on the left so that the digits stay at the right edge: "7" becomes three spaces and
        // "7".
        field.insert(0, kPlazas - field.size(), ' ');
    }
    setNumero(std::move(field));
}

void botoneraPlacaIXO::OnBotonMarcar() {
    if (keysLocked()) {
        return;
    }
    click();
    Set_Estado_Marcando();
}

void botoneraPlacaIXO::OnBotonAgenda() {
    if (keysLocked()) {
        return;
    }
    // Going idle also discards the typed number in effect, because the next entry into dialling
    // blanks the field.
    click();
    Set_Estado_Idle();
}

void botoneraPlacaIXO::OnBotonLlamar() {
    switch (estado) {
    case Estados::marcando:
        // One character other than a space is enough to call; the number itself is not checked
        // against anything.
        if (numero().find_first_not_of(' ') != std::string::npos) {
            stopAllRoutines();
            audio().stop();
            startRoutine("rutinaLlamar");
        }
        break;
    case Estados::idle:
        Set_Estado_Marcando();
        break;
    case Estados::llamando:
    case Estados::puertaAbierta:
        break;
    }
}

rt::Routine botoneraPlacaIXO::rutinaLlamar() {
    Set_Estado_Llamando();
    audio().playOneShot(timbre);
    // The wait counts from the start of the ring, and the camera stays on through it and the
    // request until the door-open state turns it off.
    co_await rt::WaitSeconds{4.0f};
    co_await playOneShotThrough(audio(), puedesAbrirmeLaPuerta, 1.0);
    Set_Estado_PuertaAbierta();
    co_await playOneShotThrough(audio(), puertaAbierta);
    Set_Estado_Idle();
}

void botoneraPlacaIXO::onOcultar() {
    Set_Estado_Idle();
    // Cancels a call that is still waiting, which would otherwise bring up its next page on the
    // hidden panel.
    stopAllRoutines();
    audio().stop();
}

} // namespace portiqa
