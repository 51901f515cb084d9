#pragma once
// A KELVARA push-button panel built in code: the camera light, three call buttons whose press
// movements last 0.5, 1 and 0.3 seconds, the audio source and clips of known lengths, in an
// engine run at a fixed dt (DeviceRig records the light as the page and the sounds; the rig
// adds the light and the playing press movement, frame by frame).

#include "DeviceRig.h"
#include "PanelTimeline.h"

#include "emulators/placaBotones.h"

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/audio/AudioClip.h"

#include <array>
#include <string>

namespace kelvaratest {

class KelvaraRig : public devicetest::DeviceRig {
public:
    static constexpr double kBell = 2.0, kVoice = 2.5, kDoor = 1.25;
    static constexpr std::array<double, 3> kPress = {0.5, 1.0, 0.3};

    explicit KelvaraRig(double dt) : DeviceRig("modeloKELVARA(Clone)", dt) {
        light = engine.createObject("luzCamara", model);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const std::string name = "Boton" + std::to_string(i + 1);
            buttons[i] = engine.createObject(name, model);
            rt::AnimationClip::Curve push;
            push.property = rt::AnimationClip::Property::LocalPosition;
            push.keys = {{0.0, {0, 0, 0}}, {kPress[i] / 2, {0, 0, 0.002f}}, {kPress[i], {0, 0, 0}}};
            auto* anim = buttons[i]->addComponent<rt::Animation>();
            anim->playAutomatically = false;
            anim->clip = std::make_shared<rt::AnimationClip>("pulsar" + name, "", kPress[i],
                                                             rt::WrapMode::Once, std::vector{push});
        }
        panel = model->addComponent<portiqa::placaBotones>();
        panel->timbre = rt::AudioClip::silence("timbre", kBell);
        panel->puedesAbrirmeLaPuerta = rt::AudioClip::silence("puedesAbrirmeLaPuertaEN", kVoice);
        panel->puertaAbierta = rt::AudioClip::silence("puertaAbiertaEN", kDoor);
        panel->luzCamara = light;
        light->setActive(true); // the start puts it out
        pages = {light};
        start();
        look();
    }

    void frame() {
        step();
        look();
    }
    /// Button n (1 to 3) pressed, as its message button sends it.
    void press(int n) {
        rt::sendMessage(*model, "OnBotonLlamar",
                        rt::Value(buttons[static_cast<std::size_t>(n - 1)]));
        look();
    }
    void hide() {
        send("onOcultar");
        look();
    }
    void look() {
        paneltest::State s;
        s.light = light->activeSelf();
        for (rt::SceneObject* b : buttons) {
            if (b->getComponent<rt::Animation>()->isPlaying()) {
                s.anim = b->name();
            }
        }
        records.set(engine.frameCount(), s);
    }

    rt::SceneObject* light;
    std::array<rt::SceneObject*, 3> buttons{};
    portiqa::placaBotones* panel;
    paneltest::StateRecord records;
};

} // namespace kelvaratest
