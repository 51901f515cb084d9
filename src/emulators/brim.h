#pragma once
/// The BRIM indoor video monitor: emulates an incoming call (bell, call page, answer with
/// the visitor's voice, door opening, time-outs) and the monitor's five keys. It comes in
/// two installation variants, surface-mount and QOVA, each with its own housing; only the
/// QOVA variant has a menu, whose first entry opens the bell page where the bell is switched
/// on or off. While the bell is off calls ring silently and the pilot lamp blinks. Every
/// sound plays through the one audio source of its object.

#include "platform/core/Component.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class AudioClip;
class AudioSource;
class Material;
} // namespace rt

namespace portiqa {

class brim : public rt::Component {
public:
    /// The screen's pages, in the order of `Pantallas`.
    enum class pantallas : std::int32_t {
        off = 0,
        camara = 1,
        llamada = 2,
        menu = 3,
        menuCampana = 4
    };

    static constexpr const char* kClassName = "brim";
    static void describe(rt::ClassBuilder<brim>& b);

    rt::Handle<rt::SceneObject> pantallaOff;
    rt::Handle<rt::SceneObject> pantallaCamara;
    rt::Handle<rt::SceneObject> pantallaLlamada;
    rt::Handle<rt::SceneObject> pantallaMenu;
    /// The highlight of each of the four menu entries.
    std::vector<rt::Handle<rt::SceneObject>> pantallaMenuItemsSeleccion;
    rt::Handle<rt::SceneObject> pantallaMenuCampana;
    /// Part of the bell page, shown while the bell is on.
    rt::Handle<rt::SceneObject> pantallaMenuCampanaOFF;
    rt::Handle<rt::SceneObject> pilotoON;
    std::shared_ptr<rt::AudioClip> puedesAbrirmeLaPuerta;
    std::shared_ptr<rt::AudioClip> puertaAbierta;
    std::shared_ptr<rt::AudioClip> timbre;
    /// The housing; the variants set its renderer's material.
    rt::Handle<rt::SceneObject> carcasa;
    std::shared_ptr<rt::Material> carcasaNormal;
    std::shared_ptr<rt::Material> carcasaQOVA;
    pantallas pantallaActual = pantallas::off;
    /// The page objects that are set, in page order; filled when the component is created.
    std::vector<rt::SceneObject*> Pantallas;
    bool llamadaNoContestada = true;
    bool llamadaNoAbierta = true;
    std::int32_t menuItemSeleccionado = 0;
    bool campanaON = true;
    bool modoQOVA = false;

    void emularLlamada();
    void onOcultar();
    void onBotonContestar();
    void onBotonAbrir();
    void onBotonCamara();
    void onBotonF1();
    void onBotonMenu();
    void activaSuperficie();
    void activaQOVA();
    void setPantallaActual(pantallas nuevaPantalla);
    /// The same by name: the page's member name ("camara") or its number ("1"); anything else
    /// is logged and changes nothing.
    void setPantallaActualPorNombre(const std::string& nuevaPantalla);
    /// Makes the pages, the menu highlights, the bell page's part and the lamp match the
    /// state, and (re)starts or stops the lamp's blinking.
    void Actualiza();

protected:
    void onCreate() override;
    void onStart() override;

private:
    rt::Routine rutinaLlamada();
    rt::Routine rutinaPilotoParpadea();

    rt::AudioSource& audio() const;
    void setHousing(const std::shared_ptr<rt::Material>& material, const char* method);
    void showPage(pantallas page);
};

} // namespace portiqa

template <> struct rt::EnumNames<portiqa::brim::pantallas> {
    static constexpr std::array names{"off", "camara", "llamada", "menu", "menuCampana"};
};
