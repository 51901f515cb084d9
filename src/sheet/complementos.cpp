/*
 * Shows at most one of five mounting accessories on a product model and sets the model's scale to
 * match. The activa methods, callable by name from content, all go through only(), which switches
 * the objects. onUpdate does not need to be told about a change: it looks at which frame is active
 * and derives the scale from that every frame.
 */
#include "sheet/complementos.h"

#include "viewing/modo_3D_RA.h"

namespace portiqa {

void complementos::describe(rt::ClassBuilder<complementos>& b) {
    b.field("factorEscalaMarcoEmbellecedor", &complementos::factorEscalaMarcoEmbellecedor)
        .field("factorEscalaMarcoSimple", &complementos::factorEscalaMarcoSimple)
        .field("superficie", &complementos::superficie)
        .field("esquinera", &complementos::esquinera)
        .field("visera", &complementos::visera)
        .field("marcoEmbellecedor", &complementos::marcoEmbellecedor)
        .field("marcoSimple", &complementos::marcoSimple)
        .field("escalaOriginal", &complementos::escalaOriginal)
        .method("desactivaTodo", &complementos::desactivaTodo)
        .method("activaSuperficie", &complementos::activaSuperficie)
        .method("activaEsquinera", &complementos::activaEsquinera)
        .method("activaVisera", &complementos::activaVisera)
        .method("activaMarcoEmbellecedor", &complementos::activaMarcoEmbellecedor)
        .method("activaMarcoSimple", &complementos::activaMarcoSimple);
}

// Null switches every accessory off. An activa method whose own handle is empty therefore still
// hides the other four.
void complementos::only(rt::SceneObject* on) {
    for (const auto* h : {&superficie, &esquinera, &visera, &marcoEmbellecedor, &marcoSimple}) {
        if (rt::SceneObject* o = h->get()) {
            o->setActive(o == on);
        }
    }
}

void complementos::desactivaTodo() {
    only(nullptr);
}
void complementos::activaSuperficie() {
    only(superficie.get());
}
void complementos::activaEsquinera() {
    only(esquinera.get());
}
void complementos::activaVisera() {
    only(visera.get());
}
void complementos::activaMarcoEmbellecedor() {
    only(marcoEmbellecedor.get());
}
void complementos::activaMarcoSimple() {
    only(marcoSimple.get());
}

void complementos::onStart() {
    desactivaTodo();
    // The scale must be read before onUpdate first writes it, because every later scale is a
    // multiple of this one.
    escalaOriginal = object().transform().localScale;
    modoRA.reset(getComponent<modo_3D_RA>());
}

void complementos::onUpdate() {
    // Runs every frame: plain reads and one write, nothing allocated.
    const modo_3D_RA* mode = modoRA.get();
    // Without a modo_3D_RA component on the object, the model counts as being in the 3D view and
    // the frame factors apply.
    const bool inAR = mode && mode->modoRA();
    const rt::SceneObject* embellecedor = marcoEmbellecedor.get();
    const rt::SceneObject* simple = marcoSimple.get();
    float factor = 1.0f;
    if (embellecedor && embellecedor->activeSelf() && !inAR) {
        factor = factorEscalaMarcoEmbellecedor;
    } else if (simple && simple->activeSelf() && !inAR) {
        factor = factorEscalaMarcoSimple;
    }
    // Multiplying the stored original keeps the factor from piling up: at 0.8 the model stays at
    // 0.8 of its size, where scaling the current value would give 0.64 on the second frame.
    object().transform().localScale = escalaOriginal * factor;
}

} // namespace portiqa
