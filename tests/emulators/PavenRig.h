#pragma once
// A PAVEN 7" monitor built in code: the six pages with their page components, the menu's
// highlights, the do-not-disturb menu's four places and labels, the call icons, the
// notification, the answer lamp, the menu key, the audio source and clips of known
// lengths, in an engine run at a fixed dt. Besides what DeviceRig records, each frame keeps
// the lamp, the icons, the notification and the menu key.

#include "DeviceRig.h"

#include "emulators/botonLED.h"
#include "emulators/pantallaPaven.h"
#include "emulators/paven.h"

#include "platform/audio/AudioClip.h"
#include "platform/reflect/Messages.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/text/TextLabel3D.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace paventest {

class PavenRig : public devicetest::DeviceRig {
public:
    static constexpr double kBell = 2.0, kVoice = 2.5, kDoor = 1.0;
    static constexpr int kMenuEntries = 4;

    explicit PavenRig(double dt) : DeviceRig("modeloPAVEN7(Clone)", dt) {
        // Everything is wired before the model first becomes active, as a template is.
        model->setActive(false);
        off = engine.createObject("PantallaOff", model);
        quick = engine.createObject("PantallaMenuRapido", model);
        menu = engine.createObject("PantallaMenu", model);
        dnd = engine.createObject("PantallaMenuCampana", model);
        camera = engine.createObject("PantallaCamara", model);
        call = engine.createObject("PantallaLlamada", model);
        for (rt::SceneObject* p : {quick, menu, dnd, camera, call}) {
            p->setActive(false);
        }
        notification = engine.createObject("NoMolestar", model);
        talking = engine.createObject("IconoComunicacion", call);
        door = engine.createObject("IconoPuerta", call);
        menuKey = engine.createObject("botonMenu", model);
        lampObject = engine.createObject("botonContestarLED", model);
        lampRenderer = lampObject->addComponent<rt::MeshRenderer>();
        lamp = lampObject->addComponent<portiqa::botonLED>();
        lamp->ledOn = std::make_shared<rt::Material>("ledOn");
        lamp->ledOff = std::make_shared<rt::Material>("ledOff");

        monitor = model->addComponent<portiqa::paven>();
        monitor->pantallaOff = off;
        monitor->pantallaMenuRapido = quick;
        monitor->pantallaMenu = menu;
        monitor->pantallaMenuCampana = dnd;
        monitor->pantallaCamara = camera;
        monitor->pantallaLlamada = call;
        monitor->noMolestarNotificacion = notification;
        monitor->iconoComunicacionAbierta = talking;
        monitor->iconoPuertaAbierta = door;
        monitor->botonContestarLED = lamp;
        monitor->botonMenu = menuKey;
        monitor->timbre = rt::AudioClip::silence("timbre", kBell);
        monitor->puedesAbrirmeLaPuerta = rt::AudioClip::silence("puedesAbrirmeLaPuertaEN", kVoice);
        monitor->puertaAbierta = rt::AudioClip::silence("puertaAbiertaEN", kDoor);

        quickPage = quick->addComponent<portiqa::pantallaPavenMenuRapido>();
        menuPage = menu->addComponent<portiqa::pantallaPavenMenu>();
        for (int i = 0; i < kMenuEntries; ++i) {
            entries.push_back(engine.createObject("Entrada" + std::to_string(i), menu));
            menuPage->items.emplace_back(entries.back());
        }
        dndPage = dnd->addComponent<portiqa::pantallaPavenMenuCampana>();
        for (int i = 0; i < 4; ++i) {
            rt::SceneObject* place = engine.createObject("Digito" + std::to_string(i), dnd);
            placeRenderers.push_back(place->addComponent<rt::MeshRenderer>());
            dndPage->items.emplace_back(place);
            rt::SceneObject* text = engine.createObject("Texto", place);
            labels.push_back(text->addComponent<rt::TextLabel3D>());
            dndPage->digitos.emplace_back(labels.back());
        }
        cameraPage = camera->addComponent<portiqa::pantallaPavenCamara>();
        callPage = call->addComponent<portiqa::pantallaLlamada>();
        for (portiqa::pantallaPaven* p : std::initializer_list<portiqa::pantallaPaven*>{
                 quickPage, menuPage, dndPage, cameraPage, callPage}) {
            p->Paven = monitor;
        }
        pages = {off, quick, menu, dnd, camera, call};
        model->setActive(true);
        start();
        record(); // what the start left, as frame 1
    }

