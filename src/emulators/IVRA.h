#pragma once
/// The IVRA indoor video monitor with a touch screen: emulates an incoming call from the
/// door panel (bell, call page whose picture follows the buttons, answer with the visitor's
/// voice, door opening, time-outs, switch-off) and the monitor's own controls: a screen
/// switched off, on a main menu of two sliding pages or on the call page, a clock shown
/// whenever the screen is lit, and eight touch buttons that it wires to itself at start.
/// Every sound plays through the one audio source of its object.

#include "platform/core/Component.h"

#include <cstdint>
#include <memory>

namespace rt {
class Animation;
class AudioClip;
class AudioSource;
class Collider;
class Texture;
} // namespace rt

namespace portiqa {

class IVRA : public rt::Component {
public:
    static constexpr const char* kClassName = "IVRA";
    static void describe(rt::ClassBuilder<IVRA>& b);

    rt::Handle<rt::Collider> botonUnico;
    rt::Handle<rt::Collider> botonSiguiente;
    rt::Handle<rt::Collider> botonAnterior;
    rt::Handle<rt::Collider> botonLlamadasPerdidas;
    rt::Handle<rt::Collider> botonLlamadaApagar;
    rt::Handle<rt::Collider> botonLlamadaHablar;
    rt::Handle<rt::Collider> botonLlamadaColgar;
    rt::Handle<rt::Collider> botonLlamadaAbrir;
    std::shared_ptr<rt::Texture> texLlamada;
    std::shared_ptr<rt::Texture> texLlamadaAbrir;
    std::shared_ptr<rt::Texture> texLlamadaApagar;
    std::shared_ptr<rt::Texture> texLlamadaHablando;
    std::shared_ptr<rt::Texture> texLlamadaHablar;
    std::shared_ptr<rt::Texture> texLlamadaColgar;
    rt::Handle<rt::SceneObject> pantallaOff;
    rt::Handle<rt::SceneObject> pantallaLlamada;
    rt::Handle<rt::SceneObject> pantallaMenuPrincipal;
    rt::Handle<rt::SceneObject> pantallaMenuPrincipalFondo0;
    rt::Handle<rt::SceneObject> pantallaMenuPrincipalFondo1;
    rt::Handle<rt::SceneObject> labelHora;
    rt::Handle<rt::SceneObject> labelFecha;
    std::shared_ptr<rt::AudioClip> puedesAbrirmeLaPuerta;
    std::shared_ptr<rt::AudioClip> puertaAbierta;
    std::shared_ptr<rt::AudioClip> timbre;
    /// Optional: a text object on the menu's missed-calls button that shows the count while
    /// it is above zero (hidden at zero).
    rt::Handle<rt::SceneObject> contadorLlamadasPerdidas;
    std::int32_t llamadasPerdidas = 0;
    bool llamadaNoContestada = true;
    bool llamadaNoAbierta = true;
    bool bRutinaLlamada = false;

    void emularLlamada();
    void onOcultar();

protected:
    void onStart() override;

private:
    // Reached only by messages from the buttons wired at start.
    void OnBotonUnico();
    void OnBotonSiguiente();
    void OnBotonAnterior();
    void OnBotonLlamadasPerdidas();
    void OnBotonLlamadaAbrir();
    void OnBotonLlamadaApagar();
    void OnBotonLlamadaHablar();
    void OnBotonLlamadaColgar();

    void encenderPantalla();
    void encenderPantallaLlamada();
    void apagarPantalla();

    rt::Routine rutinaLlamada();
    rt::Routine rutinaBotonHablar();
    rt::Routine rutinaBotonColgar();
    rt::Routine rutinaBotonAbrir();
    rt::Routine rutinaBotonApagar();

    void wireButtons();
    void setScreen(bool off, bool call, bool menu);
    void slideMenu(float speed, float normalizedTime);
    void showButton(const rt::Handle<rt::Collider>& button, bool shown);
    void setCallPicture(const std::shared_ptr<rt::Texture>& picture);
    void showMissedCalls();
    rt::AudioSource& audio() const;
};

} // namespace portiqa
