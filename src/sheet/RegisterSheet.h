#pragma once
/// Registration of the product sheet layer's component classes for content loading.

namespace portiqa {

/// Registers ModificaFicha, ImageThumbnail, DuplicaImages, the seven variant classes and
/// SpinWithMouseEx. Safe to call more than once.
void registerSheetClasses();

} // namespace portiqa
