#pragma once
/// The device's system language as the platform names it, and its mapping to LANG.
/// The same names are the accepted file names of a key=value text folder.

#include "localisation/LANG.h"

#include <span>
#include <string_view>

namespace Velmora {

/// Every name the platform can report for the system language, in the platform's order
/// ("Afrikaans" ... "Unknown"). Letter case is significant.
std::span<const std::string_view> systemLanguageNames();

/// True when the text is exactly one of systemLanguageNames().
bool isSystemLanguageName(std::string_view name);

/// The language the catalogue shows for a system language: English, French, German,
/// Italian, Polish, Portuguese, Russian and Spanish map to their LANG, anything else
/// (another system language or an unknown name) to en_US. Logs the warning
/// "System language: " + name first, so that start-up shows what the device reported.
LANG systemLanguageToLANG(std::string_view name);

} // namespace Velmora
