#pragma once
// A QEX monitor built in code: the four pages, the call buttons, the lamp, the audio
// source and clips of known lengths, in an engine run at a fixed dt. Records, per frame,
// what the screen shows and what the source plays, so timelines can be checked at the
// frame where something changes.

#include "emulators/DisplayQEX_NoMolestar.h"
#include "emulators/QEX.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Messages.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

#include <map>
#include <string>
#include <vector>

namespace qextest {

struct Frame {
    std::int64_t frame = 0;
    std::string page; // the active page's name
    std::string playing;
};

class QexRig {
public:
    static constexpr double kBell = 2.0, kVoice = 2.5, kDoor = 1.0;

    explicit QexRig(double dt = 0.125) : m_dt(dt) {
        model = engine.createObject("modeloQEX(Clone)");
        model->setTag("modelo");
        audio = model->addComponent<rt::AudioSource>();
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
        m_listener = engine.journal().subscribe([this](const nlohmann::json& e) {
            if (e["type"] == "sound" && e["object"] == "modeloQEX(Clone)") {
                m_sounds.emplace_back(e["frame"].get<std::int64_t>(),
                                      e["action"].get<std::string>() + ":" +
                                          e["clip"].get<std::string>());
            }
        });
        // The first frame runs the QEX's start: lamp off, screen off, clips localised
        // (no resources here: the assigned clips are kept, with a warning).
        rt::ScopedLogCapture quiet;
        engine.step(m_dt);
        m_sounds.clear();
    }

    ~QexRig() { engine.journal().unsubscribe(m_listener); }
    QexRig(const QexRig&) = delete;
    QexRig& operator=(const QexRig&) = delete;

    /// Runs one frame and records it.
    void step() {
        engine.step(m_dt);
        Frame f;
        f.frame = engine.frameCount();
        for (rt::SceneObject* p : {off, menu, dnd, call}) {
            if (p->activeSelf()) {
                f.page += (f.page.empty() ? "" : "+") + p->name();
            }
        }
        f.playing = audio->playingClipName();
        history.push_back(std::move(f));
    }
    void runTo(std::int64_t frame) {
        while (engine.frameCount() < frame) {
            step();
        }
    }
    void send(const char* method) { rt::sendMessage(*model, method); }

    /// The first recorded frame at or after `from` whose page is `name`; -1 if none.
    std::int64_t firstPage(const std::string& name, std::int64_t from = 0) const {
        for (const auto& f : history) {
            if (f.frame >= from && f.page == name) {
                return f.frame;
            }
        }
        return -1;
    }
    /// The frame of the first sound operation ("play:timbre") at or after `from`, as the
    /// journal dates it (an operation between frames belongs to the frame before); -1 if none.
    std::int64_t firstSound(const std::string& op, std::int64_t from = 0) const {
        for (const auto& [frame, s] : m_sounds) {
            if (frame >= from && s == op) {
                return frame;
            }
        }
        return -1;
    }
    int countSound(const std::string& op) const {
        int n = 0;
        for (const auto& [frame, s] : m_sounds) {
            n += s == op;
        }
        return n;
    }

    rt::Engine engine;
    rt::SceneObject* model;
    rt::AudioSource* audio;
    rt::SceneObject *off, *menu, *dnd, *call, *talk, *hangUp, *lamp;
    rt::MeshRenderer* callRenderer;
    std::vector<rt::SceneObject*> marks;
    portiqa::QEX* qex;
    portiqa::DisplayQEX_NoMolestar* page;
    std::vector<Frame> history;

private:
    double m_dt;
    int m_listener = 0;
    std::vector<std::pair<std::int64_t, std::string>> m_sounds;
};

} // namespace qextest
