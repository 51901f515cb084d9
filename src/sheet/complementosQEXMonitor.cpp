/*
 * Changes a monitor's finish by swapping whole materials in one slot of the housing renderer and
 * one slot of the frame renderer. Each finish method passes its own name and two materials to
 * apply, which requires the housing but treats the frame as optional. The bounds check and the
 * replacement are in setSlot, which leaves the other slots as they were. The component starts in
 * white.
 */
#include "sheet/complementosQEXMonitor.h"

#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace portiqa {

void complementosQEXMonitor::describe(rt::ClassBuilder<complementosQEXMonitor>& b) {
    using C = complementosQEXMonitor;
    b.field("carcasa", &C::carcasa)
        .field("MatIndex", &C::MatIndex)
        .field("marco", &C::marco)
        .field("MatIndexMarco", &C::MatIndexMarco)
        .field("matCarcasaBlanca", &C::matCarcasaBlanca)
        .field("matCarcasaNegra", &C::matCarcasaNegra)
        .field("matCarcasaPlateada", &C::matCarcasaPlateada)
        .field("matCarcasaDorada", &C::matCarcasaDorada)
        .field("matMarcoBlanca", &C::matMarcoBlanca)
        .field("matMarcoNegra", &C::matMarcoNegra)
        .field("matMarcoPlateada", &C::matMarcoPlateada)
        .field("matMarcoDorada", &C::matMarcoDorada)
        .method("activaCarcasaBlanca", &C::activaCarcasaBlanca)
        .method("activaCarcasaNegra", &C::activaCarcasaNegra)
        .method("activaCarcasaPlateada", &C::activaCarcasaPlateada)
        .method("activaCarcasaDorada", &C::activaCarcasaDorada);
}

namespace {
// Replaces one slot and writes the list back; a slot outside the list is an authoring
// fault that is reported rather than written past the end.
void setSlot(rt::MeshRenderer& r, int slot, const std::shared_ptr<rt::Material>& m,
             const std::string& who) {
    // This is a local copy, so changing it has no effect on the renderer until setSharedMaterials
    // hands it back.
    auto list = r.sharedMaterials();
    // With two materials, slots 0 and 1 pass and 2 is reported; an empty list rejects 0 as well.
    // The sign is tested before the cast because -1 would turn into a huge unsigned value.
    if (slot < 0 || static_cast<std::size_t>(slot) >= list.size()) {
        rt::Log::error(who + ": material slot " + std::to_string(slot) + " is outside the " +
                       std::to_string(list.size()) + " materials of '" + r.object().path() + "'");
        return;
    }
    list[static_cast<std::size_t>(slot)] = m;
    r.setSharedMaterials(std::move(list));
}
} // namespace

// The method name serves the log messages alone, telling which finish call met the problem.
void complementosQEXMonitor::apply(const char* method, const std::shared_ptr<rt::Material>& housing,
                                   const std::shared_ptr<rt::Material>& frame) {
    rt::MeshRenderer* c = carcasa.get();
    if (!c) {
        rt::Log::error(label() + "." + method + ": carcasa is missing; the finish is not changed");
        return;
    }
    setSlot(*c, MatIndex, housing, label() + "." + method);
    // A missing frame is accepted silently. A housing slot out of range does not stop the frame
    // from being changed.
    if (rt::MeshRenderer* m = marco.get()) {
        setSlot(*m, MatIndexMarco, frame, label() + "." + method);
    }
}

void complementosQEXMonitor::onStart() {
    activaCarcasaBlanca();
}

void complementosQEXMonitor::activaCarcasaBlanca() {
    apply("activaCarcasaBlanca", matCarcasaBlanca, matMarcoBlanca);
}
void complementosQEXMonitor::activaCarcasaNegra() {
    apply("activaCarcasaNegra", matCarcasaNegra, matMarcoNegra);
}
void complementosQEXMonitor::activaCarcasaPlateada() {
    apply("activaCarcasaPlateada", matCarcasaPlateada, matMarcoPlateada);
}
void complementosQEXMonitor::activaCarcasaDorada() {
    apply("activaCarcasaDorada", matCarcasaDorada, matMarcoDorada);
}

} // namespace portiqa
