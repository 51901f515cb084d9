// Every engine of a test or benchmark program is made with the headless backends, as a
// session script's engine is: the program's default, set before main() runs.
#include "backends/headless/HeadlessBackend.h"

#include "platform/core/Engine.h"

namespace {

const bool kHeadlessByDefault = [] {
    rt::Engine::setDefaultServices(&rt::installHeadless);
    return true;
}();

} // namespace
