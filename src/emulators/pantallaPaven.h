#pragma once
/// The pages of the PAVEN 7" screen. Each page object but the switched-off one carries a
/// page component that takes the four page keys while its page is shown and calls back
/// into the monitor to change page or state. A key sent to a hidden page does nothing.

#include "emulators/paven.h"
#include "platform/core/Component.h"
#include "platform/input/PointerHandler.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace rt {
class TextLabel3D;
}

namespace portiqa {

class pantallaPaven : public rt::Component {
public:
    static constexpr const char* kClassName = "pantallaPaven";
    static void describe(rt::ClassBuilder<pantallaPaven>& b);

    rt::Handle<paven> Paven;

    // Each key refreshes the page; the refresh refreshes the monitor.
    virtual void onBoton0() { Actualiza(); }
    virtual void onBoton1() { Actualiza(); }
    virtual void onBoton2() { Actualiza(); }
    virtual void onBoton3() { Actualiza(); }
    virtual void Actualiza();

    /// Key `k` (0 to 3) of the page the monitor shows now, delivered once: a key that
    /// changes the page does not reach the page it opens.
    static void teclaPagina(paven& monitor, int k);

private:
    // What the model's page keys reach: the key, only while this page is shown.
    void tecla0();
    void tecla1();
    void tecla2();
    void tecla3();
    bool shown() const;
};

/// Quick menu: key 0 switches do-not-disturb, key 1 opens the camera.
class pantallaPavenMenuRapido : public pantallaPaven {
public:
    static constexpr const char* kClassName = "pantallaPavenMenuRapido";
    static void describe(rt::ClassBuilder<pantallaPavenMenuRapido>& b);

    void onBoton0() override;
    void onBoton1() override;
};

/// Menu: key 0 back to the quick menu, keys 1 and 2 move the highlight (wrapping), key 3
/// opens the do-not-disturb menu from entry 0. It always opens on entry 0.
class pantallaPavenMenu : public pantallaPaven {
public:
    static constexpr const char* kClassName = "pantallaPavenMenu";
    static void describe(rt::ClassBuilder<pantallaPavenMenu>& b);

    std::int32_t itemSeleccionado = 0;
    std::vector<rt::Handle<rt::SceneObject>> items;

    void onBoton0() override;
    void onBoton1() override;
    void onBoton2() override;
    void onBoton3() override;
    void Actualiza() override;

protected:
    void onEnable() override;
};

/// Do-not-disturb menu: a four-character value keyed in place by place, each place one of
/// "-0123456789". Keys 1 and 2 step the character at the cursor, key 3 confirms the place
/// (a place left at "-" clears all four), key 0 goes back to the menu; confirming the
/// fourth place switches do-not-disturb on. The character at the cursor blinks.
class pantallaPavenMenuCampana : public pantallaPaven {
public:
    static constexpr const char* kClassName = "pantallaPavenMenuCampana";
    static void describe(rt::ClassBuilder<pantallaPavenMenuCampana>& b);

    static constexpr std::size_t kPlaces = 4;

    std::int32_t itemSeleccionado = 0;
    std::vector<rt::Handle<rt::SceneObject>> items;
    std::vector<rt::Handle<rt::TextLabel3D>> digitos;
    std::string valores = "-0123456789";
    std::array<std::int32_t, kPlaces> itemValues{0, 0, 0, 0};

    /// The characters shown, in place order ("----" at first).
    std::string valor() const;

    void onBoton0() override;
    void onBoton1() override;
    void onBoton2() override;
    void onBoton3() override;
    void Actualiza() override;

protected:
    void onEnable() override;

private:
    void parpadeoCursor(std::int32_t index);
    rt::Routine parpadeo(std::int32_t indice);
    void step(std::int32_t by);
    void setItemRenderer(std::size_t i, bool on);
};

/// Camera view: its keys only refresh; it is left through the monitor's own keys.
class pantallaPavenCamara : public pantallaPaven {
public:
    static constexpr const char* kClassName = "pantallaPavenCamara";
    static void describe(rt::ClassBuilder<pantallaPavenCamara>& b);

    void onBoton0() override;
};

/// Call page: its keys only refresh.
class pantallaLlamada : public pantallaPaven {
public:
    static constexpr const char* kClassName = "pantallaLlamada";
    static void describe(rt::ClassBuilder<pantallaLlamada>& b);

    void onBoton0() override;
    void onBoton1() override;
};

/// One of the four page keys of the model: a press goes to the page shown at that moment.
class onBotonPantallaPaven : public rt::Component, public rt::PointerHandler {
public:
    static constexpr const char* kClassName = "onBotonPantallaPaven";
    static void describe(rt::ClassBuilder<onBotonPantallaPaven>& b);

    rt::Handle<paven> Paven;
    std::int32_t boton = 0;

    void onPointerDown() override;
};

} // namespace portiqa
