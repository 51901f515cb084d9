/*
 * Makes the emulator components known to the shared class registry, one add for each class, in a
 * single function that takes no input and keeps no state of its own.
 */
#include "emulators/RegisterEmulators.h"

#include "emulators/DisplayQEX_NoMolestar.h"
#include "emulators/IVRA.h"
#include "emulators/QEX.h"
#include "emulators/avisoSonido.h"
#include "emulators/botonLED.h"
#include "emulators/botoneraDigital.h"
#include "emulators/botoneraDigitalPlus.h"
#include "emulators/botoneraPlacaIXO.h"
#include "emulators/brim.h"
#include "emulators/brimPhone.h"
#include "emulators/emulaLlamada.h"
#include "emulators/labelHoraFecha.h"
#include "emulators/onBoton3D.h"
#include "emulators/onBotonMensaje.h"
#include "emulators/onBotonPlayAnimation.h"
#include "emulators/ozu.h"
#include "emulators/pantallaLED.h"
#include "emulators/pantallaPaven.h"
#include "emulators/paven.h"
#include "emulators/placaBotones.h"

namespace portiqa {

// A component that is included but not added here cannot be named by content, so a new emulator
// needs both its header above and a line below. The class is passed as a template argument, which
// means its full definition must be visible at this point; a forward declaration would not do for
// classes that describe themselves through static members.
void registerEmulatorClasses() {
    auto& r = rt::ClassRegistry::instance();
    r.add<QEX>();
    r.add<IVRA>();
    r.add<DisplayQEX_NoMolestar>();
    r.add<onBoton3D>();
    r.add<onBotonMensaje>();
    r.add<onBotonMensajeObjeto>();
    r.add<onBotonMensajeString>();
    r.add<onBotonPlayAnimation>();
    r.add<botonLED>();
    r.add<emulaLlamada>();
    r.add<labelHoraFecha>();
    r.add<brim>();
    r.add<pantallaLED>();
    r.add<botoneraDigital>();
    r.add<placaBotones>();
    r.add<paven>();
    r.add<pantallaPaven>();
    r.add<pantallaPavenMenuRapido>();
    r.add<pantallaPavenMenu>();
    r.add<pantallaPavenMenuCampana>();
    r.add<pantallaPavenCamara>();
    r.add<pantallaLlamada>();
    r.add<onBotonPantallaPaven>();
    r.add<botoneraDigitalPlus>();
    r.add<botoneraPlacaIXO>();
    r.add<ozu>();
    r.add<brimPhone>();
    r.add<avisoSonido>();
}

} // namespace portiqa
