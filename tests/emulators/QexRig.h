#pragma once
// A QEX monitor built in code: the four pages, the call buttons, the lamp, the audio
// source and clips of known lengths, in an engine run at a fixed dt (DeviceRig records the
// frames and sounds).

#include "DeviceRig.h"

#include "emulators/DisplayQEX_NoMolestar.h"
#include "emulators/QEX.h"

#include "platform/audio/AudioClip.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

#include <memory>
#include <string>
#include <vector>

namespace qextest {

using devicetest::Frame;

class QexRig : public devicetest::DeviceRig {
public:
    static constexpr double kBell = 2.0, kVoice = 2.5, kDoor = 1.0;

    explicit QexRig(double dt = 0.125) : DeviceRig("modeloQEX(Clone)", dt) {
        off = engine.createObject("PantallaOff", model);
        menu = engine.createObject("PantallaMenuPrincipal", model);
        dnd = engine.createObject("PantallaMenuNoMolestar", model);
        call = engine.createObject("PantallaLlamada", model);
        callRenderer = call->addComponent<rt::MeshRenderer>();
        talk = engine.createObject("BotonHablar", call);
        hangUp = engine.createObject("BotonColgar", call);
        lamp = engine.createObject("LED_noMolestar", model);
        for (const char* m : {"1", "2", "4", "8", "12", "off"}) {
            marks.push_back(engine.createObject(std::string("mark") + m, dnd));
        }
        qex = model->addComponent<portiqa::QEX>();
        qex->matPantallaLlamada = std::make_shared<rt::Material>("llamada");
        qex->matPantallaLlamadaHablando = std::make_shared<rt::Material>("hablando");
        qex->botonLlamadaHablar = talk;
        qex->botonLlamadaColgar = hangUp;
        qex->pantallaOff = off;
        qex->pantallaMenuPrincipal = menu;
        qex->pantallaMenuNoMolestar = dnd;
        qex->pantallaLlamada = call;
        qex->LED_noMolestar = lamp;
        qex->timbre = rt::AudioClip::silence("timbre", kBell);
        qex->puedesAbrirmeLaPuerta = rt::AudioClip::silence("puedesAbrirmeLaPuertaEN", kVoice);
        qex->puertaAbierta = rt::AudioClip::silence("puertaAbiertaEN", kDoor);
        dnd->setActive(false); // the page's fields are set before it first opens
        page = dnd->addComponent<portiqa::DisplayQEX_NoMolestar>();
        page->qex = qex;
        page->noMolestar1Hora = marks[0];
        page->noMolestar2Horas = marks[1];
        page->noMolestar4Horas = marks[2];
        page->noMolestar8Horas = marks[3];
        page->noMolestar12Horas = marks[4];
        page->noMolestarDesactivado = marks[5];
        pages = {off, menu, dnd, call};
        // The first frame runs the QEX's start: lamp off, screen off, clips localised.
        start();
    }

    rt::SceneObject *off, *menu, *dnd, *call, *talk, *hangUp, *lamp;
    rt::MeshRenderer* callRenderer;
    std::vector<rt::SceneObject*> marks;
    portiqa::QEX* qex;
    portiqa::DisplayQEX_NoMolestar* page;
};

} // namespace qextest
