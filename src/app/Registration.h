#pragma once

namespace app {
/// Registers every component class of the runtime and of the catalogue, so that content
/// can name them. Safe to call more than once.
void registerAllClasses();
} // namespace app
