/*
 * Plays a door panel call as one timed routine, started by a button press. OnBotonLlamar stops
 * whatever was running and hands the pressed button to rutinaLlamar, which goes from press
 * movement to ring, request and confirmation by waiting between steps. The light and the audio
 * source are shared by successive runs, so a new run starts only after the old one and its sound
 * are stopped.
 */
#include "emulators/placaBotones.h"

#include "emulators/DeviceParts.h"
#include "emulators/VoiceClips.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/routine/WaitSeconds.h"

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
    return requireAudioSource(*this, "placaBotones");
}

void placaBotones::setLuz(bool on) {
    if (luzCamara) {
        luzCamara->setActive(on);
    }
}

void placaBotones::onStart() {
    setLuz(false);
    rt::ResourceStore* store = engine().resources();
    localiseCallClips(puedesAbrirmeLaPuerta, puertaAbierta, store);
}

void placaBotones::OnBotonLlamar(rt::SceneObject* go) {
    // Done before the argument is checked, so a press without an object also ends the running
    // sequence and starts nothing.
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
    // A press clip of 0.6 seconds makes the bell ring at 0.3. Without an Animation, or with one
    // that has no clip, half stays 0.
    if (auto* anim = go->getComponent<rt::Animation>()) {
        anim->play();
        if (anim->clip) {
            half = anim->clip->length() / 2.0;
        }
    } else {
        rt::Log::warning(label() + ": the call button '" + go->path() +
                         "' has no Animation with its press movement; it rings at once");
    }
    // The raw pointer go is used only before this wait, so the later steps do not depend on the
    // button still existing.
    co_await rt::WaitSeconds{half};

    setLuz(true);
    audio().playOneShot(timbre);
    co_await rt::WaitSeconds{4.0f};

    co_await playOneShotThrough(audio(), puedesAbrirmeLaPuerta, 1.0);

    co_await playOneShotThrough(audio(), puertaAbierta);

    setLuz(false);
}

void placaBotones::onOcultar() {
    // A routine stopped midway does not get to its last line, so the light has to be put out here
    // as well.
    setLuz(false);
    stopAllRoutines();
    audio().stop();
}

} // namespace portiqa
