#include "sheet/VaciaFicha.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/routine/WaitSeconds.h"
#include "platform/text/TextDisplay.h"
#include "sheet/ModificaFicha.h"
#include "sheet/SheetBuild.h"

namespace portiqa {

void VaciaFicha::describe(rt::ClassBuilder<VaciaFicha>& b) {
    b.field("textoNombre", &VaciaFicha::textoNombre)
        .field("textoInformacion", &VaciaFicha::textoInformacion)
        .field("textoCaracateristicas", &VaciaFicha::textoCaracateristicas)
        .field("toggles", &VaciaFicha::toggles)
        .field("images", &VaciaFicha::images)
        .method("OnClick", &VaciaFicha::OnClick)
        .routine("waitSec", &VaciaFicha::waitSec);
}

void VaciaFicha::OnClick() {
    // A sheet closed before its model arrived gets neither model nor texts afterwards.
    if (ModificaFicha* pending = SheetBuild::of(engine()).pending()) {
        pending->detenerConstruccion();
    }
    textoNombre->setText("");
    textoInformacion->setText("");
    textoCaracateristicas->setText("");
    // Destruction waits for the end of the frame, so the walk sees every child.
    for (rt::SceneObject* container : {toggles.get(), images.get()}) {
        if (!container) {
            continue;
        }
        for (std::size_t i = 0; i < container->childCount(); ++i) {
            engine().destroy(container->child(i));
        }
    }
    startRoutine("waitSec");
}

rt::Routine VaciaFicha::waitSec() {
    co_await rt::WaitSeconds{0.05f};
    for (rt::SceneObject* model : engine().findAllWithTag("modelo")) {
        engine().destroy(model);
    }
}

} // namespace portiqa
