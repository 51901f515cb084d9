#pragma once
/// The keypad door panel with a small screen: four pages (off, dialling, calling, door
/// open) and a four-place number field that the keys scroll into from the right. The bell
/// key wakes the panel or, once a key has been typed, calls: camera light, ring, the
/// visitor's request, the door-open page with its confirmation, and back to the off page.
/// Every call is answered and the door opens. Every sound plays as a one-shot sound
/// through the one audio source of its object.

#include "platform/core/Component.h"

#include <cstdint>
#include <memory>
#include <string>

namespace rt {
class AudioClip;
class AudioSource;
class TextLabel3D;
} // namespace rt

namespace portiqa {

class botoneraDigitalPlus : public rt::Component {
public:
    static constexpr const char* kClassName = "botoneraDigitalPlus";
    static void describe(rt::ClassBuilder<botoneraDigitalPlus>& b);

    enum class Estados : std::int32_t { idle = 0, marcando = 1, llamando = 2, puertaAbierta = 3 };

    /// What the number field shows when dialling begins.
    static constexpr const char* kCampoVacio = "----";

    std::shared_ptr<rt::AudioClip> timbre;
    std::shared_ptr<rt::AudioClip> puertaAbierta;
    std::shared_ptr<rt::AudioClip> puedesAbrirmeLaPuerta;
    rt::Handle<rt::SceneObject> pantalla_Off;
    rt::Handle<rt::SceneObject> pantalla_marcar;
    rt::Handle<rt::SceneObject> pantalla_llamando;
    rt::Handle<rt::SceneObject> pantalla_puertaAbierta;
    rt::Handle<rt::TextLabel3D> textoLlamando;
    rt::Handle<rt::SceneObject> luzCamara;
    Estados estado = Estados::idle;

    void OnBoton(const std::string& s);
    void OnBotonCampana(const std::string& numero);
    void OnBotonAdelante();
    void OnBotonAtras();
    void onOcultar();

    void Set_Estado_Idle();
    void Set_Estado_Marcando();
    void Set_Estado_Llamando();
    void Set_Estado_PuertaAbierta();

    /// The number field's text; empty without a field.
    std::string numero() const;

protected:
    void onEnable() override;
    void onStart() override;

private:
    rt::Routine rutinaLlamar();

    rt::AudioSource& audio() const;
    void showPage(rt::SceneObject* page, bool light);
    void setNumero(std::string text);
};

} // namespace portiqa
