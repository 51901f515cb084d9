#include "emulators/brimPhone.h"

#include "emulators/DeviceParts.h"
#include "emulators/MonitorCall.h"
#include "emulators/VoiceClips.h"
#include "platform/analytics/UsageEvent.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/routine/EndOfFrame.h"
#include "platform/routine/WaitSeconds.h"

namespace portiqa {

void brimPhone::describe(rt::ClassBuilder<brimPhone>& b) {
    b.field("puedesAbrirmeLaPuerta", &brimPhone::puedesAbrirmeLaPuerta)
        .field("puertaAbierta", &brimPhone::puertaAbierta)
        .field("timbre", &brimPhone::timbre)
        .field("botonesExtra", &brimPhone::botonesExtra)
        .field("carcasa", &brimPhone::carcasa)
        .field("matSimple", &brimPhone::matSimple)
        .field("matSimpleExtra", &brimPhone::matSimpleExtra)
        .field("llamadaNoContestada", &brimPhone::llamadaNoContestada)
        .field("llamadaNoAbierta", &brimPhone::llamadaNoAbierta)
        .method("emularLlamada", &brimPhone::emularLlamada)
        .method("onOcultar", &brimPhone::onOcultar)
        .method("onBotonContestar", &brimPhone::onBotonContestar)
        .method("onBotonAbrir", &brimPhone::onBotonAbrir)
        .method("mostrarCarcasaSimple", &brimPhone::mostrarCarcasaSimple)
        .method("mostrarCarcasaExtra", &brimPhone::mostrarCarcasaExtra)
        .method("Actualiza", &brimPhone::Actualiza)
        .routine("rutinaLlamada", &brimPhone::rutinaLlamada);
}

rt::AudioSource& brimPhone::audio() const {
    return requireAudioSource(*this, "brimPhone");
}

void brimPhone::onStart() {
    rt::ResourceStore* store = engine().resources();
    localiseCallClips(puedesAbrirmeLaPuerta, puertaAbierta, store);
    // The handset always starts as the simple version.
    mostrarCarcasaSimple();
}

void brimPhone::showVersion(bool extra, const std::shared_ptr<rt::Material>& face) {
    rt::MeshRenderer* r = carcasa.get();
    if (!r) {
        return;
    }
    for (const auto& button : botonesExtra) {
        if (button) {
            button->setActive(extra);
        }
    }
    // Only the face slot changes; the body keeps the material it has (a copy of the list,
    // so a finish's own material in slot 0 stays the same object).
    std::vector<std::shared_ptr<rt::Material>> materials = r->sharedMaterials();
    if (materials.size() < 2) {
        rt::Log::error("The housing '" + r->object().path() + "' of the brimPhone has " +
                       std::to_string(materials.size()) +
                       " material slot(s); the version's face goes in slot 1");
        return;
    }
    materials[1] = face;
    r->setSharedMaterials(std::move(materials));
}

void brimPhone::mostrarCarcasaSimple() {
    showVersion(false, matSimple);
}

void brimPhone::mostrarCarcasaExtra() {
    showVersion(true, matSimpleExtra);
}

void brimPhone::emularLlamada() {
    rt::sendUsageEvent("emulateCallBrimPhone");
    stopRoutine("rutinaLlamada");
    startRoutine("rutinaLlamada");
}

rt::Routine brimPhone::rutinaLlamada() {
    CallClock clock(*this);
    llamadaNoContestada = true;
    llamadaNoAbierta = true;

    // Ringing: the bell rings again as soon as it ends, until the call is answered, the
    // door is opened or more than 8 seconds have passed.
    while (llamadaNoContestada && llamadaNoAbierta) {
        ringBell(audio(), timbre, true);
        if (co_await clock.tick(CallClock::kRingSeconds)) {
            audio().stop();
            co_return;
        }
    }

    if (!llamadaNoContestada) {
        // The visitor's words are not counted in the call time.
        co_await playVisitorRequest(audio(), puedesAbrirmeLaPuerta);
    }

    // Waiting for the door; the ringing time counts towards the 15 seconds.
    while (llamadaNoAbierta) {
        if (co_await clock.tick(CallClock::kCallSeconds)) {
            audio().stop();
            co_return;
        }
    }

    // Over whatever still sounds: a door opened while ringing leaves the bell to its end.
    audio().playOneShot(puertaAbierta);
}

void brimPhone::onBotonContestar() {
    llamadaNoContestada = false;
    audio().stop();
}

void brimPhone::onBotonAbrir() {
    llamadaNoAbierta = false;
}

void brimPhone::onOcultar() {
    stopAllRoutines();
    audio().stop();
}

} // namespace portiqa
