/*
 * Emulates an indoor monitor whose screen, menu highlights and pilot lamp are redrawn from a few
 * state fields by Actualiza. Key handlers act according to the current page and either change that
 * state or set the two call flags. rutinaLlamada polls those flags: it rings, plays the visitor's
 * words once answered, waits for the door and returns to the off page. Because showPage refreshes
 * everything, state that Actualiza reads has to be set before the call or followed by another
 * refresh. The bell setting outlasts calls and decides whether the lamp blinks.
 */
#include "emulators/brim.h"

#include "emulators/DeviceParts.h"
#include "emulators/MonitorCall.h"
#include "emulators/VoiceClips.h"
#include "platform/analytics/UsageEvent.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/routine/EndOfFrame.h"
#include "platform/routine/WaitSeconds.h"

namespace portiqa {

// Scene events know setPantallaActual by the version that takes a string. The routine names must
// match the strings given to startRoutine and stopRoutine.
void brim::describe(rt::ClassBuilder<brim>& b) {
    b.field("pantallaOff", &brim::pantallaOff)
        .field("pantallaCamara", &brim::pantallaCamara)
        .field("pantallaLlamada", &brim::pantallaLlamada)
        .field("pantallaMenu", &brim::pantallaMenu)
        .field("pantallaMenuItemsSeleccion", &brim::pantallaMenuItemsSeleccion)
        .field("pantallaMenuCampana", &brim::pantallaMenuCampana)
        .field("pantallaMenuCampanaOFF", &brim::pantallaMenuCampanaOFF)
        .field("pilotoON", &brim::pilotoON)
        .field("puedesAbrirmeLaPuerta", &brim::puedesAbrirmeLaPuerta)
        .field("puertaAbierta", &brim::puertaAbierta)
        .field("timbre", &brim::timbre)
        .field("carcasa", &brim::carcasa)
        .field("carcasaNormal", &brim::carcasaNormal)
        .field("carcasaQOVA", &brim::carcasaQOVA)
        .field("pantallaActual", &brim::pantallaActual)
        .field("llamadaNoContestada", &brim::llamadaNoContestada)
        .field("llamadaNoAbierta", &brim::llamadaNoAbierta)
        .field("menuItemSeleccionado", &brim::menuItemSeleccionado)
        .field("campanaON", &brim::campanaON)
        .field("modoQOVA", &brim::modoQOVA)
        .method("emularLlamada", &brim::emularLlamada)
        .method("onOcultar", &brim::onOcultar)
        .method("onBotonContestar", &brim::onBotonContestar)
        .method("onBotonAbrir", &brim::onBotonAbrir)
        .method("onBotonCamara", &brim::onBotonCamara)
        .method("onBotonF1", &brim::onBotonF1)
        .method("onBotonMenu", &brim::onBotonMenu)
        .method("activaSuperficie", &brim::activaSuperficie)
        .method("activaQOVA", &brim::activaQOVA)
        .method("setPantallaActual", &brim::setPantallaActualPorNombre)
        .method("Actualiza", &brim::Actualiza)
        .routine("rutinaLlamada", &brim::rutinaLlamada)
        .routine("rutinaPilotoParpadea", &brim::rutinaPilotoParpadea);
}

// Actualiza uses the page number as the position in this list, so pages may be left out only from
// the end; a gap earlier would shift the later ones. The handles are resolved here once, so a page
// assigned afterwards is not picked up.
void brim::onCreate() {
    // A page that is not set is left out, so a model without menus keeps the first three.
    Pantallas.clear();
    for (rt::SceneObject* p : {pantallaOff.get(), pantallaCamara.get(), pantallaLlamada.get(),
                               pantallaMenu.get(), pantallaMenuCampana.get()}) {
        if (p) {
            Pantallas.push_back(p);
        }
    }
}

rt::AudioSource& brim::audio() const {
    return requireAudioSource(*this, "BRIM");
}

void brim::onStart() {
    rt::ResourceStore* store = engine().resources();
    localiseCallClips(puedesAbrirmeLaPuerta, puertaAbierta, store);
    showPage(pantallas::off);
}

void brim::showPage(pantallas page) {
    pantallaActual = page;
    Actualiza();
}

void brim::setPantallaActual(pantallas nuevaPantalla) {
    showPage(nuevaPantalla);
}

void brim::setPantallaActualPorNombre(const std::string& nuevaPantalla) {
    const auto& names = rt::EnumNames<pantallas>::names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Both forms lead to the same page: "camara" and "1" each match at i = 1.
        if (nuevaPantalla == names[i] || nuevaPantalla == std::to_string(i)) {
            setPantallaActual(static_cast<pantallas>(i));
            return;
        }
    }
    rt::Log::error("setPantallaActual of the BRIM on '" + object().path() + "': '" + nuevaPantalla +
                   "' is no page (off, camara, llamada, menu, menuCampana or 0 to 4)");
}

