/*
 * Adds the shell's component classes to the shared class registry in a single call. The list is
 * written out by hand, so a further class needs both its header and its own line here.
 */
#include "shell/RegisterShell.h"

#include "platform/reflect/Reflection.h"
#include "shell/ButtonAtras.h"
#include "shell/ButtonCerrarFicha.h"
#include "shell/ButtonOpenURL.h"
#include "shell/ButtonSiguiente.h"
#include "shell/ScrollReset.h"
#include "shell/application.h"
#include "shell/hideScrollbar.h"
#include "shell/loader.h"
#include "shell/mensaje.h"

namespace portiqa {

void registerShellClasses() {
    auto& r = rt::ClassRegistry::instance();
    r.add<loader>();
    r.add<application>();
    r.add<ButtonSiguiente>();
    r.add<ButtonAtras>();
    r.add<ButtonCerrarFicha>();
    r.add<hideScrollbar>();
    r.add<ScrollReset>();
    r.add<ButtonOpenURL>();
    r.add<mensaje>();
}

} // namespace portiqa
