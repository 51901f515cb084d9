// Fuzzes the key=value text folder reader (CargarDirectorioTXT) on one file named after a
// system language. Badly encoded text must be reported as a FormatError; nothing else
// may escape, and every merged key and text must come out trimmed and without "=".

#include "FuzzFiles.h"

#include "localisation/KeyValueText.h"
#include "localisation/Localizacion.h"
#include "localisation/TranslationErrors.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    std::filesystem::create_directories(fuzz::scratch() / "folder");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzz::writeInput("folder/German.txt", bytes);
    Velmora::Localizacion table;
    try {
        table.CargarDirectorioTXT(fuzz::scratch() / "folder");
    } catch (const Velmora::FormatError&) {
        return 0;
    }
    for (const auto& [key, traduccion] : table.traducciones) {
        fuzz::require(key.find('=') == std::string::npos, "a key holds \"=\"");
        fuzz::require(Velmora::trimWhiteSpace(key) == key, "a key is not trimmed");
        for (const auto& [lang, text] : traduccion.value) {
            fuzz::require(lang == Velmora::LANG::de_DE, "German.txt gave another language");
            fuzz::require(text && text->find('=') == std::string::npos, "a text holds \"=\"");
            fuzz::require(Velmora::trimWhiteSpace(*text) == *text, "a text is not trimmed");
        }
    }
    return 0;
}
