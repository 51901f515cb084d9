/*
 * Changes the finish of a monitor by giving its housing's renderer another material. The three
 * activa methods, callable by name from content, each pass their own name and material to apply(),
 * and the white finish is set at start.
 */
#include "sheet/complementosIVRAMonitor.h"

#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace portiqa {

void complementosIVRAMonitor::describe(rt::ClassBuilder<complementosIVRAMonitor>& b) {
    using C = complementosIVRAMonitor;
    b.field("carcasa", &C::carcasa)
        .field("matCarcasaBlanca", &C::matCarcasaBlanca)
        .field("matCarcasaNegra", &C::matCarcasaNegra)
        .field("matCarcasaPlateada", &C::matCarcasaPlateada)
        .method("activaCarcasaBlanca", &C::activaCarcasaBlanca)
        .method("activaCarcasaNegra", &C::activaCarcasaNegra)
        .method("activaCarcasaPlateada", &C::activaCarcasaPlateada);
}

void complementosIVRAMonitor::apply(const char* method,
                                    const std::shared_ptr<rt::Material>& material) {
    // A missing housing and a housing without a renderer end the same way: one logged error that
    // names the calling method, with the old finish left in place.
    rt::Renderer* r = carcasa ? carcasa->getComponent<rt::Renderer>() : nullptr;
    if (!r) {
        rt::Log::error(label() + "." + method + ": carcasa is missing; the finish is not changed");
        return;
    }
    r->setMaterial(material);
}

void complementosIVRAMonitor::onStart() {
    activaCarcasaBlanca();
}
void complementosIVRAMonitor::activaCarcasaBlanca() {
    apply("activaCarcasaBlanca", matCarcasaBlanca);
}
void complementosIVRAMonitor::activaCarcasaNegra() {
    apply("activaCarcasaNegra", matCarcasaNegra);
}
void complementosIVRAMonitor::activaCarcasaPlateada() {
    apply("activaCarcasaPlateada", matCarcasaPlateada);
}

} // namespace portiqa
