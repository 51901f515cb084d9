#pragma once
/// Registration of the viewing layer's component classes for content loading.

namespace portiqa {

/// Registers modo_3D_RA. Safe to call more than once.
void registerViewingClasses();

} // namespace portiqa
