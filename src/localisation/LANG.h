#pragma once
/// The supported languages and their text form. The member names are also how a
/// language is written wherever it appears as text: log lines and translation files.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Velmora {

/// A supported language. A 32-bit enumeration whose values are fixed: files and other
/// components store and compare them.
enum class LANG : std::int32_t {
    de_DE = 0,
    en_US = 1,
    es_ES = 2,
    fr_FR = 3,
    it_IT = 4,
    pt_PT = 5,
    pl_PL = 6,
    ru_RU = 7,
};

/// Every member of LANG in value order.
inline constexpr std::array<LANG, 8> allLANG = {LANG::de_DE, LANG::en_US, LANG::es_ES, LANG::fr_FR,
                                                LANG::it_IT, LANG::pt_PT, LANG::pl_PL, LANG::ru_RU};

/// The member's name, "de_DE" and so on. A value outside the enumeration (only a cast
/// can make one) is written as its decimal number, so that a log line still shows it.
std::string langName(LANG lang);

/// The language whose name is exactly the text (letter case significant); nothing when
/// the text names no member. Numbers are not accepted.
std::optional<LANG> parseLang(std::string_view text);

/// As parseLang, but letters compare without regard to case ("FR_fr" gives fr_FR). The
/// names are ASCII, so only ASCII letters are folded.
std::optional<LANG> parseLangIgnoringCase(std::string_view text);

} // namespace Velmora
