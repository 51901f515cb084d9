/*
 * Adds six classes to the shared registry, two of them from another class's header:
 * imagenResources (QuadFondo.h) and scanRA (botonRA.h).
 */
#include "viewing/RegisterViewing.h"

#include "viewing/Position.h"
#include "viewing/QuadFondo.h"
#include "viewing/botonRA.h"
#include "viewing/modo_3D_RA.h"

namespace portiqa {

void registerViewingClasses() {
    auto& r = rt::ClassRegistry::instance();
    r.add<modo_3D_RA>();
    r.add<Position>();
    r.add<QuadFondo>();
    r.add<imagenResources>();
    r.add<botonRA>();
    r.add<scanRA>();
}

} // namespace portiqa
