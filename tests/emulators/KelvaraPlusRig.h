#pragma once
// A keypad door panel with a screen, built in code: the four pages, the number field, the
// camera light, the audio source and clips of known lengths, in an engine run at a fixed dt.
// DeviceRig records the pages and sounds; this rig also records the number field and the
// light at every frame.

#include "DeviceRig.h"

#include "emulators/botoneraDigitalPlus.h"

#include "platform/audio/AudioClip.h"
#include "platform/text/TextLabel3D.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace kelvaraplustest {

class KelvaraPlusRig : public devicetest::DeviceRig {
public:
    static constexpr double kBell = 2.0, kVoice = 2.5, kDoor = 1.5;

    explicit KelvaraPlusRig(double dt) : DeviceRig("modeloKELVARAPLUS(Clone)", dt) {
        // Built inactive so that the panel's activation finds its pages assigned.
        model->setActive(false);
        off = engine.createObject("PantallaOff", model);
        dial = engine.createObject("PantallaMarcar", model);
        calling = engine.createObject("PantallaLlamando", model);
        open = engine.createObject("PantallaPuertaAbierta", model);
        for (rt::SceneObject* p : {off, dial, calling, open}) {
            p->setActive(false);
        }
        field = engine.createObject("Numero", dial)->addComponent<rt::TextLabel3D>();
        field->setText("0000");
        light = engine.createObject("luzCamara", model);
        panel = model->addComponent<portiqa::botoneraDigitalPlus>();
        panel->timbre = rt::AudioClip::silence("timbre", kBell);
        panel->puedesAbrirmeLaPuerta = rt::AudioClip::silence("puedesAbrirmeLaPuertaEN", kVoice);
        panel->puertaAbierta = rt::AudioClip::silence("puertaAbiertaEN", kDoor);
        panel->pantalla_Off = off;
        panel->pantalla_marcar = dial;
        panel->pantalla_llamando = calling;
        panel->pantalla_puertaAbierta = open;
        panel->textoLlamando = field;
        panel->luzCamara = light;
        pages = {off, dial, calling, open};
        model->setActive(true);
        start();
    }

    /// The frames a wait of `seconds` begun between two frames lasts: it resumes in the
    /// first frame whose game time reaches the end of the wait.
    std::int64_t frames(double seconds) const {
        return static_cast<std::int64_t>(std::ceil(seconds / dt() - 1e-6));
    }

    void step() {
        DeviceRig::step();
        fields.push_back(field->text());
        lights.push_back(light->activeSelf());
    }
    void runTo(std::int64_t frame) {
        while (engine.frameCount() < frame) {
            step();
        }
    }
    void key(const std::string& k) { rt::sendMessage(*model, "OnBoton", rt::Value(k)); }
    void bell() { rt::sendMessage(*model, "OnBotonCampana", rt::Value(std::string())); }

    /// The record of frame `f`; frames before the first recorded one are not asked for.
    const devicetest::Frame& at(std::int64_t f) const { return history.at(index(f)); }
    const std::string& fieldAt(std::int64_t f) const { return fields.at(index(f)); }
    bool lightAt(std::int64_t f) const { return lights.at(index(f)); }

    rt::SceneObject *off, *dial, *calling, *open, *light;
    rt::TextLabel3D* field;
    portiqa::botoneraDigitalPlus* panel;
    std::vector<std::string> fields;
    std::vector<bool> lights;

private:
    std::size_t index(std::int64_t f) const {
        return static_cast<std::size_t>(f - history.front().frame);
    }
};

} // namespace kelvaraplustest
