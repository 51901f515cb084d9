#include "emulators/RegisterEmulators.h"

#include "emulators/DisplayQEX_NoMolestar.h"
#include "emulators/QEX.h"
#include "emulators/avisoSonido.h"
#include "emulators/botonLED.h"
#include "emulators/brimPhone.h"
#include "emulators/emulaLlamada.h"
#include "emulators/labelHoraFecha.h"
#include "emulators/onBoton3D.h"
#include "emulators/onBotonMensaje.h"
#include "emulators/onBotonPlayAnimation.h"

namespace portiqa {

void registerEmulatorClasses() {
    auto& r = rt::ClassRegistry::instance();
    r.add<QEX>();
    r.add<DisplayQEX_NoMolestar>();
    r.add<onBoton3D>();
    r.add<onBotonMensaje>();
    r.add<onBotonMensajeObjeto>();
    r.add<onBotonMensajeString>();
    r.add<onBotonPlayAnimation>();
    r.add<botonLED>();
    r.add<emulaLlamada>();
    r.add<labelHoraFecha>();
    r.add<brimPhone>();
    r.add<avisoSonido>();
}

} // namespace portiqa
