/*
 * Converts between LANG values and their names through one table of names, which the two parsers
 * search by position to pick the matching member of allLANG.
 */
#include "localisation/LANG.h"

#include <algorithm>

namespace Velmora {

namespace {

// Must stay in the order of allLANG, whose values also serve as indexes here. A forgotten name
// would still compile and leave an empty entry.
constexpr std::array<std::string_view, allLANG.size()> kNames = {
    "de_DE", "en_US", "es_ES", "fr_FR", "it_IT", "pt_PT", "pl_PL", "ru_RU"};

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // Lengths must match as well, so "fr" does not equal "fr_FR".
    return std::ranges::equal(a, b, [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

} // namespace

std::string langName(LANG lang) {
    const auto index = static_cast<std::int32_t>(lang);
    if (index >= 0 && static_cast<std::size_t>(index) < kNames.size()) {
        return std::string(kNames[static_cast<std::size_t>(index)]);
    }
    return std::to_string(index);
}

std::optional<LANG> parseLang(std::string_view text) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == text) {
            return allLANG[i];
        }
    }
    return std::nullopt;
}

std::optional<LANG> parseLangIgnoringCase(std::string_view text) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (equalIgnoringAsciiCase(kNames[i], text)) {
            return allLANG[i];
        }
    }
    return std::nullopt;
}

} // namespace Velmora
