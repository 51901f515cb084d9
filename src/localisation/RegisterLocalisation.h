#pragma once
/// Registration of the localisation layer's component classes for content loading.

namespace portiqa {

/// Registers uiIdiomaDeSistema, uiLocalizar and Localize with the class registry, so
/// that scenes and templates can name them. Safe to call more than once.
void registerLocalisationClasses();

} // namespace portiqa
