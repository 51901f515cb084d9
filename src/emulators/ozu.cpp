/*
 * Runs the monitor as a state machine over pantallaActual. The keys and the call routine change
 * the state, and Actualiza then makes the pages, the menu and the screenshot logo follow.
 * rutinaLlamada polls llamadaNoContestada and llamadaNoAbierta, which the answer and door keys
 * clear while the call page is shown. The pilot lamp runs apart from this: onUpdate derives it
 * from blink, and nextWakeTime reports when it next changes.
 */
#include "emulators/ozu.h"

#include "emulators/DeviceParts.h"
#include "emulators/MonitorCall.h"
#include "emulators/VoiceClips.h"
#include "platform/analytics/UsageEvent.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/routine/EndOfFrame.h"
#include "platform/routine/WaitSeconds.h"
#include "shell/application.h"

#include <cmath>

namespace portiqa {

// These strings are looked up at run time: emulaLlamada sends "emularLlamada", and the call is
// started and stopped as "rutinaLlamada". Renaming one here means changing its users too.
void ozu::describe(rt::ClassBuilder<ozu>& b) {
    b.field("logoWifi", &ozu::logoWifi)
        .field("logoNoWifi", &ozu::logoNoWifi)
        .field("led_wifi", &ozu::led_wifi)
        .field("menuCampanaOn", &ozu::menuCampanaOn)
        .field("menuCampanaOff", &ozu::menuCampanaOff)
        .field("menuCampanaOnWIFI", &ozu::menuCampanaOnWIFI)
        .field("menuCampanaOffWIFI", &ozu::menuCampanaOffWIFI)
        .field("pantallaOff", &ozu::pantallaOff)
        .field("pantallaCamara", &ozu::pantallaCamara)
        .field("pantallaLlamada", &ozu::pantallaLlamada)
        .field("pantallaMenu", &ozu::pantallaMenu)
        .field("pantallaMenuItemsSeleccion", &ozu::pantallaMenuItemsSeleccion)
        .field("pilotoON", &ozu::pilotoON)
        .field("puedesAbrirmeLaPuerta", &ozu::puedesAbrirmeLaPuerta)
        .field("puertaAbierta", &ozu::puertaAbierta)
        .field("timbre", &ozu::timbre)
        .field("campanaON", &ozu::campanaON)
        .field("modeloWIFI", &ozu::modeloWIFI)
        .property("pantallaActual", &ozu::pantallaActualNumero)
        .field("llamadaNoContestada", &ozu::llamadaNoContestada)
        .field("llamadaNoAbierta", &ozu::llamadaNoAbierta)
        .field("menuItemSeleccionado", &ozu::menuItemSeleccionado)
        .field("blink", &ozu::blink)
        .method("emularLlamada", &ozu::emularLlamada)
        .method("onOcultar", &ozu::onOcultar)
        .method("onBotonContestar", &ozu::onBotonContestar)
        .method("onBotonAbrir", &ozu::onBotonAbrir)
        .method("onBotonCamara", &ozu::onBotonCamara)
        .method("onBotonF1", &ozu::onBotonF1)
        .method("onBotonMenu", &ozu::onBotonMenu)
        .method("SetModeloWIFI", &ozu::SetModeloWIFI)
        .method("SetModeloNOWIFI", &ozu::SetModeloNOWIFI)
        .method("setPantallaActual", &ozu::setPantallaActualByNumber)
        .method("Actualiza", &ozu::Actualiza)
        .routine("rutinaLlamada", &ozu::rutinaLlamada);
}

rt::AudioSource& ozu::audio() const {
    return requireAudioSource(*this, "ozu");
}

void ozu::onCreate() {
    Pantallas.clear();
    // Positions in Pantallas match the numbers of the enum only when all four pages are assigned,
    // since an unset page moves those after it down by one.
    for (const auto* page : {&pantallaOff, &pantallaCamara, &pantallaLlamada, &pantallaMenu}) {
        if (page->get()) {
            Pantallas.push_back(*page);
        }
    }
}

void ozu::onStart() {
    rt::ResourceStore* store = engine().resources();
    localiseCallClips(puedesAbrirmeLaPuerta, puertaAbierta, store);
    pantallaActual = pantallas::off;
    // Hides the call, camera and menu pages that the scene may have left active.
    Actualiza();
}

const std::shared_ptr<rt::Texture>& ozu::menuPicture() const {
    if (modeloWIFI) {
        return campanaON ? menuCampanaOnWIFI : menuCampanaOffWIFI;
    }
    return campanaON ? menuCampanaOn : menuCampanaOff;
}

const std::shared_ptr<rt::Texture>& ozu::snapshotLogo() const {
    return modeloWIFI ? logoWifi : logoNoWifi;
}

void ozu::Actualiza() {
    // The switched-off page (position 0) keeps the activation the scene gives it: it lies
    // behind the others, which cover it when lit.
    for (std::size_t i = 1; i < Pantallas.size(); ++i) {
        if (rt::SceneObject* page = Pantallas[i].get()) {
            page->setActive(static_cast<int>(i) == static_cast<int>(pantallaActual));
        }
    }
    // The highlight is refreshed only while the menu is shown; opening the menu comes through here
    // as well, so a selection changed in the meantime is caught up then.
    if (pantallaActual == pantallas::menu) {
        for (std::size_t i = 0; i < pantallaMenuItemsSeleccion.size(); ++i) {
            if (rt::SceneObject* item = pantallaMenuItemsSeleccion[i].get()) {
                item->setActive(static_cast<std::int32_t>(i) == menuItemSeleccionado);
            }
        }
    }
    // Set even while the menu is hidden, so it already has the right picture when it opens.
    if (rt::SceneObject* menu = pantallaMenu.get()) {
        if (auto* r = menu->getComponent<rt::MeshRenderer>()) {
            if (std::shared_ptr<rt::Material> m = r->material()) {
                m->setMainTexture(menuPicture());
            }
        } else {
            rt::Log::error("The menu page '" + menu->path() + "' of the OZU has no renderer");
        }
    }
    // Without the application controller (a model shown outside the main scene) there is
    // no screenshot logo to set.
    if (application::instance && application::instance->snapshotLogo) {
        application::SetSnapshotLogo(snapshotLogo());
    }
}

void ozu::setPantallaActual(pantallas nuevaPantalla) {
    pantallaActual = nuevaPantalla;
    Actualiza();
}

void ozu::setPantallaActualByNumber(int nuevaPantalla) {
    // Checked before the cast, so a number from outside cannot put pantallaActual on a value the
    // enum does not have.
    if (nuevaPantalla < 0 || nuevaPantalla > static_cast<int>(pantallas::menu)) {
        rt::Log::error("The OZU on '" + object().path() + "' has no page " +
                       std::to_string(nuevaPantalla) + "; pages are 0 (off) to 3 (menu)");
        return;
    }
    setPantallaActual(static_cast<pantallas>(nuevaPantalla));
}

// The lamp is switched here because Actualiza does not touch it; the pictures and the logo follow
// from modeloWIFI in the refresh.
void ozu::setVariant(bool wifi) {
    modeloWIFI = wifi;
    if (rt::SceneObject* led = led_wifi.get()) {
        led->setActive(wifi);
    }
    Actualiza();
}

void ozu::SetModeloWIFI() {
    setVariant(true);
}

void ozu::SetModeloNOWIFI() {
    setVariant(false);
}

void ozu::onUpdate() {
    rt::SceneObject* lamp = pilotoON.get();
    if (campanaON) {
        if (lamp) {
            lamp->setActive(false);
        }
        // Held at zero while the bell is on, so the next blinking starts with a full lit second.
        blink = 0.0f;
        return;
    }
    if (lamp) {
        // Whole seconds decide: blink 0.4 gives 0, lit; 1.7 gives 1, dark; 2.1 gives 2, lit again.
        lamp->setActive(static_cast<long>(std::floor(blink)) % 2 == 0);
    }
    // Advanced after the lamp is set, so the first frame with the bell off still shows second 0.
    blink += static_cast<float>(engine().deltaTime());
}

double ozu::nextWakeTime() const {
    if (campanaON) {
        return rt::wake::kNever;
    }
    // Adds what is left of the current blink second: at blink 1.25 that is 1 + 1 - 1.25, so 0.75
    // seconds from now.
    return engine().time() + (std::floor(static_cast<double>(blink)) + 1.0 - blink);
}

void ozu::emularLlamada() {
    rt::sendUsageEvent("emulateCallBrim");
    // A request during a call starts it over; two routines at once would compete for the page, the
    // flags and the one audio source.
    stopRoutine("rutinaLlamada");
    startRoutine("rutinaLlamada");
}

rt::Routine ozu::rutinaLlamada() {
    CallClock clock(*this);
    // An earlier call may have left the flags cleared, and the new one would then skip its
    // ringing.
    llamadaNoContestada = true;
    llamadaNoAbierta = true;
    setPantallaActual(pantallas::llamada);

    // Ringing until answered, opened or 8 seconds have passed; the bell is set on the
    // source even while it is off, so that the call rings silently.
    while (llamadaNoContestada && llamadaNoAbierta) {
        ringBell(audio(), timbre, campanaON, SilentBell::setsClip);
        if (co_await clock.tick(CallClock::kRingSeconds)) {
            setPantallaActual(pantallas::off);
            audio().stop();
            co_return;
        }
    }

    // A door opened without answering leaves this flag set: the visitor's voice is skipped, and so
    // is the wait below, as llamadaNoAbierta is already false.
    if (!llamadaNoContestada) {
        co_await playVisitorRequest(audio(), puedesAbrirmeLaPuerta);
    }

    // Waiting for the door; the ringing time counts towards the 15 seconds.
    while (llamadaNoAbierta) {
        if (co_await clock.tick(CallClock::kCallSeconds)) {
            setPantallaActual(pantallas::off);
            audio().stop();
            co_return;
        }
    }

    audio().playOneShot(puertaAbierta);
    // Keeps the call page up for five seconds after the door sound starts, before the screen goes
    // off.
    co_await rt::WaitSeconds{5.0f};
    setPantallaActual(pantallas::off);
}

void ozu::onBotonContestar() {
    if (pantallaActual == pantallas::llamada) {
        // The routine sees the cleared flag on its next pass and goes on to the visitor's voice;
        // stopping the source cuts the bell off at once.
        llamadaNoContestada = false;
        audio().stop();
    }
}

// One key with two jobs: on the call page it opens the door, in the menu it confirms the selected
// entry, of which only number 1, the bell, reacts.
void ozu::onBotonAbrir() {
    if (pantallaActual == pantallas::llamada) {
        llamadaNoAbierta = false;
    } else if (pantallaActual == pantallas::menu && menuItemSeleccionado == 1) {
        campanaON = !campanaON;
        Actualiza();
    }
}

void ozu::onBotonCamara() {
    const auto n = static_cast<std::int32_t>(pantallaMenuItemsSeleccion.size());
    // A menu without entries has nothing to select.
    if (pantallaActual == pantallas::menu && n > 0) {
        // Moves to the next entry and wraps at the end: with 4 entries, 3 becomes (3 + 4 + 1) % 4
        // = 0.
        menuItemSeleccionado = (menuItemSeleccionado + n + 1) % n;
        Actualiza();
    }
}

void ozu::onBotonF1() {
    const auto n = static_cast<std::int32_t>(pantallaMenuItemsSeleccion.size());
    if (pantallaActual == pantallas::menu && n > 0) {
        // Moves to the previous entry. Adding n keeps the dividend from going negative, as % keeps
        // the sign in C++: with 4 entries, 0 becomes (0 + 4 - 1) % 4 = 3, while -1 % 4 would be
        // -1.
        menuItemSeleccionado = (menuItemSeleccionado + n - 1) % n;
        Actualiza();
    }
}

void ozu::onBotonMenu() {
    if (pantallaActual == pantallas::menu) {
        setPantallaActual(pantallas::off);
        // Reset on closing, so the menu opens on its first entry next time.
        menuItemSeleccionado = 0;
    } else {
        // Opening the menu abandons a running call. Left alive, the routine would later switch the
        // screen off under the menu when its time ran out.
        stopRoutine("rutinaLlamada");
        audio().stop();
        setPantallaActual(pantallas::menu);
    }
}

void ozu::onOcultar() {
    // Stopped first, so no routine can change the page or start a sound after the reset. The
    // variant, the bell setting and the menu selection are kept.
    stopAllRoutines();
    setPantallaActual(pantallas::off);
    audio().stop();
    Actualiza();
}

} // namespace portiqa
