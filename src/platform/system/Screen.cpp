#include "platform/system/Screen.h"

#include "platform/core/Engine.h"

#include <memory>

namespace rt {

Screen& Screen::of(Engine& engine) {
    return engine.serviceOrMake<Screen>([] { return std::make_shared<Screen>(); });
}

} // namespace rt
