#pragma once
// Helpers shared by the localisation tests: a temporary folder per test, whole-file
// reads and writes, text in other encodings, and a guard for the current language.

#include "localisation/Localizacion.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/unistr.h>

namespace loctest {

/// A fresh folder under the system's temporary folder, removed with everything in it.
using TempFolder = testsupport::TempFolder;

inline void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// UTF-8 text re-encoded by ICU ("UTF-16LE", "UTF-32BE", ...), without a mark.
inline std::string encode(std::string_view utf8, const char* encoding) {
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size())));
    const std::int32_t length = text.extract(0, text.length(), nullptr, 0u, encoding);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    text.extract(0, text.length(), bytes.data(), static_cast<std::uint32_t>(length), encoding);
    return bytes;
}

/// Restores Localizacion::idiomaActual when the test ends.
class CurrentLanguageGuard {
public:
    CurrentLanguageGuard() : m_saved(Velmora::Localizacion::idiomaActual) {}
    ~CurrentLanguageGuard() { Velmora::Localizacion::idiomaActual = m_saved; }
    CurrentLanguageGuard(const CurrentLanguageGuard&) = delete;
    CurrentLanguageGuard& operator=(const CurrentLanguageGuard&) = delete;

private:
    Velmora::LANG m_saved;
};

/// The table's content as (key, language, text) triples in enumeration order, so that
/// tests compare order and content in one readable assertion.
struct Entry {
    std::string key;
    Velmora::LANG lang;
    Velmora::OptionalText text;
    bool operator==(const Entry&) const = default;
};

inline std::vector<Entry> entriesOf(const Velmora::Localizacion& table) {
    std::vector<Entry> entries;
    for (const auto& [key, traduccion] : table.traducciones) {
        for (const auto& [lang, text] : traduccion.value) {
            entries.push_back({key, lang, text});
        }
    }
    return entries;
}

inline void PrintTo(const Entry& entry, std::ostream* out) {
    *out << "{\"" << entry.key << "\", " << Velmora::langName(entry.lang) << ", "
         << (entry.text ? "\"" + *entry.text + "\"" : std::string("absent")) << "}";
}

} // namespace loctest
