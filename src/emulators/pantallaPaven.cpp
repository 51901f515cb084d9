/*
 * Routes the monitor's four keys to the page it currently shows and gives the pages their
 * reactions. A touched key hands its number to teclaPagina, which finds the page component on the
 * current page and calls its tecla method; that one checks that the page is visible before it
 * calls the virtual onBoton handler. The menu handlers change the monitor or their own selection
 * and then call Actualiza, which redraws the page where needed and passes on to the monitor.
 */
#include "emulators/pantallaPaven.h"

#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/routine/WaitSeconds.h"
#include "platform/text/TextLabel3D.h"

namespace portiqa {

// --- the base ----------------------------------------------------------------------------

void pantallaPaven::describe(rt::ClassBuilder<pantallaPaven>& b) {
    // The onBoton names are bound to the guarded tecla methods, so a message sent by name passes
    // the same visibility test as a touched key. Derived pages take these entries over through
    // b.base.
    b.field("Paven", &pantallaPaven::Paven)
        .method("onBoton0", &pantallaPaven::tecla0)
        .method("onBoton1", &pantallaPaven::tecla1)
        .method("onBoton2", &pantallaPaven::tecla2)
        .method("onBoton3", &pantallaPaven::tecla3)
        .method("Actualiza", &pantallaPaven::Actualiza);
}

// A component without an object counts as hidden; that test has to come first, as the second one
// uses the object.
bool pantallaPaven::shown() const {
    return objectPtr() && object().activeInHierarchy();
}

void pantallaPaven::tecla0() {
    if (shown()) {
        onBoton0();
    }
}
void pantallaPaven::tecla1() {
    if (shown()) {
        onBoton1();
    }
}
void pantallaPaven::tecla2() {
    if (shown()) {
        onBoton2();
    }
}
void pantallaPaven::tecla3() {
    if (shown()) {
        onBoton3();
    }
}

void pantallaPaven::teclaPagina(paven& monitor, int k) {
    // The page number serves as the index into Pantallas; a number past its end gives no page, and
    // the key is dropped.
    const auto i = static_cast<std::size_t>(monitor.pantallaActual);
    rt::SceneObject* page = i < monitor.Pantallas.size() ? monitor.Pantallas[i].get() : nullptr;
    pantallaPaven* p = page ? page->getComponent<pantallaPaven>() : nullptr;
    if (!p) {
        return; // the switched-off page has no keys
    }
    // Calls the guarded methods rather than the handlers, so a current page that is inactive in
    // the scene ignores its keys. Other key numbers do nothing.
    switch (k) {
    case 0:
        p->tecla0();
        break;
    case 1:
        p->tecla1();
        break;
    case 2:
        p->tecla2();
        break;
    case 3:
        p->tecla3();
        break;
    default:
        break;
    }
}

void onBotonPantallaPaven::describe(rt::ClassBuilder<onBotonPantallaPaven>& b) {
    b.field("Paven", &onBotonPantallaPaven::Paven).field("boton", &onBotonPantallaPaven::boton);
}

void onBotonPantallaPaven::onPointerDown() {
    if (paven* p = Paven.get()) {
        pantallaPaven::teclaPagina(*p, boton);
    }
}

void pantallaPaven::Actualiza() {
    if (paven* p = Paven.get()) {
        p->Actualiza();
    }
}

// --- quick menu --------------------------------------------------------------------------

void pantallaPavenMenuRapido::describe(rt::ClassBuilder<pantallaPavenMenuRapido>& b) {
    b.base<pantallaPaven>();
}

void pantallaPavenMenuRapido::onBoton0() {
    if (paven* p = Paven.get()) {
        // The key toggles: it asks the monitor for the present do-not-disturb state and sets the
        // opposite.
        p->activaNotificacionNoMolestar(!p->noMolestarEncendido());
    }
    Actualiza();
}

void pantallaPavenMenuRapido::onBoton1() {
    if (paven* p = Paven.get()) {
        p->setPantallaActual(paven::pantallas::camara);
    }
    Actualiza();
}

// --- menu --------------------------------------------------------------------------------

void pantallaPavenMenu::describe(rt::ClassBuilder<pantallaPavenMenu>& b) {
    b.base<pantallaPaven>()
        .field("itemSeleccionado", &pantallaPavenMenu::itemSeleccionado)
        .field("items", &pantallaPavenMenu::items);
}

// The menu opens on its first entry each time, whatever was selected when it was left.
void pantallaPavenMenu::onEnable() {
    itemSeleccionado = 0;
    Actualiza();
}

// Lights the selected entry and hides the others, then lets the base refresh the monitor. An empty
// slot in items is skipped but keeps its number, so it can still be selected.
void pantallaPavenMenu::Actualiza() {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i]) {
            items[i]->setActive(static_cast<std::int32_t>(i) == itemSeleccionado);
        }
    }
    pantallaPaven::Actualiza();
}

