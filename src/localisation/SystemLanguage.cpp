/*
 * Answers lookups on the device's language name from two constant tables, one of accepted names
 * and one of the names that have a translation. The tables are searched separately: the mapping
 * does not first check that a name is accepted, since an unlisted name and a listed one without a
 * translation end in the same fallback. Both searches compare whole names from front to back, and
 * nothing is kept between calls.
 */
#include "localisation/SystemLanguage.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace Velmora {

namespace {

// The order here is the order callers of systemLanguageNames() see. The size is written out, so it
// must change together with the list: a name too many does not compile, while a name too few
// leaves an empty view at the end, and isSystemLanguageName would then accept an empty name.
constexpr std::array<std::string_view, 43> kSystemLanguages = {"Afrikaans",
                                                               "Arabic",
                                                               "Basque",
                                                               "Belarusian",
                                                               "Bulgarian",
                                                               "Catalan",
                                                               "Chinese",
                                                               "Czech",
                                                               "Danish",
                                                               "Dutch",
                                                               "English",
                                                               "Estonian",
                                                               "Faroese",
                                                               "Finnish",
                                                               "French",
                                                               "German",
                                                               "Greek",
                                                               "Hebrew",
                                                               "Hungarian",
                                                               "Icelandic",
                                                               "Indonesian",
                                                               "Italian",
                                                               "Japanese",
                                                               "Korean",
                                                               "Latvian",
                                                               "Lithuanian",
                                                               "Norwegian",
                                                               "Polish",
                                                               "Portuguese",
                                                               "Romanian",
                                                               "Russian",
                                                               "SerboCroatian",
                                                               "Slovak",
                                                               "Slovenian",
                                                               "Spanish",
                                                               "Swedish",
                                                               "Thai",
                                                               "Turkish",
                                                               "Ukrainian",
                                                               "Vietnamese",
                                                               "ChineseSimplified",
                                                               "ChineseTraditional",
                                                               "Unknown"};

// Each name must be spelled exactly as in kSystemLanguages, or that language silently falls back
// to English. No name occurs twice, so the order of the rows does not affect the result.
constexpr std::array<std::pair<std::string_view, LANG>, 8> kMapped = {{
    {"English", LANG::en_US},
    {"French", LANG::fr_FR},
    {"German", LANG::de_DE},
    {"Italian", LANG::it_IT},
    {"Polish", LANG::pl_PL},
    {"Portuguese", LANG::pt_PT},
    {"Russian", LANG::ru_RU},
    {"Spanish", LANG::es_ES},
}};

} // namespace

std::span<const std::string_view> systemLanguageNames() {
    // The span refers to the constant table itself, so it stays valid for the whole run and
    // nothing is copied.
    return kSystemLanguages;
}

bool isSystemLanguageName(std::string_view name) {
    // The whole name has to match: "German" is found, "german" and "German " are not.
    return std::ranges::find(kSystemLanguages, name) != kSystemLanguages.end();
}

LANG systemLanguageToLANG(std::string_view name) {
    rt::Log::warning("System language: " + std::string(name));
    for (const auto& [systemName, lang] : kMapped) {
        if (systemName == name) {
            return lang;
        }
    }
    // "Dutch", "Unknown" and an empty name all arrive here. The caller cannot tell this result
    // from a real match on "English"; only the logged warning shows the difference.
    return LANG::en_US;
}

} // namespace Velmora
