#include "app/Registration.h"

#include "platform/PlatformClasses.h"

namespace app {

void registerAllClasses() {
    static const bool done = [] {
        rt::registerPlatformClasses();
        return true;
    }();
    (void)done;
}

} // namespace app
