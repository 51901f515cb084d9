/*
 * Runs the monitor as a set of routines that talk through shared flags. emularLlamada() starts
 * rutinaLlamada, which rings, plays the visitor's voice and waits for the door, while the button
 * routines change the call picture and clear llamadaNoContestada or llamadaNoAbierta to move it
 * on. bRutinaLlamada tells the switch-off button whether a call is in progress. Screen changes go
 * through setScreen(), and routines and button messages are found by the names given in
 * describe().
 */
#include "emulators/IVRA.h"

#include "emulators/DeviceParts.h"
#include "emulators/MonitorCall.h"
#include "emulators/VoiceClips.h"
#include "emulators/onBotonMensaje.h"
#include "platform/analytics/UsageEvent.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/routine/EndOfFrame.h"
#include "platform/routine/WaitSeconds.h"
#include "platform/text/TextDisplay.h"

#include <string>
#include <utility>

namespace portiqa {

namespace {
// Name of the animation state that slides the main menu; slideMenu() looks it up on the menu
// object itself.
constexpr const char* kSlide = "menuIvra";
}

void IVRA::describe(rt::ClassBuilder<IVRA>& b) {
    b.field("botonUnico", &IVRA::botonUnico)
        .field("botonSiguiente", &IVRA::botonSiguiente)
        .field("botonAnterior", &IVRA::botonAnterior)
        .field("botonLlamadasPerdidas", &IVRA::botonLlamadasPerdidas)
        .field("botonLlamadaApagar", &IVRA::botonLlamadaApagar)
        .field("botonLlamadaHablar", &IVRA::botonLlamadaHablar)
        .field("botonLlamadaColgar", &IVRA::botonLlamadaColgar)
        .field("botonLlamadaAbrir", &IVRA::botonLlamadaAbrir)
        .field("texLlamada", &IVRA::texLlamada)
        .field("texLlamadaAbrir", &IVRA::texLlamadaAbrir)
        .field("texLlamadaApagar", &IVRA::texLlamadaApagar)
        .field("texLlamadaHablando", &IVRA::texLlamadaHablando)
        .field("texLlamadaHablar", &IVRA::texLlamadaHablar)
        .field("texLlamadaColgar", &IVRA::texLlamadaColgar)
        .field("pantallaOff", &IVRA::pantallaOff)
        .field("pantallaLlamada", &IVRA::pantallaLlamada)
        .field("pantallaMenuPrincipal", &IVRA::pantallaMenuPrincipal)
        .field("pantallaMenuPrincipalFondo0", &IVRA::pantallaMenuPrincipalFondo0)
        .field("pantallaMenuPrincipalFondo1", &IVRA::pantallaMenuPrincipalFondo1)
        .field("labelHora", &IVRA::labelHora)
        .field("labelFecha", &IVRA::labelFecha)
        .field("puedesAbrirmeLaPuerta", &IVRA::puedesAbrirmeLaPuerta)
        .field("puertaAbierta", &IVRA::puertaAbierta)
        .field("timbre", &IVRA::timbre)
        .field("contadorLlamadasPerdidas", &IVRA::contadorLlamadasPerdidas)
        .field("llamadasPerdidas", &IVRA::llamadasPerdidas)
        .field("llamadaNoContestada", &IVRA::llamadaNoContestada)
        .field("llamadaNoAbierta", &IVRA::llamadaNoAbierta)
        .field("bRutinaLlamada", &IVRA::bRutinaLlamada)
        .method("emularLlamada", &IVRA::emularLlamada)
        .method("onOcultar", &IVRA::onOcultar)
        .method("OnBotonUnico", &IVRA::OnBotonUnico)
        .method("OnBotonSiguiente", &IVRA::OnBotonSiguiente)
        .method("OnBotonAnterior", &IVRA::OnBotonAnterior)
        .method("OnBotonLlamadasPerdidas", &IVRA::OnBotonLlamadasPerdidas)
        .method("OnBotonLlamadaAbrir", &IVRA::OnBotonLlamadaAbrir)
        .method("OnBotonLlamadaApagar", &IVRA::OnBotonLlamadaApagar)
        .method("OnBotonLlamadaHablar", &IVRA::OnBotonLlamadaHablar)
        .method("OnBotonLlamadaColgar", &IVRA::OnBotonLlamadaColgar)
        .method("encenderPantalla", &IVRA::encenderPantalla)
        .method("encenderPantallaLlamada", &IVRA::encenderPantallaLlamada)
        .method("apagarPantalla", &IVRA::apagarPantalla)
        .routine("rutinaLlamada", &IVRA::rutinaLlamada)
        .routine("rutinaBotonHablar", &IVRA::rutinaBotonHablar)
        .routine("rutinaBotonColgar", &IVRA::rutinaBotonColgar)
        .routine("rutinaBotonAbrir", &IVRA::rutinaBotonAbrir)
        .routine("rutinaBotonApagar", &IVRA::rutinaBotonApagar);
}

rt::AudioSource& IVRA::audio() const {
    return requireAudioSource(*this, "IVRA");
}

void IVRA::onStart() {
    rt::ResourceStore* store = engine().resources();
    // The two voice clips are passed for localising before a button can start anything; the bell
    // is not among them.
    localiseCallClips(puedesAbrirmeLaPuerta, puertaAbierta, store);
    // Wiring precedes the first screen, because encenderPantalla() then hides botonAnterior's
    // object.
    wireButtons();
    encenderPantalla();
}

void IVRA::wireButtons() {
    // The model's content needs only the colliders: each gets a message button aimed here.
    const std::pair<const rt::Handle<rt::Collider>*, const char*> wiring[] = {
        {&botonUnico, "OnBotonUnico"},
        {&botonSiguiente, "OnBotonSiguiente"},
        {&botonAnterior, "OnBotonAnterior"},
        {&botonLlamadasPerdidas, "OnBotonLlamadasPerdidas"},
        {&botonLlamadaAbrir, "OnBotonLlamadaAbrir"},
        {&botonLlamadaApagar, "OnBotonLlamadaApagar"},
        {&botonLlamadaHablar, "OnBotonLlamadaHablar"},
        {&botonLlamadaColgar, "OnBotonLlamadaColgar"},
    };
    for (const auto& [collider, method] : wiring) {
        // A missing collider costs only its own button: the error is logged and the loop goes on
        // with the others.
        if (!*collider) {
            rt::Log::error("The IVRA on '" + object().path() + "' has no collider for " + method +
                           "; that button cannot be touched");
            continue;
        }
        auto* button = (*collider)->object().addComponent<onBotonMensaje>();
        // The method is sent by name, so each string in the table must match a name registered in
        // describe().
        button->target = &object();
        button->method = method;
    }
}

// Callers pass exactly one true, which keeps the three pages exclusive. The pages must be set, but
// the two clock labels are optional and are lit with either the call page or the menu.
void IVRA::setScreen(bool off, bool call, bool menu) {
    pantallaOff->setActive(off);
    pantallaLlamada->setActive(call);
    pantallaMenuPrincipal->setActive(menu);
    const bool lit = call || menu;
    for (rt::SceneObject* label : {labelHora.get(), labelFecha.get()}) {
        if (label) {
            label->setActive(lit);
        }
    }
}

// Switches the object that carries the collider, not just the collider; an unset handle is
// skipped, in line with wireButtons().
void IVRA::showButton(const rt::Handle<rt::Collider>& button, bool shown) {
    if (button) {
        button->object().setActive(shown);
    }
}

// Speed and start position together give the move: 0 and 0 rest on the first page, 1 and 0 slide
// forward from the start, -1 and 1 slide back from the end.
void IVRA::slideMenu(float speed, float normalizedTime) {
    auto* anim = pantallaMenuPrincipal->getComponent<rt::Animation>();
    rt::AnimationState* state = anim ? anim->state(kSlide) : nullptr;
    if (!state) {
        rt::Log::error("The main menu '" + pantallaMenuPrincipal->path() +
                       "' of the IVRA has no animation \"" + kSlide + "\"; its pages do not slide");
        return;
    }
    // Both values are set before play(), so the slide starts from the wanted end and in the wanted
    // direction.
    state->setSpeed(speed);
    state->setNormalizedTime(normalizedTime);
    anim->play(kSlide);
}

void IVRA::setCallPicture(const std::shared_ptr<rt::Texture>& picture) {
    auto* r = pantallaLlamada->getComponent<rt::Renderer>();
    std::shared_ptr<rt::Material> m = r ? r->material() : nullptr;
    if (!m) {
        rt::Log::error("The call page '" + pantallaLlamada->path() +
                       "' of the IVRA has no renderer with a material; its picture cannot change");
        return;
    }
    // The picture changes on the material the renderer hands out, so anything else drawn with that
    // same material object changes too.
    m->setMainTexture(picture);
}

void IVRA::showMissedCalls() {
    if (!contadorLlamadasPerdidas) {
        return;
    }
    // The text is updated even at zero, when the object is hidden, so it is already right when it
    // is next shown.
    const std::string count = std::to_string(llamadasPerdidas);
    if (auto* t = contadorLlamadasPerdidas->getComponent<rt::TextDisplay>()) {
        t->setText(count);
    }
    contadorLlamadasPerdidas->setActive(llamadasPerdidas > 0);
}

void IVRA::apagarPantalla() {
    setScreen(true, false, false);
}

// Returns to the first menu page whichever page was on before: the slide is set to its start, the
// first background is shown, and only "next" is offered.
void IVRA::encenderPantalla() {
    setScreen(false, false, true);
    slideMenu(0.0f, 0.0f);
    pantallaMenuPrincipalFondo0->setActive(true);
    pantallaMenuPrincipalFondo1->setActive(false);
    showButton(botonAnterior, false);
    showButton(botonSiguiente, true);
    showMissedCalls();
}

// Begins in the unanswered state, with the talk button on show and the hang-up button hidden,
// whatever an earlier call left behind.
void IVRA::encenderPantallaLlamada() {
    setScreen(false, true, false);
    setCallPicture(texLlamada);
    showButton(botonLlamadaHablar, true);
    showButton(botonLlamadaColgar, false);
}

void IVRA::OnBotonUnico() {
    // Anything other than the off page counts as lit, so a press on the call page darkens the
    // screen as well.
    if (pantallaOff->activeSelf()) {
        encenderPantalla();
    } else {
        apagarPantalla();
    }
}

void IVRA::OnBotonSiguiente() {
    slideMenu(1.0f, 0.0f);
    pantallaMenuPrincipalFondo0->setActive(false);
    pantallaMenuPrincipalFondo1->setActive(true);
    showButton(botonAnterior, true);
    showButton(botonSiguiente, false);
}

void IVRA::OnBotonAnterior() {
    // Plays the same animation backwards from its end, which mirrors OnBotonSiguiente().
    slideMenu(-1.0f, 1.0f);
    pantallaMenuPrincipalFondo0->setActive(true);
    pantallaMenuPrincipalFondo1->setActive(false);
    showButton(botonAnterior, false);
    showButton(botonSiguiente, true);
}

void IVRA::OnBotonLlamadasPerdidas() {
    // The count is always on show on the button itself; pressing it changes nothing.
}

void IVRA::emularLlamada() {
    rt::sendUsageEvent("emulateCallIVRA");
    // The old run is stopped first, so a second request starts the call afresh with its own clock
    // instead of leaving two calls sharing the flags.
    stopRoutine("rutinaLlamada");
    bRutinaLlamada = false;
    startRoutine("rutinaLlamada");
}

rt::Routine IVRA::rutinaLlamada() {
    bRutinaLlamada = true;
    CallClock clock(*this);
    // Shared ending for both time limits; it darkens the screen, marks the call as over and
    // silences whatever is playing.
    const auto timedOut = [this] {
        apagarPantalla();
        bRutinaLlamada = false;
        audio().stop();
    };
    // An earlier call may have left these false, and the ringing loop below would then be skipped.
    llamadaNoContestada = true;
    llamadaNoAbierta = true;
    encenderPantallaLlamada();

    // Ringing until answered, opened or 8 seconds have passed. The limit is tested after
    // the wait, before the answer is looked at again.
    while (llamadaNoContestada && llamadaNoAbierta) {
        // Called on each round, but ringBell() does nothing while the source plays, so the bell
        // repeats only after it has run out.
        ringBell(audio(), timbre, true);
        if (co_await clock.tick(CallClock::kRingSeconds)) {
            timedOut();
            co_return;
        }
    }

    // The ringing loop also ends when the door is opened without answering; the visitor's request
    // is then left out.
    if (!llamadaNoContestada) {
        // This wait does not advance the call clock, which counts only in tick(). Answered at 4
        // seconds with a 3-second clip, the call resumes 3.5 seconds later with the clock still
        // near 4, leaving about 11 for the door. If the door was opened meanwhile, the next loop
        // is skipped.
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
    // The call page stays for 3 + 5 = 8 seconds after the door sound starts, and bRutinaLlamada
    // remains true until the end of them.
    co_await rt::WaitSeconds{3.0f};
    co_await rt::WaitSeconds{5.0f};
    apagarPantalla();
    bRutinaLlamada = false;
}

// Talk and hang-up stop each other's routine, because each changes the picture and the buttons
// after a wait; a leftover one would overwrite the newer choice. The pressed button is hidden at
// once, so it cannot be pressed twice.
void IVRA::OnBotonLlamadaHablar() {
    showButton(botonLlamadaHablar, false);
    stopRoutine("rutinaBotonHablar");
    stopRoutine("rutinaBotonColgar");
    startRoutine("rutinaBotonHablar");
}

void IVRA::OnBotonLlamadaColgar() {
    showButton(botonLlamadaColgar, false);
    stopRoutine("rutinaBotonHablar");
    stopRoutine("rutinaBotonColgar");
    startRoutine("rutinaBotonColgar");
}

void IVRA::OnBotonLlamadaAbrir() {
    // A repeated press restarts the 0.3-second picture, so the door opens 0.3 seconds after the
    // last press.
    stopRoutine("rutinaBotonAbrir");
    startRoutine("rutinaBotonAbrir");
}

void IVRA::OnBotonLlamadaApagar() {
    stopRoutine("rutinaBotonApagar");
    startRoutine("rutinaBotonApagar");
}

rt::Routine IVRA::rutinaBotonHablar() {
    setCallPicture(texLlamadaHablar);
    co_await rt::WaitSeconds{0.3f};
    setCallPicture(texLlamadaHablando);
    // Cleared only after the pressed-button picture has shown for 0.3 seconds; this is what ends
    // the ringing loop in rutinaLlamada. Hang-up is offered from here on.
    llamadaNoContestada = false;
    showButton(botonLlamadaColgar, true);
}

// Silences the voice and offers the talk button again. The call flags are left alone, so
// rutinaLlamada carries on towards the door opening or its time limit.
rt::Routine IVRA::rutinaBotonColgar() {
    setCallPicture(texLlamadaColgar);
    audio().stop();
    co_await rt::WaitSeconds{0.3f};
    setCallPicture(texLlamada);
    showButton(botonLlamadaHablar, true);
}

rt::Routine IVRA::rutinaBotonAbrir() {
    setCallPicture(texLlamadaAbrir);
    co_await rt::WaitSeconds{0.3f};
    // Lets rutinaLlamada leave whichever loop it is in, ringing or waiting for the door, and play
    // the door sound.
    llamadaNoAbierta = false;
    setCallPicture(texLlamada);
}

rt::Routine IVRA::rutinaBotonApagar() {
    if (bRutinaLlamada) {
        // Has to come before audio().stop(): a call still ringing would find the source idle and
        // start the bell again. A stopped routine cannot clear its own flag, so that is done here.
        stopRoutine("rutinaLlamada");
        bRutinaLlamada = false;
        // Counted only when a call was in progress, and raised before showMissedCalls() so that
        // the new number is displayed.
        ++llamadasPerdidas;
        showMissedCalls();
    }
    setCallPicture(texLlamadaApagar);
    audio().stop();
    co_await rt::WaitSeconds{0.3f};
    setCallPicture(texLlamada);
    co_await rt::WaitSeconds{0.1f};
    // The screen goes dark 0.3 + 0.1 = 0.4 seconds after the press, once the pressed picture has
    // been replaced.
    apagarPantalla();
}

void IVRA::onOcultar() {
    // Routines go first, so that none is left to change the screen or start a sound after the two
    // lines below.
    stopAllRoutines();
    apagarPantalla();
    audio().stop();
}

} // namespace portiqa
