#pragma once
/// The IXO door panel: a screen with four pages (off, dialling, calling, door open), a
/// four-place number field that starts blank, digit keys that click and enter on the
/// right, a delete key, a dial key, a directory key and a call key, and a camera whose
/// look changes while it is on. The first key from the off page only wakes the screen.
/// Every call is answered and the door opens. Every sound is a one-shot sound through
/// the one audio source of its object.

#include "platform/core/Component.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace rt {
class AudioClip;
class AudioSource;
class TextDisplay;
} // namespace rt

namespace portiqa {

class botoneraPlacaIXO : public rt::Component {
public:
    enum class Estados : std::int32_t { idle = 0, marcando = 1, llamando = 2, puertaAbierta = 3 };

    static constexpr const char* kClassName = "botoneraPlacaIXO";
    static void describe(rt::ClassBuilder<botoneraPlacaIXO>& b);

    /// The field's width; blanks are spaces.
    static constexpr std::size_t kPlazas = 4;

    std::shared_ptr<rt::AudioClip> sonidoTecla;
    std::shared_ptr<rt::AudioClip> timbre;
    std::shared_ptr<rt::AudioClip> puertaAbierta;
    std::shared_ptr<rt::AudioClip> puedesAbrirmeLaPuerta;
    rt::Handle<rt::SceneObject> pantalla_Off;
    rt::Handle<rt::SceneObject> pantalla_marcar;
    rt::Handle<rt::SceneObject> pantalla_llamando;
    rt::Handle<rt::SceneObject> pantalla_puertaAbierta;
    rt::Handle<rt::TextDisplay> inputNumeroMarcado;
    rt::Handle<rt::SceneObject> camaraApagada;
    rt::Handle<rt::SceneObject> camaraEncendida;
    Estados estado = Estados::idle;

    /// A digit key's character, or "del" for the delete key.
    void OnBoton(const std::string& s);
    void OnBotonMarcar();
    void OnBotonAgenda();
    void OnBotonLlamar();
    void onOcultar();

    void Set_Estado_Idle();
    void Set_Estado_Marcando();
    void Set_Estado_Llamando();
    void Set_Estado_PuertaAbierta();

    /// The number field as shown; four spaces without a label.
    std::string numero() const;

protected:
    void onEnable() override;
    void onStart() override;

private:
    bool luzCamara() const;
    void setLuzCamara(bool on);
    void showPage(rt::SceneObject* page);
    void setNumero(std::string text);
    bool keysLocked() const {
        return estado == Estados::llamando || estado == Estados::puertaAbierta;
    }
    void click();

    rt::Routine rutinaLlamar();
    rt::AudioSource& audio() const;
};

} // namespace portiqa

template <> struct rt::EnumNames<portiqa::botoneraPlacaIXO::Estados> {
    static constexpr std::array names{"idle", "marcando", "llamando", "puertaAbierta"};
};
