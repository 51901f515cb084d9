#include "shell/RegisterShell.h"

#include "platform/Reflection.h"
#include "shell/ButtonAtras.h"
#include "shell/ButtonCerrarFicha.h"
#include "shell/ButtonSiguiente.h"
#include "shell/application.h"
#include "shell/loader.h"

namespace portiqa {

void registerShellClasses() {
    auto& r = rt::ClassRegistry::instance();
    r.add<loader>();
    r.add<application>();
    r.add<ButtonSiguiente>();
    r.add<ButtonAtras>();
    r.add<ButtonCerrarFicha>();
}

} // namespace portiqa
