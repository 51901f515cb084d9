/*
 * Applies a finish to a monitor as one set: materials for the housing, wall plate and frame, and
 * matching textures for the buttons and their lamp. Each finish method hands its set of five to
 * apply, which treats the parts one by one, so a missing part is skipped while the others still
 * change. Showing and hiding the surface box is separate from the finish, though the box is also
 * the object that takes the housing material. On start the box is hidden and the finish is white.
 */
#include "sheet/complementosPAVEN7Monitor.h"

#include "emulators/botonLED.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace portiqa {

void complementosPAVEN7Monitor::describe(rt::ClassBuilder<complementosPAVEN7Monitor>& b) {
    using C = complementosPAVEN7Monitor;
    // The lamp is registered as "botonLED" although the member is botonLED_; the plain name is
    // already that of the type.
    b.field("superficie", &C::superficie)
        .field("aplique", &C::aplique)
        .field("armazon", &C::armazon)
        .field("botones", &C::botones)
        .field("matCarcasaBlancaAbsoluta", &C::matCarcasaBlancaAbsoluta)
        .field("matCarcasaBlanca", &C::matCarcasaBlanca)
        .field("matCarcasaNegra", &C::matCarcasaNegra)
        .field("matCarcasaPlata", &C::matCarcasaPlata)
        .field("matArmazonBlancoAbsoluto", &C::matArmazonBlancoAbsoluto)
        .field("matArmazonBlanco", &C::matArmazonBlanco)
        .field("matArmazonNegro", &C::matArmazonNegro)
        .field("matArmazonPlata", &C::matArmazonPlata)
        .field("matApliqueBlancoAbsoluto", &C::matApliqueBlancoAbsoluto)
        .field("matApliqueBlanco", &C::matApliqueBlanco)
        .field("matApliqueNegro", &C::matApliqueNegro)
        .field("matApliquePlata", &C::matApliquePlata)
        .field("texBotones", &C::texBotones)
        .field("texBotonesMonocromo", &C::texBotonesMonocromo)
        .field("texBotonesHablando", &C::texBotonesHablando)
        .field("texBotonesMonocromoHablando", &C::texBotonesMonocromoHablando)
        .field("botonLED", &C::botonLED_)
        .method("desactivaTodo", &C::desactivaTodo)
        .method("activaSuperficie", &C::activaSuperficie)
        .method("desactivaSuperficie", &C::desactivaSuperficie)
        .method("activaCarcasaBlanca", &C::activaCarcasaBlanca)
        .method("activaCarcasaBlancaAbsoluta", &C::activaCarcasaBlancaAbsoluta)
        .method("activaCarcasaNegra", &C::activaCarcasaNegra)
        .method("activaCarcasaPlateada", &C::activaCarcasaPlateada);
}

namespace {
// The owner's label is passed in because this free function has no component of its own to name in
// the log. An unset handle and an object without a renderer end in the same message.
void setMaterialOf(const rt::Handle<rt::SceneObject>& o, const std::shared_ptr<rt::Material>& m,
                   const std::string& who) {
    rt::Renderer* r = o ? o->getComponent<rt::Renderer>() : nullptr;
    if (!r) {
        rt::Log::error(who + ": a required object with a renderer is missing");
        return;
    }
    r->setMaterial(m);
}
} // namespace

void complementosPAVEN7Monitor::apply(const std::shared_ptr<rt::Material>& carcasa,
                                      const std::shared_ptr<rt::Material>& apliqueMat,
                                      const std::shared_ptr<rt::Material>& armazonMat,
                                      const std::shared_ptr<rt::Texture>& unlit,
                                      const std::shared_ptr<rt::Texture>& lit) {
    // The box gets its material whether or not it is shown, as its active state is not tested
    // here; activaSuperficie can therefore just show it.
    setMaterialOf(superficie, carcasa, label());
    setMaterialOf(aplique, apliqueMat, label());
    setMaterialOf(armazon, armazonMat, label());
    // The key faces' material as assigned, not a copy of it: the keys drawn by renderers
    // of their own (one that hides during a call) name the same material and follow the
    // finish with the others, as the lamp's materials do.
    if (rt::Renderer* r = botones ? botones->getComponent<rt::Renderer>() : nullptr) {
        // A renderer with no material assigned is passed over without a message.
        if (auto m = r->sharedMaterial()) {
            m->setMainTexture(unlit);
        }
    } else {
        rt::Log::error(label() + ": botones is missing");
    }
    // The lamp is optional and its absence is not reported. Its off material takes the same unlit
    // texture as the keys, so that an unlit lamp matches them.
    if (botonLED* led = botonLED_.get()) {
        if (led->ledOff) {
            led->ledOff->setMainTexture(unlit);
        }
        if (led->ledOn) {
            led->ledOn->setMainTexture(lit);
        }
    }
}

void complementosPAVEN7Monitor::onStart() {
    desactivaTodo();
}

// This also resets the finish, so call it before choosing one: black followed by desactivaTodo
// ends in white.
void complementosPAVEN7Monitor::desactivaTodo() {
    if (superficie) {
        superficie->setActive(false);
    }
    activaCarcasaBlanca();
}

void complementosPAVEN7Monitor::activaSuperficie() {
    if (superficie) {
        superficie->setActive(true);
    }
}

void complementosPAVEN7Monitor::desactivaSuperficie() {
    if (superficie) {
        superficie->setActive(false);
    }
}

void complementosPAVEN7Monitor::activaCarcasaBlanca() {
    apply(matCarcasaBlanca, matApliqueBlanco, matArmazonBlanco, texBotones, texBotonesHablando);
}
// The monochrome pair of button textures serves this finish, black and silver; activaCarcasaBlanca
// alone uses texBotones and texBotonesHablando.
void complementosPAVEN7Monitor::activaCarcasaBlancaAbsoluta() {
    apply(matCarcasaBlancaAbsoluta, matApliqueBlancoAbsoluto, matArmazonBlancoAbsoluto,
          texBotonesMonocromo, texBotonesMonocromoHablando);
}
void complementosPAVEN7Monitor::activaCarcasaNegra() {
    apply(matCarcasaNegra, matApliqueNegro, matArmazonNegro, texBotonesMonocromo,
          texBotonesMonocromoHablando);
}
void complementosPAVEN7Monitor::activaCarcasaPlateada() {
    apply(matCarcasaPlata, matApliquePlata, matArmazonPlata, texBotonesMonocromo,
          texBotonesMonocromoHablando);
}

} // namespace portiqa
