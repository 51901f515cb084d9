#include "viewing/RegisterViewing.h"

#include "viewing/modo_3D_RA.h"

namespace portiqa {

void registerViewingClasses() {
    rt::ClassRegistry::instance().add<modo_3D_RA>();
}

} // namespace portiqa
