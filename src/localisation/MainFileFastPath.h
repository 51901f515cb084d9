#pragma once
/// A quick reader for main translation files laid out exactly as GuardarXML writes them.
/// Loading a large table through the XML document tree costs several times the parse
/// itself; files written by the catalogue (and its tools) can be read in one pass.

#include "localisation/Localizacion.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace Velmora {

/// The table of a main file whose bytes (UTF-8, no mark) have the layout GuardarXML writes:
/// the declaration, the root with its two namespace declarations and nothing else, no
/// comments, no attributes but xsi:nil="true" on absent texts, only the predefined and
/// numeric character references, no carriage returns in texts, white space between the
/// elements. The UTF-8 of the texts is checked here, so the bytes need not be decoded
/// first. Anything else, including every fault, gives nothing: the caller then reads
/// the file through the document tree, which accepts all valid files and reports faults.
/// Whatever this accepts, the document-tree reader reads as the same table.
std::optional<Localizacion> readCanonicalMainFile(std::string_view utf8);

/// CargarXML without the quick reader: every file goes through the document tree. Tests
/// and the fuzz target compare the two readers with it.
Localizacion loadMainFileThroughDocument(const std::filesystem::path& fullFileName);

} // namespace Velmora
