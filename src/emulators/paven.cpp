/*
 * Keeps the monitor's screen in step with one page value and plays a simulated call on top of it.
 * Page changes set pantallaActual and then run Actualiza, which makes the page objects, lamp,
 * icons and notification match the state. The call is a routine that polls two flags: the answer
 * and door keys clear their flag and change the icons at once, and the routine does the rest when
 * it next resumes. The page list built in onCreate has to exist before Actualiza can show a page.
 */
#include "emulators/paven.h"

#include "emulators/DeviceParts.h"
#include "emulators/MonitorCall.h"
#include "emulators/VoiceClips.h"
#include "platform/analytics/UsageEvent.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/routine/EndOfFrame.h"
#include "platform/routine/WaitSeconds.h"

namespace portiqa {

void paven::describe(rt::ClassBuilder<paven>& b) {
    b.property("noMolestarEncendido", &paven::noMolestarEncendido)
        .field("pantallaOff", &paven::pantallaOff)
        .field("pantallaMenuRapido", &paven::pantallaMenuRapido)
        .field("pantallaMenu", &paven::pantallaMenu)
        .field("pantallaMenuCampana", &paven::pantallaMenuCampana)
        .field("pantallaCamara", &paven::pantallaCamara)
        .field("pantallaLlamada", &paven::pantallaLlamada)
        .field("noMolestarNotificacion", &paven::noMolestarNotificacion)
        .field("iconoComunicacionAbierta", &paven::iconoComunicacionAbierta)
        .field("iconoPuertaAbierta", &paven::iconoPuertaAbierta)
        .field("botonContestarLED", &paven::botonContestarLED)
        .field("botonMenu", &paven::botonMenu)
        .field("puedesAbrirmeLaPuerta", &paven::puedesAbrirmeLaPuerta)
        .field("puertaAbierta", &paven::puertaAbierta)
        .field("timbre", &paven::timbre)
        .property("pantallaActual", &paven::pantallaActualNumero)
        .field("llamadaNoContestada", &paven::llamadaNoContestada)
        .field("llamadaNoAbierta", &paven::llamadaNoAbierta)
        .method("emularLlamada", &paven::emularLlamada)
        .method("onOcultar", &paven::onOcultar)
        .method("onBotonWildcard", &paven::onBotonWildcard)
        .method("onBotonMenuRapido", &paven::onBotonMenuRapido)
        .method("onBotonMenu", &paven::onBotonMenu)
        .method("onBotonContestar", &paven::onBotonContestar)
        .method("onBotonAbrir", &paven::onBotonAbrir)
        .method("setPantallaActual", &paven::setPantallaActualNumero)
        .method("activaNotificacionNoMolestar", &paven::activaNotificacionNoMolestar)
        .method("Actualiza", &paven::Actualiza)
        .routine("rutinaLlamada", &paven::rutinaLlamada);
}

void paven::onCreate() {
    // In page order, so that a page's position is its value. Every page is required.
    Pantallas.clear();
    for (const auto* h : {&pantallaOff, &pantallaMenuRapido, &pantallaMenu, &pantallaMenuCampana,
                          &pantallaCamara, &pantallaLlamada}) {
        if (!*h) {
            rt::Log::error(label() + ": one of the six screen pages is not set");
        }
        // An unset page is still added, as an empty handle, so that later pages keep their
        // positions: without pantallaMenuCampana, entry 3 is empty and the camera stays entry 4.
        // Actualiza skips empty entries.
        Pantallas.push_back(*h);
    }
}

void paven::onStart() {
    rt::ResourceStore* store = engine().resources();
    localiseCallClips(puedesAbrirmeLaPuerta, puertaAbierta, store);
    m_noMolestarEncendido = false;
    pantallaActual = pantallas::off;
    Actualiza();
}

rt::AudioSource& paven::audio() const {
    return requireAudioSource(*this, "PAVEN");
}

void paven::setLamp(botonLED::estados state) {
    if (botonLED* led = botonContestarLED.get()) {
        led->setEstadoActual(state);
    }
}

void paven::setIcons(bool comunicacion, bool puerta) {
    if (iconoComunicacionAbierta) {
        iconoComunicacionAbierta->setActive(comunicacion);
    }
    if (iconoPuertaAbierta) {
        iconoPuertaAbierta->setActive(puerta);
    }
}

void paven::Actualiza() {
    const auto current = static_cast<std::size_t>(pantallaActual);
    // A page that becomes active runs its own activation here, which may refresh the
    // monitor again; by then the page is already active, so that refresh changes nothing
    // of what this loop still has to do.
    for (std::size_t i = 0; i < Pantallas.size(); ++i) {
        if (rt::SceneObject* page = Pantallas[i].get()) {
            page->setActive(i == current);
        }
    }
    // On the call page a refresh leaves the lamp and icons as the routine and the keys set them;
    // on another page it forces them off, so changing page is enough to clear them.
    if (pantallaActual != pantallas::llamada) {
        setIcons(false, false);
        setLamp(botonLED::estados::off);
    }
    if (noMolestarNotificacion) {
        noMolestarNotificacion->setActive(m_noMolestarEncendido);
    }
}

void paven::setPantallaActual(pantallas nuevaPantalla) {
    pantallaActual = nuevaPantalla;
    Actualiza();
}

void paven::setPantallaActualNumero(std::int32_t n) {
    // Accepts 0 to 5; the upper bound relies on llamada being the last enumerator. For -1 or 6 the
    // current page stays.
    if (n < 0 || n > static_cast<std::int32_t>(pantallas::llamada)) {
        rt::Log::error(label() + ": there is no page " + std::to_string(n));
        return;
    }
    setPantallaActual(static_cast<pantallas>(n));
}

void paven::activaNotificacionNoMolestar(bool activa) {
    m_noMolestarEncendido = activa;
    Actualiza();
}

void paven::onBotonMenuRapido() {
    setPantallaActual(pantallas::menuRapido);
}

void paven::onBotonMenu() {
    setPantallaActual(pantallas::menu);
}

void paven::emularLlamada() {
    rt::sendUsageEvent("emulateCallPaven");
    // Ends a call still in progress, so that two runs do not share the flags, lamp and audio
    // source.
    stopRoutine("rutinaLlamada");
    startRoutine("rutinaLlamada");
}

rt::Routine paven::rutinaLlamada() {
    // One clock serves both loops below, which is why ringing time counts towards the call limit.
    CallClock clock(*this);
    if (botonMenu) {
        botonMenu->setActive(false);
    }
    // Reset before the call page is shown, because the keys take effect from then on. A flag left
    // false by the previous call would end the ringing on the first pass.
    llamadaNoContestada = true;
    llamadaNoAbierta = true;
    setPantallaActual(pantallas::llamada);
    setLamp(botonLED::estados::blink);

    // Ringing, until answered, opened or 8 seconds have passed.
    bool answered = false;
    for (;;) {
        // Tested before the door flag: if both keys were pressed since the last pass, the call
        // counts as answered, the visitor still speaks, and the wait for the door is then skipped.
        if (!llamadaNoContestada) {
            answered = true;
            break;
        }
        if (!llamadaNoAbierta) {
            // Opened without answering.
            setLamp(botonLED::estados::on);
            break;
        }
        // Do-not-disturb is read again on each pass, so switching it while the bell rings counts
        // from the next pass; the call itself goes on either way.
        ringBell(audio(), timbre, !m_noMolestarEncendido);
        if (co_await clock.tick(CallClock::kRingSeconds)) {
            break;
        }
    }

    // Leaving the loop on the time limit with both flags still true means nobody reacted. After an
    // opening without an answer llamadaNoAbierta is false, so the door branch runs instead.
    bool timedOut = !answered && llamadaNoAbierta;
    if (answered) {
        // The lamp keeps blinking while the visitor speaks; the clip's wait is not
        // counted in the call time.
        co_await playVisitorRequest(audio(), puedesAbrirmeLaPuerta);
        setLamp(botonLED::estados::on);
        // Waiting for the door; the ringing time counts towards the 15 seconds.
        while (llamadaNoAbierta) {
            // Answered after 6 seconds of ringing, the call leaves 9 seconds for the door, however
            // long the clip took.
            if (co_await clock.tick(CallClock::kCallSeconds)) {
                timedOut = true;
                break;
            }
        }
    }

    if (timedOut) {
        if (botonMenu) {
            botonMenu->setActive(true);
        }
        setLamp(botonLED::estados::off);
        setIcons(false, false);
        setPantallaActual(pantallas::off);
        audio().stop();
        co_return;
    }

    // The door was opened.
    setLamp(botonLED::estados::off);
    audio().playOneShot(puertaAbierta);
    // The door icon stays for 3 seconds; the page goes off 5 seconds later, 8 after the
    // confirmation started.
    co_await rt::WaitSeconds{3.0f};
    setIcons(false, false);
    if (botonMenu) {
        botonMenu->setActive(true);
    }
    co_await rt::WaitSeconds{5.0f};
    setPantallaActual(pantallas::off);
}

void paven::onBotonContestar() {
    if (pantallaActual != pantallas::llamada) {
        return;
    }
    // Only records the answer; stopping the audio here silences the bell without waiting for the
    // routine to resume.
    llamadaNoContestada = false;
    audio().stop();
    setIcons(true, false);
}

void paven::onBotonAbrir() {
    if (pantallaActual != pantallas::llamada) {
        return;
    }
    llamadaNoAbierta = false;
    setIcons(false, true);
}

void paven::onOcultar() {
    // A stopped routine never reaches its own clean-up, so the menu key it hid, the icons, the
    // page and the sound are put back here.
    stopAllRoutines();
    if (botonMenu) {
        botonMenu->setActive(true);
    }
    setIcons(false, false);
    pantallaActual = pantallas::off;
    Actualiza();
    audio().stop();
    Actualiza();
}

void paven::onBotonWildcard() {
    onOcultar();
}

} // namespace portiqa
