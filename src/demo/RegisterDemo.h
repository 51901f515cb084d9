#pragma once
/// The demo's sample components. Only the demo executable and the tests of the hello scene
/// register them: the catalogue's content never names them.

namespace demo {

/// Registers Blinker and Greeter. Safe to call more than once.
void registerDemoClasses();

} // namespace demo
