#pragma once
/// The OZU indoor video monitor: emulates an incoming call (bell, call page, answer with
/// the visitor's voice, door opening, time-outs) and the monitor's five keys, with a menu
/// whose second entry switches the bell on and off. It comes with and without Wi-Fi: the
/// variant decides the Wi-Fi lamp, the menu's pictures and the logo the application puts on
/// screenshots. While the bell is off the pilot lamp blinks, one second lit, one dark.
/// Every sound plays through the one audio source of its object.

#include "platform/core/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace rt {
class AudioClip;
class AudioSource;
class Texture;
} // namespace rt

namespace portiqa {

class ozu : public rt::Component {
public:
    static constexpr const char* kClassName = "ozu";
    static void describe(rt::ClassBuilder<ozu>& b);

    /// The pages of the screen, in the order of `Pantallas`.
    enum class pantallas : std::int32_t { off = 0, camara = 1, llamada = 2, menu = 3 };

    std::shared_ptr<rt::Texture> logoWifi;
    std::shared_ptr<rt::Texture> logoNoWifi;
    rt::Handle<rt::SceneObject> led_wifi;
    std::shared_ptr<rt::Texture> menuCampanaOn;
    std::shared_ptr<rt::Texture> menuCampanaOff;
    std::shared_ptr<rt::Texture> menuCampanaOnWIFI;
    std::shared_ptr<rt::Texture> menuCampanaOffWIFI;
    rt::Handle<rt::SceneObject> pantallaOff;
    rt::Handle<rt::SceneObject> pantallaCamara;
    rt::Handle<rt::SceneObject> pantallaLlamada;
    rt::Handle<rt::SceneObject> pantallaMenu;
    std::vector<rt::Handle<rt::SceneObject>> pantallaMenuItemsSeleccion;
    rt::Handle<rt::SceneObject> pilotoON;
    std::shared_ptr<rt::AudioClip> puedesAbrirmeLaPuerta;
    std::shared_ptr<rt::AudioClip> puertaAbierta;
    std::shared_ptr<rt::AudioClip> timbre;
    bool campanaON = true;
    bool modeloWIFI = true;
    pantallas pantallaActual = pantallas::off;
    /// The pages that are set, in the order of `pantallas`; filled at creation.
    std::vector<rt::Handle<rt::SceneObject>> Pantallas;
    bool llamadaNoContestada = true;
    bool llamadaNoAbierta = true;
    std::int32_t menuItemSeleccionado = 0;
    /// Seconds since the bell was switched off; the pilot lamp is lit in its even seconds.
    float blink = 0.0f;

    void emularLlamada();
    void onOcultar();
    void onBotonContestar();
    void onBotonAbrir();
    void onBotonCamara();
    void onBotonF1();
    void onBotonMenu();
    void SetModeloWIFI();
    void SetModeloNOWIFI();
    void setPantallaActual(pantallas nuevaPantalla);
    /// Makes the page objects, the menu highlight, the menu picture and the screenshot
    /// logo match the state.
    void Actualiza();

    /// The menu picture for the variant and bell state.
    const std::shared_ptr<rt::Texture>& menuPicture() const;
    /// The screenshot logo for the variant.
    const std::shared_ptr<rt::Texture>& snapshotLogo() const;

    /// While the bell is off, the moment the pilot lamp next changes.
    double nextWakeTime() const override;

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    rt::Routine rutinaLlamada();
    void setVariant(bool wifi);
    // Content and scripts reach the page by its number.
    void setPantallaActualByNumber(int nuevaPantalla);
    int pantallaActualNumero() const { return static_cast<int>(pantallaActual); }
    rt::AudioSource& audio() const;
};

} // namespace portiqa