void pantallaPavenMenu::onBoton0() {
    if (paven* p = Paven.get()) {
        p->setPantallaActual(paven::pantallas::menuRapido);
    }
    Actualiza();
}

void pantallaPavenMenu::onBoton1() {
    const auto n = static_cast<std::int32_t>(items.size());
    if (n > 0) {
        // Wraps backwards: with 3 entries, 0 becomes (0 + 3 - 1) % 3 = 2. The test above also
        // avoids a division by zero in an empty menu.
        itemSeleccionado = (itemSeleccionado + n - 1) % n;
    }
    Actualiza();
}

void pantallaPavenMenu::onBoton2() {
    const auto n = static_cast<std::int32_t>(items.size());
    if (n > 0) {
        itemSeleccionado = (itemSeleccionado + 1) % n;
    }
    Actualiza();
}

void pantallaPavenMenu::onBoton3() {
    // Only the first entry, do-not-disturb, leads anywhere.
    if (itemSeleccionado == 0) {
        if (paven* p = Paven.get()) {
            p->setPantallaActual(paven::pantallas::menuCampana);
        }
    }
    Actualiza();
}

// --- do-not-disturb menu -----------------------------------------------------------------

void pantallaPavenMenuCampana::describe(rt::ClassBuilder<pantallaPavenMenuCampana>& b) {
    b.base<pantallaPaven>()
        .field("itemSeleccionado", &pantallaPavenMenuCampana::itemSeleccionado)
        .field("items", &pantallaPavenMenuCampana::items)
        .field("digitos", &pantallaPavenMenuCampana::digitos)
        .property("valor", &pantallaPavenMenuCampana::valor)
        .routine("parpadeo", &pantallaPavenMenuCampana::parpadeo);
}

// itemValues holds positions in valores, not characters, so each place is translated here; the
// result has one character per place.
std::string pantallaPavenMenuCampana::valor() const {
    std::string s;
    for (std::int32_t v : itemValues) {
        s += valores[static_cast<std::size_t>(v)];
    }
    return s;
}

void pantallaPavenMenuCampana::onEnable() {
    // The cursor goes back to the first place; what was keyed in stays.
    itemSeleccionado = 0;
    // Restarts the blinking at the first place, in step with the cursor.
    parpadeoCursor(0);
    Actualiza();
}

void pantallaPavenMenuCampana::Actualiza() {
    // Stops at the shortest of items, digitos and the number of places, so a scene with fewer
    // labels shows only the first places.
    for (std::size_t i = 0; i < items.size() && i < digitos.size() && i < kPlaces; ++i) {
        if (rt::TextLabel3D* label = digitos[i].get()) {
            label->setText(std::string(1, valores[static_cast<std::size_t>(itemValues[i])]));
        }
    }
    pantallaPaven::Actualiza();
}

void pantallaPavenMenuCampana::onBoton0() {
    if (paven* p = Paven.get()) {
        p->setPantallaActual(paven::pantallas::menu);
    }
    Actualiza();
}

