/*
 * Drives an indicator lamp by putting its lit or unlit material on the renderer; steady states are
 * set once, while blinking is a routine that swaps them until another state stops it.
 */
#include "emulators/botonLED.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/routine/WaitSeconds.h"

namespace portiqa {

void botonLED::describe(rt::ClassBuilder<botonLED>& b) {
    b.field("ledOn", &botonLED::ledOn)
        .field("ledOff", &botonLED::ledOff)
        .field("blinkFrequency", &botonLED::blinkFrequency)
        .field("_estadoActual", &botonLED::_estadoActual)
        .property("estadoActual", &botonLED::estadoActual)
        .routine("rutinaParpadeo", &botonLED::rutinaParpadeo);
}

void botonLED::onStart() {
    setEstadoActual(estados::off);
}

void botonLED::show(const std::shared_ptr<rt::Material>& material) {
    // The renderer is looked up at each change; without one the state is still stored.
    if (auto* r = getComponent<rt::MeshRenderer>()) {
        r->setMaterial(material);
    } else {
        rt::Log::error("The lamp '" + object().path() + "' has no renderer to show its state");
    }
}

void botonLED::setEstadoActual(estados value) {
    _estadoActual = value;
    switch (value) {
    case estados::off:
        // The blinking has to stop, or its next half period would light the lamp again.
        stopRoutine("rutinaParpadeo");
        show(ledOff);
        break;
    case estados::on:
        stopRoutine("rutinaParpadeo");
        show(ledOn);
        break;
    case estados::blink:
        // Stopping first keeps a repeated blink request from running two loops at once.
        stopRoutine("rutinaParpadeo");
        startRoutine("rutinaParpadeo");
        show(ledOn);
        break;
    default:
        break; // any other value is only stored
    }
}

rt::Routine botonLED::rutinaParpadeo() {
    for (;;) {
        show(ledOn);
        // Half a period lit, half dark: a frequency of 2 gives 0.25 seconds each. The value is
        // read again for each half.
        co_await rt::WaitSeconds{0.5f / blinkFrequency};
        show(ledOff);
        co_await rt::WaitSeconds{0.5f / blinkFrequency};
    }
}

} // namespace portiqa
