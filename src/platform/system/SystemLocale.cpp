/*
 * Works out the system language name from POSIX locale values. The overload without parameters
 * only reads the environment; the other one does the work on plain strings, so it can be called
 * with chosen values. It picks one locale, cuts it into language, territory and modifier, and
 * looks the language up in a table, with Chinese decided by a function of its own.
 */
#include "platform/system/SystemLocale.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace rt {

namespace {

// ISO 639-1 codes (and the retired codes that old systems still report) of the
// platform's system languages. Serbian, Croatian and Bosnian are one platform name;
// Chinese is handled apart, since its territory or script decides the name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 46> kLanguages = {{
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},
    {"be", "Belarusian"},    {"bg", "Bulgarian"},     {"ca", "Catalan"},
    {"cs", "Czech"},         {"da", "Danish"},        {"nl", "Dutch"},
    {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
    {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},
    {"el", "Greek"},         {"he", "Hebrew"},        {"iw", "Hebrew"},
    {"hu", "Hungarian"},     {"is", "Icelandic"},     {"id", "Indonesian"},
    {"in", "Indonesian"},    {"it", "Italian"},       {"ja", "Japanese"},
    {"ko", "Korean"},        {"lv", "Latvian"},       {"lt", "Lithuanian"},
    {"no", "Norwegian"},     {"nb", "Norwegian"},     {"nn", "Norwegian"},
    {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},
    {"ru", "Russian"},       {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"},     {"es", "Spanish"},       {"sv", "Swedish"},
    {"th", "Thai"},          {"tr", "Turkish"},       {"uk", "Ukrainian"},
    {"vi", "Vietnamese"},
}};

// Unset and empty variables both give an empty view, which the caller skips. The view points into
// the environment, so it must be used before the variable changes.
std::string_view getenvView(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

// Changes ASCII letters only, so the result doesn't depend on the C locale in force.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

// The territory or the modifier is enough: "zh_TW" is traditional, "zh_SG" simplified, plain "zh"
// just "Chinese". The traditional test comes first and wins when the two disagree, as in
// "zh_CN@hant".
std::string chineseVariant(std::string_view territory, std::string_view modifier) {
    const std::string t = lower(territory);
    const std::string m = lower(modifier);
    if (t == "tw" || t == "hk" || t == "mo" || m == "hant") {
        return "ChineseTraditional";
    }
    if (t == "cn" || t == "sg" || m == "hans") {
        return "ChineseSimplified";
    }
    return "Chinese";
}

} // namespace

std::string systemLanguageFromEnvironment() {
    return systemLanguageFromEnvironment(getenvView("LC_ALL"), getenvView("LC_MESSAGES"),
                                         getenvView("LANG"));
}

std::string systemLanguageFromEnvironment(std::string_view lcAll, std::string_view lcMessages,
                                          std::string_view lang) {
    // Only the first non-empty value counts: with lcAll "C" and lang "fr_FR" the result is
    // "Unknown", not "French".
    const std::string_view locale = !lcAll.empty()        ? lcAll
                                    : !lcMessages.empty() ? lcMessages
                                                          : lang;
    // language[_territory][.codeset][@modifier]
    const std::size_t at = locale.find('@');
    // Cut from the end inwards: "sr_RS.UTF-8@latin" gives modifier "latin", then name "sr_RS",
    // then code "sr" and territory "RS". A missing part leaves its view empty, since substr up to
    // npos keeps the whole text.
    const std::string_view modifier =
        at == std::string_view::npos ? std::string_view() : locale.substr(at + 1);
    const std::string_view beforeModifier = locale.substr(0, at);
    const std::string_view name = beforeModifier.substr(0, beforeModifier.find('.'));
    const std::size_t separator = name.find_first_of("_-");
    const std::string code = lower(name.substr(0, separator));
    const std::string_view territory =
        separator == std::string_view::npos ? std::string_view() : name.substr(separator + 1);

    // Has to come before the table search, which has no row for "zh" and would end in "Unknown".
    if (code == "zh") {
        return chineseVariant(territory, modifier);
    }
    // The code must match a row exactly. "C" and "POSIX" arrive as "c" and "posix", match none and
    // fall through to "Unknown".
    for (const auto& [iso, platformName] : kLanguages) {
        if (iso == code) {
            return std::string(platformName);
        }
    }
    return "Unknown";
}

} // namespace rt
