/*
 * Looks up the engine's installed screen service through require().
 */
#include "platform/system/Screen.h"

#include "platform/core/Engine.h"

namespace rt {

Screen& Screen::of(Engine& engine) {
    return engine.require<Screen>();
}

} // namespace rt
