#pragma once
/// Registration of the interface layout classes for content loading.

namespace rt {

/// Registers Canvas, RectTransform, the layout groups, fitters and elements, Toggle,
/// ToggleGroup, Shadow and ScrollRect. Safe to call more than once.
void registerLayoutClasses();

} // namespace rt
