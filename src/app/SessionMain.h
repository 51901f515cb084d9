#pragma once

namespace app {
/// The catalogue's entry point: parses the options, builds the engine and runs it.
int sessionMain(int argc, char** argv);
} // namespace app
