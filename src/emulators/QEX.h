#pragma once
/// The QEX indoor video monitor: emulates an incoming call from the door panel (bell,
/// call page, answer with the visitor's voice, door opening, time-outs, switch-off) and
/// the monitor's own controls, with a four-page screen and a do-not-disturb lamp. Every
/// sound plays through the one audio source of its object.

#include "platform/core/Component.h"

#include <memory>

namespace rt {
class AudioClip;
class AudioSource;
class Material;
} // namespace rt

namespace portiqa {

class QEX : public rt::Component {
public:
    static constexpr const char* kClassName = "QEX";
    static void describe(rt::ClassBuilder<QEX>& b);

    std::shared_ptr<rt::Material> matPantallaLlamada;
    std::shared_ptr<rt::Material> matPantallaLlamadaHablando;
    rt::Handle<rt::SceneObject> botonLlamadaHablar;
    rt::Handle<rt::SceneObject> botonLlamadaColgar;
    rt::Handle<rt::SceneObject> pantallaOff;
    rt::Handle<rt::SceneObject> pantallaMenuPrincipal;
    rt::Handle<rt::SceneObject> pantallaMenuNoMolestar;
    rt::Handle<rt::SceneObject> pantallaLlamada;
    rt::Handle<rt::SceneObject> LED_noMolestar;
    std::shared_ptr<rt::AudioClip> puedesAbrirmeLaPuerta;
    std::shared_ptr<rt::AudioClip> puertaAbierta;
    std::shared_ptr<rt::AudioClip> timbre;
    bool llamadaNoContestada = true;
    bool llamadaNoAbierta = true;
    bool bRutinaLlamada = false;

    /// Do-not-disturb: the lamp's activation is the state; false without a lamp.
    bool noMolestar() const;
    void setNoMolestar(bool on);

    void emularLlamada();
    void PantallaMenu();
    void PantallaNoMolestar();
    void apagarPantalla();
    void encenderPantallaLlamada();
    void onOcultar();

protected:
    void onStart() override;

private:
    // Reached only by messages from the model's buttons.
    void OnBotonLlamadaHablar();
    void OnBotonLlamadaColgar();
    void OnBotonLlamadaAbrir();
    void OnBotonLlamadaApagar();

    rt::Routine rutinaLlamada();
    rt::Routine autoApagado();
    rt::Routine rutinaBotonHablar();
    rt::Routine rutinaBotonColgar();
    rt::Routine rutinaBotonAbrir();
    rt::Routine rutinaBotonApagar();

    rt::AudioSource& audio() const;
    void showPage(rt::SceneObject* page);
    void setCallMaterial(const std::shared_ptr<rt::Material>& material);
};

} // namespace portiqa
