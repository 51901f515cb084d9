#pragma once
/// The keypad door panel: the visitor types a flat number on the keys and presses the bell
/// key. The LED display invites to dial, shows the typed keys, then a calling text and a
/// door-opened text while the panel rings, plays the visitor's request and the door-opened
/// confirmation, and returns to the invitation. Every number, or none, is answered and the
/// door opens. Every sound plays as a one-shot through the audio source of its object.

#include "localisation/LANG.h"
#include "platform/core/Component.h"

#include <cstdint>
#include <memory>
#include <string>

namespace rt {
class AudioClip;
class AudioSource;
} // namespace rt

namespace portiqa {

class pantallaLED;

class botoneraDigital : public rt::Component {
public:
    static constexpr const char* kClassName = "botoneraDigital";
    static void describe(rt::ClassBuilder<botoneraDigital>& b);

    enum class Estado : std::int32_t { escribiendo = 0, normal = 1, llamando = 2 };

    /// The display's three texts in a language: the invitation, the calling text (one full
    /// upper line) and the door-opened text.
    struct Mensajes {
        const char* marqueVivienda;
        const char* llamando;
        const char* puertaAbierta;
    };
    /// French and Spanish have their own texts; every other language shows the English ones.
    static Mensajes mensajesPara(Velmora::LANG lang);

    std::shared_ptr<rt::AudioClip> timbre;
    std::shared_ptr<rt::AudioClip> puertaAbierta;
    std::shared_ptr<rt::AudioClip> puedesAbrirmeLaPuerta;
    std::string mensajeMarqueVivienda;
    std::string mensajeLlamando;
    std::string mensajePuertaAbierta;
    rt::Handle<pantallaLED> PantallaLED;
    rt::Handle<rt::SceneObject> luzCamara;
    Estado estado = Estado::escribiendo;

    /// A key: logs it and types its character.
    void OnBoton(const std::string& boton);
    /// The bell key, from any state: (re)starts the call. The argument is not read.
    void OnBotonCampana(const std::string& numero);
    void OnBotonAdelante();
    void OnBotonAtras();
    /// Back to the invitation with the light off and silence.
    void onOcultar();

protected:
    void onStart() override;

private:
    rt::Routine rutinaLlamar();

    rt::AudioSource& audio() const;
    pantallaLED* display() const;
    void setLuz(bool on);
    void show(const std::string& text);
};

} // namespace portiqa

template <> struct rt::EnumNames<portiqa::botoneraDigital::Estado> {
    static constexpr std::array names{"escribiendo", "normal", "llamando"};
};
