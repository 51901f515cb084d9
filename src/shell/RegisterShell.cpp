#include "shell/RegisterShell.h"

#include "platform/Reflection.h"
#include "shell/application.h"
#include "shell/loader.h"

namespace portiqa {

void registerShellClasses() {
    auto& r = rt::ClassRegistry::instance();
    r.add<loader>();
    r.add<application>();
}

} // namespace portiqa
