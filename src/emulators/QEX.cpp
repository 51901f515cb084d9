/*
 * Emulates a call as one long routine that waits on two shared flags, one for answered and one for
 * opened. The button handlers start short routines which, 0.3 seconds later, clear a flag or
 * change the page, and the call notices a cleared flag when it next tests it. Page changes go
 * through showPage, and the ones that must stay lit first cancel the menu's timed switch-off.
 * bRutinaLlamada records that a call is running, so the switch-off key knows whether there is one
 * to stop.
 */
#include "emulators/QEX.h"

#include "emulators/DeviceParts.h"
#include "emulators/MonitorCall.h"
#include "emulators/VoiceClips.h"
#include "platform/analytics/UsageEvent.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/routine/EndOfFrame.h"
#include "platform/routine/WaitSeconds.h"

namespace portiqa {

// The routine names given here are the same strings that startRoutine and stopRoutine use below,
// so renaming one means changing both places.
void QEX::describe(rt::ClassBuilder<QEX>& b) {
    b.field("matPantallaLlamada", &QEX::matPantallaLlamada)
        .field("matPantallaLlamadaHablando", &QEX::matPantallaLlamadaHablando)
        .field("botonLlamadaHablar", &QEX::botonLlamadaHablar)
        .field("botonLlamadaColgar", &QEX::botonLlamadaColgar)
        .field("pantallaOff", &QEX::pantallaOff)
        .field("pantallaMenuPrincipal", &QEX::pantallaMenuPrincipal)
        .field("pantallaMenuNoMolestar", &QEX::pantallaMenuNoMolestar)
        .field("pantallaLlamada", &QEX::pantallaLlamada)
        .field("LED_noMolestar", &QEX::LED_noMolestar)
        .field("puedesAbrirmeLaPuerta", &QEX::puedesAbrirmeLaPuerta)
        .field("puertaAbierta", &QEX::puertaAbierta)
        .field("timbre", &QEX::timbre)
        .field("llamadaNoContestada", &QEX::llamadaNoContestada)
        .field("llamadaNoAbierta", &QEX::llamadaNoAbierta)
        .field("bRutinaLlamada", &QEX::bRutinaLlamada)
        .property("noMolestar", &QEX::noMolestar)
        .method("emularLlamada", &QEX::emularLlamada)
        .method("OnBotonLlamadaHablar", &QEX::OnBotonLlamadaHablar)
        .method("OnBotonLlamadaColgar", &QEX::OnBotonLlamadaColgar)
        .method("OnBotonLlamadaAbrir", &QEX::OnBotonLlamadaAbrir)
        .method("OnBotonLlamadaApagar", &QEX::OnBotonLlamadaApagar)
        .method("PantallaMenu", &QEX::PantallaMenu)
        .method("PantallaNoMolestar", &QEX::PantallaNoMolestar)
        .method("apagarPantalla", &QEX::apagarPantalla)
        .method("encenderPantallaLlamada", &QEX::encenderPantallaLlamada)
        .method("onOcultar", &QEX::onOcultar)
        .routine("rutinaLlamada", &QEX::rutinaLlamada)
        .routine("autoApagado", &QEX::autoApagado)
        .routine("rutinaBotonHablar", &QEX::rutinaBotonHablar)
        .routine("rutinaBotonColgar", &QEX::rutinaBotonColgar)
        .routine("rutinaBotonAbrir", &QEX::rutinaBotonAbrir)
        .routine("rutinaBotonApagar", &QEX::rutinaBotonApagar);
}

// There is no separate flag: the lamp object's own active state is read back, so switching the
// lamp by other means also changes the mode.
bool QEX::noMolestar() const {
    return LED_noMolestar && LED_noMolestar->activeSelf();
}

void QEX::setNoMolestar(bool on) {
    if (LED_noMolestar) {
        LED_noMolestar->setActive(on);
    }
}

rt::AudioSource& QEX::audio() const {
    return requireAudioSource(*this, "QEX");
}

// Only the two voice clips are localised; the bell keeps the clip it was assigned.
void QEX::onStart() {
    setNoMolestar(false);
    apagarPantalla();
    rt::ResourceStore* store = engine().resources();
    localiseCallClips(puedesAbrirmeLaPuerta, puertaAbierta, store);
}

// The list must name each page of the screen, so a new page has to be added here to take part in
// the switching.
void QEX::showPage(rt::SceneObject* page) {
    showOnlyPage(page, {pantallaOff.get(), pantallaMenuPrincipal.get(),
                        pantallaMenuNoMolestar.get(), pantallaLlamada.get()});
}

// Cancels the timer first, so a switch-off left pending by the menu cannot darken a page opened
// later.
void QEX::apagarPantalla() {
    stopRoutine("autoApagado");
    showPage(&*pantallaOff);
}

// The menu is the one page that starts the timer: untouched, it goes dark after 6 seconds.
void QEX::PantallaMenu() {
    showPage(&*pantallaMenuPrincipal);
    startRoutine("autoApagado");
}

void QEX::PantallaNoMolestar() {
    stopRoutine("autoApagado");
    showPage(&*pantallaMenuNoMolestar);
}

// Undoes what an earlier call left behind: the talking material and any button hidden by a press.
// Without the stop, a menu opened 4 seconds before the call would blank the call page 2 seconds
// into it.
void QEX::encenderPantallaLlamada() {
    stopRoutine("autoApagado");
    showPage(&*pantallaLlamada);
    setCallMaterial(matPantallaLlamada);
    botonLlamadaHablar->setActive(true);
    botonLlamadaColgar->setActive(true);
}

void QEX::setCallMaterial(const std::shared_ptr<rt::Material>& material) {
    if (auto* r = pantallaLlamada->getComponent<rt::MeshRenderer>()) {
        r->setMaterial(material);
    } else {
        // A missing renderer costs only the picture; the call itself carries on.
        rt::Log::error("The call page '" + pantallaLlamada->path() +
                       "' of the QEX has no renderer");
    }
}

rt::Routine QEX::autoApagado() {
    co_await rt::WaitSeconds{6.0f};
    apagarPantalla();
}

void QEX::emularLlamada() {
    rt::sendUsageEvent("emulateCallIVRA");
    // A second request restarts the call. Two copies running together would share the same flags
    // and the same audio source.
    stopRoutine("rutinaLlamada");
    bRutinaLlamada = false;
    startRoutine("rutinaLlamada");
}

rt::Routine QEX::rutinaLlamada() {
    bRutinaLlamada = true;
    // The clock lives inside the routine, so each call counts from zero.
    CallClock clock(*this);
    const auto timedOut = [this] {
        apagarPantalla();
        bRutinaLlamada = false;
        audio().stop();
    };
    // Both flags are raised again before the loop, because the previous call may have left them
    // cleared, and the bell would then be skipped.
    llamadaNoContestada = true;
    llamadaNoAbierta = true;
    encenderPantallaLlamada();

    // Ringing until answered, opened or 8 seconds have passed. The limit is tested after
    // the wait, before the answer is looked at again.
    while (llamadaNoContestada && llamadaNoAbierta) {
        // Do-not-disturb is read on each frame, so changing it during the ringing affects the next
        // time the bell would start.
        ringBell(audio(), timbre, !noMolestar());
        if (co_await clock.tick(CallClock::kRingSeconds)) {
            timedOut();
            co_return;
        }
    }

    // A door opened without an answer skips the request. Answered at 5 seconds with a 4-second
    // request, the call waits 4.5 seconds here uncounted, so about 10 seconds remain for the door.
    // A door opened meanwhile is noticed right after this wait.
    if (!llamadaNoContestada) {
        co_await playVisitorRequest(audio(), puedesAbrirmeLaPuerta);
    }

    // Waiting for the door; the ringing time counts towards the 15 seconds.
    while (llamadaNoAbierta) {
        if (co_await clock.tick(CallClock::kCallSeconds)) {
            timedOut();
            co_return;
        }
    }

    audio().playOneShot(puertaAbierta);
    // The call page stays for 8 seconds in all, with bRutinaLlamada still true so that the
    // switch-off key can end this wait too.
    co_await rt::WaitSeconds{3.0f};
    co_await rt::WaitSeconds{5.0f};
    apagarPantalla();
    bRutinaLlamada = false;
}

void QEX::OnBotonLlamadaHablar() {
    botonLlamadaHablar->setActive(false);
    // Both button routines are stopped, so the last key pressed wins: a pending hang-up can no
    // longer bring the talk button back.
    stopRoutine("rutinaBotonHablar");
    stopRoutine("rutinaBotonColgar");
    startRoutine("rutinaBotonHablar");
}

void QEX::OnBotonLlamadaColgar() {
    botonLlamadaColgar->setActive(false);
    // Pressed within 0.3 seconds of the talk key, this cancels that key's routine before it marks
    // the call as answered.
    stopRoutine("rutinaBotonHablar");
    stopRoutine("rutinaBotonColgar");
    startRoutine("rutinaBotonColgar");
}

void QEX::OnBotonLlamadaAbrir() {
    stopRoutine("rutinaBotonAbrir");
    startRoutine("rutinaBotonAbrir");
}

void QEX::OnBotonLlamadaApagar() {
    stopRoutine("rutinaBotonApagar");
    startRoutine("rutinaBotonApagar");
}

rt::Routine QEX::rutinaBotonHablar() {
    setCallMaterial(matPantallaLlamadaHablando);
    co_await rt::WaitSeconds{0.3f};
    // Ends the ringing loop of rutinaLlamada at its next test and leads it to the visitor's
    // request.
    llamadaNoContestada = false;
    botonLlamadaColgar->setActive(true);
}

rt::Routine QEX::rutinaBotonColgar() {
    audio().stop();
    co_await rt::WaitSeconds{0.3f};
    botonLlamadaHablar->setActive(true);
}

rt::Routine QEX::rutinaBotonAbrir() {
    co_await rt::WaitSeconds{0.3f};
    // Releases whichever loop of rutinaLlamada is waiting, the ringing one or the one for the
    // door.
    llamadaNoAbierta = false;
}

rt::Routine QEX::rutinaBotonApagar() {
    if (bRutinaLlamada) {
        // The call has to end before the sound is stopped, or its ringing loop would find the
        // source quiet and start the bell again.
        stopRoutine("rutinaLlamada");
        bRutinaLlamada = false;
    }
    audio().stop();
    co_await rt::WaitSeconds{0.3f};
    co_await rt::WaitSeconds{0.1f};
    apagarPantalla();
}

void QEX::onOcultar() {
    // Silencing the source is not enough: a call left running could ring again, and a pending
    // button routine could still change the buttons.
    stopAllRoutines();
    apagarPantalla();
    audio().stop();
}

} // namespace portiqa
