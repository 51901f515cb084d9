#pragma once
// A BRIM monitor built in code: the five pages, the four menu highlights, the bell page's
// part, the pilot lamp, the housing with its two materials, the audio source and clips of
// known lengths, in an engine run at a fixed dt (DeviceRig records the frames and sounds;
// this rig adds the lamp's state per frame). The switched-off page is not recorded: it
// stays on behind the others, so an empty page record means the screen is off.

#include "DeviceRig.h"

#include "emulators/brim.h"

#include "platform/audio/AudioClip.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

#include <memory>
#include <string>
#include <vector>

namespace brimtest {

class BrimRig : public devicetest::DeviceRig {
public:
    static constexpr double kBell = 2.0, kVoice = 2.5, kDoor = 1.0;

    explicit BrimRig(double dt = 1.0 / 60.0, bool withMenus = true)
        : DeviceRig("modeloBRIM(Clone)", dt) {
        // The component's creation call collects the pages, so its fields are set while
        // the model is inactive and the model is activated afterwards.
        model->setActive(false);
        off = engine.createObject("pantallaOff", model);
        camera = engine.createObject("pantallaCamara", model);
        call = engine.createObject("pantallaLlamada", model);
        if (withMenus) {
            menu = engine.createObject("pantallaMenu", model);
            for (int i = 0; i < 4; ++i) {
                items.push_back(engine.createObject("seleccion" + std::to_string(i), menu));
            }
            bell = engine.createObject("pantallaMenuCampana", model);
            bellOn = engine.createObject("pantallaMenuCampanaOFF", bell);
        }
        lamp = engine.createObject("pilotoON", model);
        housing = engine.createObject("Carcasa", model);
        housingRenderer = housing->addComponent<rt::MeshRenderer>();
        for (rt::SceneObject* p : {camera, call, menu, bell}) {
            if (p) {
                p->setActive(false);
            }
        }
        b = model->addComponent<portiqa::brim>();
        b->pantallaOff = off;
        b->pantallaCamara = camera;
        b->pantallaLlamada = call;
        b->pantallaMenu = menu;
        for (rt::SceneObject* item : items) {
            b->pantallaMenuItemsSeleccion.emplace_back(item);
        }
        b->pantallaMenuCampana = bell;
        b->pantallaMenuCampanaOFF = bellOn;
        b->pilotoON = lamp;
        b->carcasa = housing;
        b->carcasaNormal = std::make_shared<rt::Material>("carcasaNormal");
        b->carcasaQOVA = std::make_shared<rt::Material>("carcasaQOVA");
        b->timbre = rt::AudioClip::silence("timbre", kBell);
        b->puedesAbrirmeLaPuerta = rt::AudioClip::silence("puedesAbrirmeLaPuertaEN", kVoice);
        b->puertaAbierta = rt::AudioClip::silence("puertaAbiertaEN", kDoor);
        model->setActive(true);
        for (rt::SceneObject* p : {camera, call, menu, bell}) {
            if (p) {
                pages.push_back(p);
            }
        }
        // The first frame runs the start: clips localised, screen off.
        start();
    }

    /// Runs one frame and records it, with the lamp.
    void tick() {
        step();
        lampLit.push_back(lamp->activeSelf());
    }
    void tickTo(std::int64_t frame) {
        while (engine.frameCount() < frame) {
            tick();
        }
    }
    /// The lamp's state in a recorded frame.
    bool litAt(std::int64_t frame) const {
        const std::int64_t first = history.front().frame;
        return lampLit.at(static_cast<std::size_t>(frame - first));
    }
    /// The page recorded in a frame ("" while the screen is off).
    std::string pageAt(std::int64_t frame) const {
        const std::int64_t first = history.front().frame;
        return history.at(static_cast<std::size_t>(frame - first)).page;
    }
    std::int64_t now() const { return engine.frameCount(); }

    rt::SceneObject *off, *camera, *call, *menu = nullptr, *bell = nullptr, *bellOn = nullptr,
                                          *lamp, *housing;
    std::vector<rt::SceneObject*> items;
    rt::MeshRenderer* housingRenderer;
    portiqa::brim* b;
    std::vector<bool> lampLit;
    /// The log of the rig's life: the blink writes a line every second.
    rt::ScopedLogCapture log;
};

} // namespace brimtest
