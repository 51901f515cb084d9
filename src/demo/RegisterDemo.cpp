/*
 * Adds the two sample components to the shared class registry, from their describe() functions'
 * classes.
 */
#include "demo/RegisterDemo.h"

#include "demo/Blinker.h"
#include "demo/Greeter.h"
#include "platform/reflect/Reflection.h"

namespace demo {

void registerDemoClasses() {
    auto& r = rt::ClassRegistry::instance();
    r.add<Blinker>();
    r.add<Greeter>();
}

} // namespace demo
