#pragma once
// A KELVARA DIGITAL keypad panel built in code: the camera light, the LED display with its two
// lines, the audio source and clips of known lengths, in an engine run at a fixed dt
// (DeviceRig records the light as the page and the sounds; the rig adds the LED lines and the
// panel's state, frame by frame).

#include "DeviceRig.h"
#include "PanelTimeline.h"

#include "emulators/botoneraDigital.h"
#include "emulators/pantallaLED.h"
#include "localisation/Localizacion.h"

#include "platform/audio/AudioClip.h"
#include "platform/text/TextLabel3D.h"

#include <string>

namespace kelvaradigitaltest {

class KelvaraDigitalRig : public devicetest::DeviceRig {
public:
    // Multiples of 0.25 s, whole frames at both 1/60 and 1/64.
    static constexpr double kBell = 2.0, kVoice = 2.5, kDoor = 1.25;

    explicit KelvaraDigitalRig(double dt, Velmora::LANG lang = Velmora::LANG::en_US)
        : DeviceRig("modeloKELVARADIGITAL(Clone)", dt),
          m_saved(Velmora::Localizacion::idiomaActual) {
        Velmora::Localizacion::idiomaActual = lang;
        light = engine.createObject("luzCamara", model);
        rt::SceneObject* display = engine.createObject("PantallaLED", model);
        upper = engine.createObject("LineaSuperior", display)->addComponent<rt::TextLabel3D>();
        lower = engine.createObject("LineaInferior", display)->addComponent<rt::TextLabel3D>();
        led = display->addComponent<portiqa::pantallaLED>();
        led->lineaSuperior = upper;
        led->lineaInferior = lower;
        panel = model->addComponent<portiqa::botoneraDigital>();
        panel->timbre = rt::AudioClip::silence("timbre", kBell);
        panel->puedesAbrirmeLaPuerta = rt::AudioClip::silence("puedesAbrirmeLaPuertaEN", kVoice);
        panel->puertaAbierta = rt::AudioClip::silence("puertaAbiertaEN", kDoor);
        panel->PantallaLED = led;
        panel->luzCamara = light;
        pages = {light};
        // The first frame runs the panel's start: light off, clips and texts chosen.
        start();
        look();
    }
    ~KelvaraDigitalRig() override { Velmora::Localizacion::idiomaActual = m_saved; }

    /// A frame, then a look at the state it left.
    void frame() {
        step();
        look();
    }
    /// A key's message as the keypad's message buttons send it, then a look.
    void key(const std::string& k) {
        rt::sendMessage(*model, "OnBoton", rt::Value(k));
        look();
    }
    void bell() {
        rt::sendMessage(*model, "OnBotonCampana", rt::Value(std::string()));
        look();
    }
    void hide() {
        send("onOcultar");
        look();
    }
    void look() {
        paneltest::State s;
        s.light = light->activeSelf();
        s.upper = upper->text();
        s.lower = lower->text();
        s.estado = static_cast<int>(panel->estado);
        records.set(engine.frameCount(), s);
    }

    rt::SceneObject* light;
    rt::TextLabel3D* upper;
    rt::TextLabel3D* lower;
    portiqa::pantallaLED* led;
    portiqa::botoneraDigital* panel;
    paneltest::StateRecord records;

private:
    Velmora::LANG m_saved;
};

} // namespace kelvaradigitaltest