void brim::Actualiza() {
    // The lamp goes dark first, so it stays dark when the bell is on; with the bell off the blink
    // routine lights it again.
    if (pilotoON) {
        pilotoON->setActive(false);
    }
    // The switched-off page (position 0) keeps the activation the scene gives it: the other
    // pages lie in front of it.
    const auto current = static_cast<std::size_t>(pantallaActual);
    // A page number beyond the list matches no entry, which leaves all pages from position 1 on
    // inactive.
    for (std::size_t i = 1; i < Pantallas.size(); ++i) {
        Pantallas[i]->setActive(i == current);
    }
    if (pantallaActual == pantallas::menu) {
        // Highlights are touched only while the menu shows, so a selection changed on another page
        // appears at the next refresh of the menu.
        for (std::size_t i = 0; i < 4 && i < pantallaMenuItemsSeleccion.size(); ++i) {
            if (rt::SceneObject* item = pantallaMenuItemsSeleccion[i].get()) {
                item->setActive(static_cast<std::int32_t>(i) == menuItemSeleccionado);
            }
        }
    }
    if (pantallaActual == pantallas::menuCampana && pantallaMenuCampanaOFF) {
        pantallaMenuCampanaOFF->setActive(campanaON);
    }
    // Exactly one blink runs while the bell is off, restarted lit at every refresh.
    stopRoutine("rutinaPilotoParpadea");
    if (!campanaON) {
        startRoutine("rutinaPilotoParpadea");
    }
}

rt::Routine brim::rutinaPilotoParpadea() {
    if (!pilotoON) {
        co_return; // nothing to blink
    }
    bool ON = true;
    // The loop has no end of its own; stopRoutine in Actualiza or stopAllRoutines in onOcultar
    // ends it. Each turn lasts one second, so a full cycle of lit and dark takes two.
    for (;;) {
        if (rt::SceneObject* lamp = pilotoON.get()) {
            lamp->setActive(ON);
        }
        ON = !ON;
        co_await rt::WaitSeconds{1.0f};
        rt::Log::info("rutinaPilotoParpadea");
    }
}

void brim::emularLlamada() {
    rt::sendUsageEvent("emulateCallBrim");
    // Stopping first keeps a second call from running beside the first, where both would share the
    // same flags and page.
    stopRoutine("rutinaLlamada");
    startRoutine("rutinaLlamada");
}

rt::Routine brim::rutinaLlamada() {
    CallClock clock(*this);
    // The flags are negative: true means not yet answered or not yet opened. Both are set again
    // here so that key presses from an earlier call do not count.
    llamadaNoContestada = true;
    llamadaNoAbierta = true;
    showPage(pantallas::llamada);

    // Ringing until answered, opened or 8 seconds have passed. With the bell off the clip is
    // set but not played, so the call rings silently.
    while (llamadaNoContestada && llamadaNoAbierta) {
        ringBell(audio(), timbre, campanaON, SilentBell::setsClip);
        if (co_await clock.tick(CallClock::kRingSeconds)) {
            showPage(pantallas::off);
            audio().stop();
            co_return;
        }
    }

    // A door opened while ringing, without an answer, skips both the request and the wait below
    // and goes straight to the confirmation. One opened during the request takes effect when the
    // voice has ended.
    if (!llamadaNoContestada) {
        co_await playVisitorRequest(audio(), puedesAbrirmeLaPuerta);
    }

    // Waiting for the door; the ringing time counts towards the 15 seconds, the voice does not.
    while (llamadaNoAbierta) {
        if (co_await clock.tick(CallClock::kCallSeconds)) {
            showPage(pantallas::off);
            audio().stop();
            co_return;
        }
    }

    audio().playOneShot(puertaAbierta);
    // The call page stays up for five seconds after the door opens, counted from the start of the
    // confirmation.
    co_await rt::WaitSeconds{5.0f};
    showPage(pantallas::off);
}

