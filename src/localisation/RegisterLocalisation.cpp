/*
 * Hands the component classes of the localisation layer to the one shared class registry in a
 * single call, which has to come before any content that names them is loaded.
 */
#include "localisation/RegisterLocalisation.h"

#include "localisation/Localize.h"
#include "localisation/mensajeLocalizado.h"
#include "localisation/uiIdiomaDeSistema.h"
#include "localisation/uiLocalizar.h"
#include "localisation/uiLocalizarTextura.h"
#include "platform/reflect/Reflection.h"

namespace portiqa {

void registerLocalisationClasses() {
    rt::ClassRegistry& registry = rt::ClassRegistry::instance();
    registry.add<uiIdiomaDeSistema>();
    registry.add<uiLocalizar>();
    registry.add<Localize>();
    registry.add<uiLocalizarTextura>();
    registry.add<mensajeLocalizado>();
}

} // namespace portiqa
