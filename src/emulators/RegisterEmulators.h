#pragma once

namespace portiqa {
/// Registers the device emulators' component classes, so that content can name them.
void registerEmulatorClasses();
} // namespace portiqa
