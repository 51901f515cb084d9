#pragma once
/// The PAVEN 7" indoor video monitor: six screen pages (off, quick menu, menu,
/// do-not-disturb menu, camera, call), an answer key with a lamp, door, menu, quick-menu
/// and wildcard keys, and four page keys that act on the page shown (through the page's
/// own component, see pantallaPaven.h). It owns the call, the lamp, the sounds and the
/// do-not-disturb state; every sound plays through the one audio source of its object.

#include "emulators/botonLED.h"
#include "platform/core/Component.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace rt {
class AudioClip;
class AudioSource;
} // namespace rt

namespace portiqa {

class paven : public rt::Component {
public:
    enum class pantallas : std::int32_t {
        off = 0,
        menuRapido = 1,
        menu = 2,
        menuCampana = 3,
        camara = 4,
        llamada = 5
    };

    static constexpr const char* kClassName = "paven";
    static void describe(rt::ClassBuilder<paven>& b);

    bool noMolestarEncendido() const { return m_noMolestarEncendido; }

    rt::Handle<rt::SceneObject> pantallaOff;
    rt::Handle<rt::SceneObject> pantallaMenuRapido;
    rt::Handle<rt::SceneObject> pantallaMenu;
    rt::Handle<rt::SceneObject> pantallaMenuCampana;
    rt::Handle<rt::SceneObject> pantallaCamara;
    rt::Handle<rt::SceneObject> pantallaLlamada;
    rt::Handle<rt::SceneObject> noMolestarNotificacion;
    rt::Handle<rt::SceneObject> iconoComunicacionAbierta;
    rt::Handle<rt::SceneObject> iconoPuertaAbierta;
    rt::Handle<botonLED> botonContestarLED;
    rt::Handle<rt::SceneObject> botonMenu;
    std::shared_ptr<rt::AudioClip> puedesAbrirmeLaPuerta;
    std::shared_ptr<rt::AudioClip> puertaAbierta;
    std::shared_ptr<rt::AudioClip> timbre;
    pantallas pantallaActual = pantallas::off;
    /// The six page objects; a page's position is its `pantallas` value.
    std::vector<rt::Handle<rt::SceneObject>> Pantallas;
    bool llamadaNoContestada = true;
    bool llamadaNoAbierta = true;

    void emularLlamada();
    void onOcultar();
    void onBotonWildcard();
    void onBotonMenuRapido();
    void onBotonMenu();
    void onBotonContestar();
    void onBotonAbrir();
    void setPantallaActual(pantallas nuevaPantalla);
    void activaNotificacionNoMolestar(bool activa);
    /// Shows the current page and hides the others, the call's icons and lamp outside the
    /// call page, and the do-not-disturb notification while it is on.
    void Actualiza();

protected:
    void onCreate() override;
    void onStart() override;

private:
    rt::Routine rutinaLlamada();
    rt::AudioSource& audio() const;
    void setLamp(botonLED::estados state);
    void setIcons(bool comunicacion, bool puerta);
    // The page as a number, for messages and scripts.
    std::int32_t pantallaActualNumero() const { return static_cast<std::int32_t>(pantallaActual); }
    void setPantallaActualNumero(std::int32_t n);

    bool m_noMolestarEncendido = false;
};

} // namespace portiqa

template <> struct rt::EnumNames<portiqa::paven::pantallas> {
    static constexpr std::array names{"off",         "menuRapido", "menu",
                                      "menuCampana", "camara",     "llamada"};
};
