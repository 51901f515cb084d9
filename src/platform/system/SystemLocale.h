#pragma once
/// The device's system language on Linux, read from the POSIX locale environment and
/// named as the platform names system languages ("English", "Catalan", ...).

#include <string>
#include <string_view>

namespace rt {

/// The system language of the locale environment: LC_ALL, else LC_MESSAGES, else LANG
/// (the first that is set and not empty, as the C library decides which locale governs
/// messages). See the overload for the mapping.
std::string systemLanguageFromEnvironment();

/// The system language for the three values (empty meaning unset): the first non-empty
/// one of lcAll, lcMessages and lang is read as language[_territory][.codeset][@modifier]
/// and its ISO 639 language code is mapped to a platform name: "ca_ES.UTF-8" gives
/// "Catalan", "pt_BR" "Portuguese". Chinese is "ChineseTraditional" for Taiwan, Hong Kong
/// and Macao or the Hant script, "ChineseSimplified" for China, Singapore or Hans, and
/// "Chinese" without a territory. "C", "POSIX", nothing set and unknown codes give
/// "Unknown".
std::string systemLanguageFromEnvironment(std::string_view lcAll, std::string_view lcMessages,
                                          std::string_view lang);

} // namespace rt
