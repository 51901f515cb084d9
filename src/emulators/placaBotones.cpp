#include "emulators/placaBotones.h"

#include "emulators/VoiceClips.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/WaitSeconds.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace portiqa {

void placaBotones::describe(rt::ClassBuilder<placaBotones>& b) {
    using C = placaBotones;
    b.field("timbre", &C::timbre)
        .field("puertaAbierta", &C::puertaAbierta)
        .field("puedesAbrirmeLaPuerta", &C::puedesAbrirmeLaPuerta)
        .field("luzCamara", &C::luzCamara)
        .method("OnBotonLlamar", &C::OnBotonLlamar)
        .method("onOcultar", &C::onOcultar)
        .routine("rutinaLlamar", &C::rutinaLlamar);
}

rt::AudioSource& placaBotones::audio() const {
    rt::AudioSource* a = getComponent<rt::AudioSource>();
    if (!a) {
        throw rt::MissingReferenceError("the placaBotones on '" + object().path() +
                                        "' has no audio source");
    }
    return *a;
}

void placaBotones::setLuz(bool on) {
    if (luzCamara) {
        luzCamara->setActive(on);
    }
}

void placaBotones::onStart() {
    setLuz(false);
    rt::ResourceStore* store = engine().resources();
    puedesAbrirmeLaPuerta = localiseClip(puedesAbrirmeLaPuerta, store);
    puertaAbierta = localiseClip(puertaAbierta, store);
}

void placaBotones::OnBotonLlamar(rt::SceneObject* go) {
    stopAllRoutines();
    audio().stop();
    if (!go) {
        rt::Log::error(label() + ": OnBotonLlamar needs the pressed button's object as its "
                                 "argument; give the button's message its own object as param");
        return;
    }
    startRoutine("rutinaLlamar", rt::Value(go));
}

rt::Routine placaBotones::rutinaLlamar(rt::SceneObject* go) {
    // The press movement plays first; the ring comes at its middle.
    double half = 0.0;
    if (auto* anim = go->getComponent<rt::Animation>()) {
        anim->play();
        if (anim->clip) {
            half = anim->clip->length() / 2.0;
        }
    } else {
        rt::Log::warning(label() + ": the call button '" + go->path() +
                         "' has no Animation with its press movement; it rings at once");
    }
    co_await rt::WaitSeconds{half};

    setLuz(true);
    audio().playOneShot(timbre);
    co_await rt::WaitSeconds{4.0f};

    audio().playOneShot(puedesAbrirmeLaPuerta);
    co_await rt::WaitSeconds{(puedesAbrirmeLaPuerta ? puedesAbrirmeLaPuerta->length() : 0.0) + 1.0};

    audio().playOneShot(puertaAbierta);
    co_await rt::WaitSeconds{puertaAbierta ? puertaAbierta->length() : 0.0};

    setLuz(false);
}

void placaBotones::onOcultar() {
    setLuz(false);
    stopAllRoutines();
    audio().stop();
}

} // namespace portiqa
