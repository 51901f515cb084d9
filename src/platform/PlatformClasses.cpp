#include "platform/PlatformClasses.h"

#include "platform/Reflection.h"
#include "platform/analytics/Analytics.h"
#include "platform/demo/Blinker.h"
#include "platform/demo/Greeter.h"

namespace rt {

void registerPlatformClasses() {
    auto& r = ClassRegistry::instance();
    r.add<Blinker>();
    r.add<Greeter>();
    r.add<Analytics>();
}

} // namespace rt