    /// Runs one frame and records it.
    void tick() {
        step();
        record();
    }
    void tickTo(std::int64_t frame) {
        while (engine.frameCount() < frame) {
            tick();
        }
    }
    /// A page key as the model's key sends it: to the page shown at that moment.
    void key(int k) { portiqa::pantallaPaven::teclaPagina(*monitor, k); }

    /// What each frame showed, by name: "page", "lamp" (the lamp's state), "lit" (its
    /// material), "icons", "notification", "menuKey".
    std::string at(std::int64_t frame, const std::string& what) const {
        auto it = observed.find(frame);
        if (it == observed.end()) {
            return "?";
        }
        auto v = it->second.find(what);
        return v == it->second.end() ? "?" : v->second;
    }
    /// The first frame at or after `from` that shows `value`; -1 if none.
    std::int64_t firstShowing(const std::string& what, const std::string& value,
                              std::int64_t from) const {
        for (const auto& [frame, values] : observed) {
            if (frame >= from && values.at(what) == value) {
                return frame;
            }
        }
        return -1;
    }

    std::string pageName() const {
        std::string s;
        for (rt::SceneObject* p : pages) {
            if (p->activeSelf()) {
                s += (s.empty() ? "" : "+") + p->name();
            }
        }
        return s;
    }

    rt::SceneObject *off, *quick, *menu, *dnd, *camera, *call;
    rt::SceneObject *notification, *talking, *door, *menuKey, *lampObject;
    rt::MeshRenderer* lampRenderer;
    portiqa::botonLED* lamp;
    portiqa::paven* monitor;
    portiqa::pantallaPavenMenuRapido* quickPage;
    portiqa::pantallaPavenMenu* menuPage;
    portiqa::pantallaPavenMenuCampana* dndPage;
    portiqa::pantallaPavenCamara* cameraPage;
    portiqa::pantallaLlamada* callPage;
    std::vector<rt::SceneObject*> entries;
    std::vector<rt::MeshRenderer*> placeRenderers;
    std::vector<rt::TextLabel3D*> labels;
    std::map<std::int64_t, std::map<std::string, std::string>> observed;

private:
    void record() {
        static const char* kStates[] = {"off", "on", "blink"};
        auto& o = observed[engine.frameCount()];
        o["page"] = pageName();
        o["lamp"] = kStates[static_cast<int>(lamp->estadoActual())];
        auto m = lampRenderer->sharedMaterial();
        o["lit"] = m ? m->name() : "";
        o["icons"] =
            std::string(talking->activeSelf() ? "talk" : "") + (door->activeSelf() ? "door" : "");
        o["notification"] = notification->activeSelf() ? "on" : "off";
        o["menuKey"] = menuKey->activeSelf() ? "on" : "off";
    }
};

/// Frame counts of the monitor's times at a dt.
struct Timing {
    explicit Timing(double step) : dt(step) {
        k8 = exceeding(8.0f);
        k15 = exceeding(15.0f);
    }
    /// Frames a wait of `seconds` lasts: it resumes in the first frame at or after its end.
    std::int64_t frames(double seconds) const {
        return static_cast<std::int64_t>(std::ceil(seconds / dt - 1e-6));
    }
    /// Frames after which a float sum of the frame times first exceeds `limit`, as the call
    /// routine counts its time.
    std::int64_t exceeding(float limit) const {
        float t = 0.0f;
        std::int64_t k = 0;
        while (!(t > limit)) {
            t += static_cast<float>(dt);
            ++k;
        }
        return k;
    }
    double dt;
    std::int64_t k8, k15;
};

} // namespace paventest
