// Fuzzes the per-language file reader (CargarXML_Nuevo). Bad content must be reported as
// a FormatError (or, for bytes that are no text, a FileError); nothing else may escape.
// The pairs merged from a file that loads must come back from their saved file.

#include "FuzzFiles.h"

#include "localisation/Localizacion.h"
#include "localisation/TranslationErrors.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Velmora::Localizacion table;
    try {
        table.CargarXML_Nuevo(fuzz::writeInput("input_de_DE.xml", bytes));
    } catch (const Velmora::FileError&) {
        return 0; // FormatError derives from it
    }
    if (table.traducciones.empty()) {
        return 0;
    }
    // One language per file, so the table holds exactly one group.
    const auto saved = fuzz::scratch() / "saved.xml";
    table.GuardarXML_Nuevo(saved);
    const Velmora::LANG lang = table.traducciones.begin()->second.value.begin()->first;
    Velmora::Localizacion reread;
    reread.CargarXML_Nuevo(Velmora::languageFilePath(saved, lang));
    bool same = reread.traducciones.size() == table.traducciones.size();
    for (const auto& [key, traduccion] : table.traducciones) {
        const Velmora::Traduccion* other = reread.traducciones.find(key);
        same = same && other != nullptr && other->value.find(lang) != nullptr &&
               *other->value.find(lang) == *traduccion.value.find(lang);
    }
    fuzz::require(same, "merged pairs changed through a save and a load");
    return 0;
}