void brim::onBotonContestar() {
    // Off the call page this key does nothing, so it cannot cut other sounds. Stopping the audio
    // silences the bell at once; the routine sees the flag on its next check.
    if (pantallaActual == pantallas::llamada) {
        llamadaNoContestada = false;
        audio().stop();
    }
}

// One key, three meanings by page: open the door during a call, switch the bell on the bell page,
// or enter the first menu entry. The other three entries do nothing.
void brim::onBotonAbrir() {
    if (pantallaActual == pantallas::llamada) {
        llamadaNoAbierta = false;
    } else if (pantallaActual == pantallas::menuCampana) {
        // Switched before showPage so that the refresh already starts or stops the blinking to
        // match.
        campanaON = !campanaON;
        showPage(pantallas::off);
        menuItemSeleccionado = 0;
        Actualiza();
    } else if (pantallaActual == pantallas::menu && menuItemSeleccionado == 0) {
        showPage(pantallas::menuCampana);
    }
}

void brim::onBotonCamara() {
    if (modoQOVA && pantallaActual == pantallas::menu) {
        // Moves down one entry and wraps around: 0, 1, 2, 3, then 0.
        menuItemSeleccionado = (menuItemSeleccionado + 1) % 4;
        Actualiza();
    }
}

void brim::onBotonF1() {
    if (modoQOVA && pantallaActual == pantallas::menu) {
        // Adding 3 modulo 4 is a step back without going negative: 2 gives 5 % 4 = 1, and 0 gives
        // 3.
        menuItemSeleccionado = (menuItemSeleccionado + 3) % 4;
        Actualiza();
    }
}

// Steps back one level from the bell page to the menu and from the menu to off; from the other
// pages it opens the menu.
void brim::onBotonMenu() {
    if (!modoQOVA) {
        return;
    }
    if (pantallaActual == pantallas::menuCampana) {
        showPage(pantallas::menu);
    } else if (pantallaActual == pantallas::menu) {
        showPage(pantallas::off);
        menuItemSeleccionado = 0;
    } else {
        // A call in progress is given up here; otherwise its routine would later switch the menu
        // back to the off page.
        stopRoutine("rutinaLlamada");
        audio().stop();
        showPage(pantallas::menu);
    }
}

// The method argument only names the caller in the log. A missing housing or renderer is logged
// and the variant change goes on without the new material.
void brim::setHousing(const std::shared_ptr<rt::Material>& material, const char* method) {
    if (!carcasa) {
        rt::Log::error(std::string(method) + " of the BRIM on '" + object().path() +
                       "': carcasa is missing; the housing keeps its material");
        return;
    }
    if (auto* r = carcasa->getComponent<rt::MeshRenderer>()) {
        r->setMaterial(material);
    } else {
        rt::Log::error(std::string(method) + " of the BRIM: the housing '" + carcasa->path() +
                       "' has no renderer");
    }
}

void brim::activaSuperficie() {
    modoQOVA = false;
    setHousing(carcasaNormal, "activaSuperficie");
    // Each variant starts with the bell on, set before the refresh so that a blink left from the
    // earlier setting stops.
    campanaON = true;
    showPage(pantallas::off);
    Actualiza();
}

void brim::activaQOVA() {
    modoQOVA = true;
    setHousing(carcasaQOVA, "activaQOVA");
    campanaON = true;
    showPage(pantallas::off);
    Actualiza();
}

void brim::onOcultar() {
    // Routines stop before the refresh because Actualiza starts the blink again when the bell is
    // off; stopping them last would end that blink too.
    stopAllRoutines();
    showPage(pantallas::off);
    audio().stop();
    Actualiza();
}

} // namespace portiqa
