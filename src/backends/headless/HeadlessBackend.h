#pragma once
/// Installs the headless backend into an engine: every outside service for a run without a
/// machine to talk to (see HeadlessSystem.h and HeadlessDevices.h), the runtime's pointer
/// input and router, and the frame hooks in their declared order (FrameHooks.h). The
/// app's Services use it for headless runs; test and benchmark programs make every engine
/// with it (velmora_headless_default).

namespace rt {

class Engine;

/// The screen is 1280 x 720 until set otherwise.
void installHeadless(Engine& engine);

/// The runtime's own pointer parts (PointerInput, PointerRouter), which every backend
/// needs; their dispatch is hooked in by FrameHooks.
void installPointer(Engine& engine);

} // namespace rt
