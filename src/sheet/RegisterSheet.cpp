/*
 * Puts the sheet's component classes into the process's class registry, so that loaded content can
 * create them by their class name. The function holds no state of its own and just hands one class
 * after another to the shared registry.
 */
#include "sheet/RegisterSheet.h"

#include "sheet/AnimationFicha.h"
#include "sheet/DuplicaImages.h"
#include "sheet/ImageThumbnail.h"
#include "sheet/ModificaFicha.h"
#include "sheet/SpinWithMouseEx.h"
#include "sheet/VaciaFicha.h"
#include "sheet/complementos.h"
#include "sheet/complementosIVRAMonitor.h"
#include "sheet/complementosKESTAMonitor.h"
#include "sheet/complementosKelvara.h"
#include "sheet/complementosKelvaraBotones.h"
#include "sheet/complementosPAVEN7Monitor.h"
#include "sheet/complementosQEXMonitor.h"
#include "sheet/ocultaBotonLlamada.h"
#include "sheet/onBotonFicha.h"

namespace portiqa {

void registerSheetClasses() {
    auto& r = rt::ClassRegistry::instance();
    // A new sheet component needs its own line here as well as its include above.
    // OnReturnFichaMedia and datosItem have no include named after them.
    r.add<ModificaFicha>();
    r.add<ImageThumbnail>();
    r.add<DuplicaImages>();
    r.add<complementos>();
    r.add<complementosKESTAMonitor>();
    r.add<complementosQEXMonitor>();
    r.add<complementosKelvara>();
    r.add<complementosKelvaraBotones>();
    r.add<complementosPAVEN7Monitor>();
    r.add<complementosIVRAMonitor>();
    r.add<SpinWithMouseEx>();
    r.add<VaciaFicha>();
    r.add<AnimationFicha>();
    r.add<onBotonFicha>();
    r.add<OnReturnFichaMedia>();
    r.add<datosItem>();
    r.add<ocultaBotonLlamada>();
}

} // namespace portiqa
