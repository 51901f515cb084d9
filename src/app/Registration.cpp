#include "app/Registration.h"

#include "emulators/RegisterEmulators.h"
#include "platform/PlatformClasses.h"
#include "platform/TextClasses.h"
#include "shell/RegisterShell.h"

namespace app {

void registerAllClasses() {
    static const bool done = [] {
        rt::registerPlatformClasses();
        rt::registerPlatformTextClasses();
        portiqa::registerShellClasses();
        portiqa::registerEmulatorClasses();
        return true;
    }();
    (void)done;
}

} // namespace app