void pantallaPavenMenuCampana::step(std::int32_t by) {
    // Once the last place is confirmed the cursor stands one past the end, and the up and down
    // keys change nothing until the page is enabled again.
    if (itemSeleccionado >= 0 && itemSeleccionado < static_cast<std::int32_t>(kPlaces)) {
        const auto m = static_cast<std::int32_t>(valores.size());
        std::int32_t& v = itemValues[static_cast<std::size_t>(itemSeleccionado)];
        // Adding m first keeps the sum from going negative: a step of -1 from 0 gives m - 1, the
        // last character, and +1 from there returns to 0.
        v = (v + m + by) % m;
    }
    Actualiza();
}

void pantallaPavenMenuCampana::onBoton1() {
    step(-1);
}

void pantallaPavenMenuCampana::onBoton2() {
    step(+1);
}

void pantallaPavenMenuCampana::onBoton3() {
    const std::int32_t p = itemSeleccionado;
    if (p < 0 || p >= static_cast<std::int32_t>(kPlaces)) {
        Actualiza();
        return;
    }
    // Moves on from the last place as well, leaving the cursor at kPlaces, which the range checks
    // here and in step treat as no place at all.
    itemSeleccionado = p + 1;
    if (p + 1 < static_cast<std::int32_t>(kPlaces)) {
        // A place confirmed while it shows "-" clears the whole value.
        if (itemValues[static_cast<std::size_t>(p)] == 0) {
            itemValues.fill(0);
        }
        parpadeoCursor(p + 1);
    } else if (paven* monitor = Paven.get()) {
        // The fourth place confirmed: do-not-disturb goes on, whatever was keyed in.
        monitor->activaNotificacionNoMolestar(true);
        monitor->setPantallaActual(paven::pantallas::menu);
    }
    Actualiza();
}

// Switches the renderer instead of the object, so a blinking item stays active. An index without
// an item, or an item without a renderer, is ignored.
void pantallaPavenMenuCampana::setItemRenderer(std::size_t i, bool on) {
    if (i < items.size() && items[i]) {
        if (auto* r = items[i]->getComponent<rt::MeshRenderer>()) {
            r->setEnabled(on);
        }
    }
}

void pantallaPavenMenuCampana::parpadeoCursor(std::int32_t index) {
    // The order matters: the old routine may stop in its dark half, so every item is made visible
    // again before the new one starts. Otherwise the place just left could stay hidden.
    stopRoutine("parpadeo");
    for (std::size_t i = 0; i < items.size(); ++i) {
        setItemRenderer(i, true);
    }
    startRoutine("parpadeo", rt::Value(index));
}

// Half a second dark, half a second lit, beginning dark. The loop has no end of its own;
// parpadeoCursor stops it by name before blinking another place.
rt::Routine pantallaPavenMenuCampana::parpadeo(std::int32_t indice) {
    const auto i = static_cast<std::size_t>(indice);
    for (;;) {
        setItemRenderer(i, false);
        co_await rt::WaitSeconds{0.5f};
        setItemRenderer(i, true);
        co_await rt::WaitSeconds{0.5f};
    }
}

// --- camera and call ---------------------------------------------------------------------

void pantallaPavenCamara::describe(rt::ClassBuilder<pantallaPavenCamara>& b) {
    b.base<pantallaPaven>();
}

// The camera page adds nothing of its own to this key and keeps the base reaction.
void pantallaPavenCamara::onBoton0() {
    pantallaPaven::onBoton0();
}

void pantallaLlamada::describe(rt::ClassBuilder<pantallaLlamada>& b) {
    b.base<pantallaPaven>();
}

// On the call page, keys 0 and 1 both go to the base handlers, so a change there reaches this page
// too.
void pantallaLlamada::onBoton0() {
    pantallaPaven::onBoton0();
}

void pantallaLlamada::onBoton1() {
    pantallaPaven::onBoton1();
}

} // namespace portiqa
