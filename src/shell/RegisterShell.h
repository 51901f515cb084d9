#pragma once

namespace portiqa {
/// Registers the application shell's component classes, so that content can name them.
void registerShellClasses();
} // namespace portiqa
