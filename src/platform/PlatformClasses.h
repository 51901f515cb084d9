#pragma once

namespace rt {
/// Registers the runtime's own component classes, so that content can name them.
void registerPlatformClasses();
} // namespace rt
