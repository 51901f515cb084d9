/*
 * Recolours a model by writing one colour and one texture into two materials of a single renderer.
 * The finish methods each pair a colour field with its texture field and pass both to apply, which
 * does the checking and the writing. Nothing records which finish is showing, and starting the
 * component puts it in gold.
 */
#include "sheet/complementosKelvara.h"

#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace portiqa {

void complementosKelvara::describe(rt::ClassBuilder<complementosKelvara>& b) {
    using C = complementosKelvara;
    // The strings are separate from the C++ names: renaming a member leaves its registered name as
    // it was, so the two have to be changed knowingly.
    b.field("carcasa", &C::carcasa)
        .field("dorada", &C::dorada)
        .field("blanca", &C::blanca)
        .field("negra", &C::negra)
        .field("azul", &C::azul)
        .field("roja", &C::roja)
        .field("acero", &C::acero)
        .field("color_dorada", &C::color_dorada)
        .field("color_blanca", &C::color_blanca)
        .field("color_negra", &C::color_negra)
        .field("color_azul", &C::color_azul)
        .field("color_roja", &C::color_roja)
        .field("color_acero", &C::color_acero)
        .method("activaCarcasaDorada", &C::activaCarcasaDorada)
        .method("activaCarcasaNegra", &C::activaCarcasaNegra)
        .method("activaCarcasaBlanca", &C::activaCarcasaBlanca)
        .method("activaCarcasaAzul", &C::activaCarcasaAzul)
        .method("activaCarcasaRoja", &C::activaCarcasaRoja)
        .method("activaCarcasaAcero", &C::activaCarcasaAcero);
}

void complementosKelvara::apply(const glm::vec4& colour,
                                const std::shared_ptr<rt::Texture>& texture) {
    rt::MeshRenderer* r = carcasa.get();
    // Required by the model; a template without it is reported, not dereferenced.
    if (!r || r->sharedMaterials().size() < 2) {
        rt::Log::error(label() + ": carcasa needs a renderer with two materials");
        return;
    }
    // Indexes 0 and 1 rest on the size check above: a renderer with one material has returned
    // already, and a third or later material is left alone.
    auto materials = r->materials();
    materials[0]->setColor(colour);
    materials[1]->setMainTexture(texture);
}

void complementosKelvara::onStart() {
    activaCarcasaDorada();
}
void complementosKelvara::activaCarcasaDorada() {
    apply(color_dorada, dorada);
}
void complementosKelvara::activaCarcasaNegra() {
    apply(color_negra, negra);
}
void complementosKelvara::activaCarcasaBlanca() {
    apply(color_blanca, blanca);
}
void complementosKelvara::activaCarcasaAzul() {
    apply(color_azul, azul);
}
void complementosKelvara::activaCarcasaRoja() {
    apply(color_roja, roja);
}
void complementosKelvara::activaCarcasaAcero() {
    apply(color_acero, acero);
}

} // namespace portiqa
