#pragma once
// An IVRA monitor built in code: the three screen states, the menu with its slide clip and
// its two backgrounds, the clock labels, the eight button colliders, the call page with a
// renderer, the audio source and clips of known lengths, in an engine run at a fixed dt
// (DeviceRig records the frames and sounds).

#include "DeviceRig.h"

#include "emulators/IVRA.h"

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/audio/AudioClip.h"
#include "platform/input/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/text/TextLabel3D.h"

#include <memory>
#include <string>

namespace ivratest {

class IvraRig : public devicetest::DeviceRig {
public:
    static constexpr double kBell = 2.0, kVoice = 2.5, kDoor = 1.0, kSlide = 0.5;

    explicit IvraRig(double dt) : DeviceRig("modeloIVRA(Clone)", dt) {
        off = engine.createObject("PantallaOff", model);
        call = engine.createObject("PantallaLlamada", model);
        callRenderer = call->addComponent<rt::MeshRenderer>();
        callRenderer->setMaterial(std::make_shared<rt::Material>("llamada"));
        menu = engine.createObject("PantallaMenuPrincipal", model);
        fondo0 = engine.createObject("Fondo0", menu);
        fondo1 = engine.createObject("Fondo1", menu);
        // The slide moves the strip of pages one page to the left.
        strip = engine.createObject("Paginas", menu);
        slide = menu->addComponent<rt::Animation>();
        slide->playAutomatically = false;
        slide->clips.push_back(rt::AnimationClip::fromJson(
            "menuIvra", "animations/ivra/menuIvra.json",
            R"({"kind": "animation", "length": 0.5, "curves": [{"path": "Paginas",
                "property": "localPosition", "keys": [[0, 0, 0, 0], [0.5, -1, 0, 0]]}]})"));
        hora = engine.createObject("Hora", model);
        fecha = engine.createObject("Fecha", model);
        unico = button("BotonUnico", model);
        siguiente = button("BotonSiguiente", menu);
        anterior = button("BotonAnterior", menu);
        perdidas = button("BotonLlamadasPerdidas", strip);
        apagar = button("BotonApagar", call);
        hablar = button("BotonHablar", call);
        colgar = button("BotonColgar", call);
        abrir = button("BotonAbrir", call);
        counter = engine.createObject("Contador", &perdidas->object());
        counterText = counter->addComponent<rt::TextLabel3D>();

        ivra = model->addComponent<portiqa::IVRA>();
        ivra->botonUnico = unico;
        ivra->botonSiguiente = siguiente;
        ivra->botonAnterior = anterior;
        ivra->botonLlamadasPerdidas = perdidas;
        ivra->botonLlamadaApagar = apagar;
        ivra->botonLlamadaHablar = hablar;
        ivra->botonLlamadaColgar = colgar;
        ivra->botonLlamadaAbrir = abrir;
        ivra->texLlamada = picture("llamada");
        ivra->texLlamadaAbrir = picture("abrir");
        ivra->texLlamadaApagar = picture("apagar");
        ivra->texLlamadaHablando = picture("hablando");
        ivra->texLlamadaHablar = picture("hablar");
        ivra->texLlamadaColgar = picture("colgar");
        ivra->pantallaOff = off;
        ivra->pantallaLlamada = call;
        ivra->pantallaMenuPrincipal = menu;
        ivra->pantallaMenuPrincipalFondo0 = fondo0;
        ivra->pantallaMenuPrincipalFondo1 = fondo1;
        ivra->labelHora = hora;
        ivra->labelFecha = fecha;
        ivra->contadorLlamadasPerdidas = counter;
        ivra->timbre = rt::AudioClip::silence("timbre", kBell);
        ivra->puedesAbrirmeLaPuerta = rt::AudioClip::silence("puedesAbrirmeLaPuertaEN", kVoice);
        ivra->puertaAbierta = rt::AudioClip::silence("puertaAbiertaEN", kDoor);
        pages = {off, call, menu};
        // The first frame runs the IVRA's start: buttons wired, main menu at page 1.
        start();
    }

    /// The name of the call page's picture now ("llamada", "hablar", ...).
    std::string callPicture() const {
        auto m = callRenderer->sharedMaterial();
        return m && m->mainTexture() ? m->mainTexture()->name() : "";
    }
    bool shown(rt::Collider* c) const { return c->object().activeSelf(); }
    float stripX() const { return strip->transform().localPosition.x; }

    rt::SceneObject *off, *call, *menu, *fondo0, *fondo1, *strip, *hora, *fecha, *counter;
    rt::Collider *unico, *siguiente, *anterior, *perdidas, *apagar, *hablar, *colgar, *abrir;
    rt::TextLabel3D* counterText;
    rt::MeshRenderer* callRenderer;
    rt::Animation* slide;
    portiqa::IVRA* ivra;

private:
    rt::Collider* button(const char* name, rt::SceneObject* parent) {
        return engine.createObject(name, parent)->addComponent<rt::Collider>();
    }
    static std::shared_ptr<rt::Texture> picture(const char* name) {
        return std::make_shared<rt::Texture>(name, std::string("textures/ivra/") + name + ".png", 1,
                                             1, std::vector<std::uint8_t>{255, 255, 255, 255});
    }
};

} // namespace ivratest
