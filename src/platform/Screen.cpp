/*
 * Finds the engine's Screen service, creating and installing it on first use.
 */
#include "platform/Screen.h"

#include "platform/Engine.h"

#include <memory>

namespace rt {

Screen& Screen::of(Engine& engine) {
    if (auto* s = engine.service<Screen>()) {
        return *s;
    }
    auto s = std::make_shared<Screen>();
    // Taken before the move below empties the pointer.
    Screen& ref = *s;
    engine.setService<Screen>(std::move(s));
    return ref;
}

} // namespace rt
