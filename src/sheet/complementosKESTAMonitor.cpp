/*
 * Switches a monitor's mounting and its housing colour by turning child objects on and off. The
 * two choices are independent: the mounting methods touch only the surface box and the frame, and
 * the colour methods touch only the four housings, so changing one leaves the other as it was.
 */
#include "sheet/complementosKESTAMonitor.h"

namespace portiqa {

void complementosKESTAMonitor::describe(rt::ClassBuilder<complementosKESTAMonitor>& b) {
    using C = complementosKESTAMonitor;
    b.field("superficie", &C::superficie)
        .field("marcoEmbellecedor", &C::marcoEmbellecedor)
        .field("carcasaBlanca", &C::carcasaBlanca)
        .field("carcasaDorada", &C::carcasaDorada)
        .field("carcasaNegra", &C::carcasaNegra)
        .field("carcasaPlateada", &C::carcasaPlateada)
        .method("desactivaTodo", &C::desactivaTodo)
        .method("activaMarco", &C::activaMarco)
        .method("activaSuperficie", &C::activaSuperficie)
        .method("activaCarcasaBlanca", &C::activaCarcasaBlanca)
        .method("activaCarcasaDorada", &C::activaCarcasaDorada)
        .method("activaCarcasaNegra", &C::activaCarcasaNegra)
        .method("activaCarcasaPlateada", &C::activaCarcasaPlateada);
}

namespace {
// An empty handle is skipped, so a model that lacks one of the pieces can still use the other
// options.
void set(const rt::Handle<rt::SceneObject>& h, bool on) {
    if (rt::SceneObject* o = h.get()) {
        o->setActive(on);
    }
}
} // namespace

// Only the white housing is switched here; the other three keep the active state they were loaded
// with until a colour method runs.
void complementosKESTAMonitor::onStart() {
    set(superficie, false);
    set(marcoEmbellecedor, false);
    set(carcasaBlanca, true);
}

void complementosKESTAMonitor::desactivaTodo() {
    set(superficie, false);
    set(marcoEmbellecedor, false);
}

void complementosKESTAMonitor::activaMarco() {
    set(superficie, false);
    set(marcoEmbellecedor, true);
}

void complementosKESTAMonitor::activaSuperficie() {
    set(superficie, true);
    set(marcoEmbellecedor, false);
}

// Exactly the housing passed in stays on. If its handle is empty, null matches none of the
// existing housings and all of them go off.
void complementosKESTAMonitor::housing(rt::SceneObject* on) {
    for (const auto* h : {&carcasaBlanca, &carcasaDorada, &carcasaNegra, &carcasaPlateada}) {
        if (rt::SceneObject* o = h->get()) {
            o->setActive(o == on);
        }
    }
}

void complementosKESTAMonitor::activaCarcasaBlanca() {
    housing(carcasaBlanca.get());
}
void complementosKESTAMonitor::activaCarcasaDorada() {
    housing(carcasaDorada.get());
}
void complementosKESTAMonitor::activaCarcasaNegra() {
    housing(carcasaNegra.get());
}
void complementosKESTAMonitor::activaCarcasaPlateada() {
    housing(carcasaPlateada.get());
}

} // namespace portiqa
