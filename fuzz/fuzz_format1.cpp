// Fuzzes the main file reader (CargarXML). Any input must load as a table or, after one
// exception line, as an empty table; nothing else may escape. Whatever the quick reader
// takes must be what the document reader reads, and a table that loads must survive a
// save and a second load unchanged, in content and order.

#include "FuzzFiles.h"

#include "localisation/Localizacion.h"
#include "localisation/MainFileFastPath.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

using Entries = std::vector<std::tuple<std::string, Velmora::LANG, Velmora::OptionalText>>;

Entries entriesOf(const Velmora::Localizacion& table) {
    Entries entries;
    for (const auto& [key, traduccion] : table.traducciones) {
        for (const auto& [lang, text] : traduccion.value) {
            entries.emplace_back(key, lang, text);
        }
    }
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto input = fuzz::writeInput("input.xml", bytes);
    const Velmora::Localizacion table = Velmora::loadMainFileThroughDocument(input);
    if (const auto quick = Velmora::readCanonicalMainFile(bytes)) {
        fuzz::require(entriesOf(*quick) == entriesOf(table),
                      "the quick reader and the document reader disagree");
    }
    fuzz::require(entriesOf(Velmora::Localizacion::CargarXML(input)) == entriesOf(table),
                  "CargarXML and the document reader disagree");
    if (table.traducciones.empty()) {
        return 0;
    }
    const auto saved = fuzz::scratch() / "saved.xml";
    table.GuardarXML(saved);
    const Velmora::Localizacion reread = Velmora::Localizacion::CargarXML(saved);
    fuzz::require(entriesOf(reread) == entriesOf(table),
                  "a loaded table changed through a save and a load");
    return 0;
}
