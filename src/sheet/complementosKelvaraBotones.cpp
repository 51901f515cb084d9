/*
 * Dresses a button module by putting two textures, a logo and a surface, on the first two
 * materials of its renderer. The finish methods choose a pair of fields, and apply checks the
 * renderer and writes both. The first finish depends on whether the same object also carries a
 * complementosKelvara component. After that the module changes through its own finish methods and
 * does not follow the panel by itself.
 */
#include "sheet/complementosKelvaraBotones.h"

#include "sheet/complementosKelvara.h"

#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace portiqa {

void complementosKelvaraBotones::describe(rt::ClassBuilder<complementosKelvaraBotones>& b) {
    using C = complementosKelvaraBotones;
    b.field("carcasa", &C::carcasa)
        .field("dorada", &C::dorada)
        .field("blanca", &C::blanca)
        .field("negra", &C::negra)
        .field("azul", &C::azul)
        .field("roja", &C::roja)
        .field("acero", &C::acero)
        .field("logo_dorada", &C::logo_dorada)
        .field("logo_blanca", &C::logo_blanca)
        .field("logo_negra", &C::logo_negra)
        .field("logo_azul", &C::logo_azul)
        .field("logo_roja", &C::logo_roja)
        .field("logo_acero", &C::logo_acero)
        .method("activaCarcasaDorada", &C::activaCarcasaDorada)
        .method("activaCarcasaNegra", &C::activaCarcasaNegra)
        .method("activaCarcasaBlanca", &C::activaCarcasaBlanca)
        .method("activaCarcasaAzul", &C::activaCarcasaAzul)
        .method("activaCarcasaRoja", &C::activaCarcasaRoja)
        .method("activaCarcasaAcero", &C::activaCarcasaAcero);
}

// Both parameters have the same type, so swapped arguments would compile and put the logo on
// material 1; callers pass the logo first.
void complementosKelvaraBotones::apply(const std::shared_ptr<rt::Texture>& logo,
                                       const std::shared_ptr<rt::Texture>& texture) {
    rt::MeshRenderer* r = carcasa.get();
    // Both conditions are tested before anything is written, so a rejected call leaves the
    // previous finish whole.
    if (!r || r->sharedMaterials().size() < 2) {
        rt::Log::error(label() + ": carcasa needs a renderer with two materials");
        return;
    }
    auto materials = r->materials();
    materials[0]->setMainTexture(logo);
    materials[1]->setMainTexture(texture);
}

void complementosKelvaraBotones::onStart() {
    // Beside a panel's own finishes the module starts in the panel's first finish, gold:
    // the sheet's first finish toggle starts on without sending anything, so a black module
    // on a gold panel would show a look that no toggle gives. Alone it starts black.
    if (object().getComponent<complementosKelvara>() != nullptr) {
        // The test above asks whether the panel component is present, not which finish it shows,
        // so the choice does not depend on the panel having applied its own.
        activaCarcasaDorada();
    } else {
        activaCarcasaNegra();
    }
}
void complementosKelvaraBotones::activaCarcasaNegra() {
    apply(logo_negra, negra);
}
void complementosKelvaraBotones::activaCarcasaDorada() {
    apply(logo_dorada, dorada);
}
void complementosKelvaraBotones::activaCarcasaBlanca() {
    apply(logo_blanca, blanca);
}
void complementosKelvaraBotones::activaCarcasaAzul() {
    apply(logo_azul, azul);
}
void complementosKelvaraBotones::activaCarcasaRoja() {
    apply(logo_roja, roja);
}
void complementosKelvaraBotones::activaCarcasaAcero() {
    apply(logo_acero, acero);
}

} // namespace portiqa
