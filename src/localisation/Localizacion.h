#pragma once
/// The table of translated texts: for each text key at most one text per language, plus
/// the system-wide current language. Loading and saving the table's three file forms
/// (main XML file, per-language XML files, key=value text folder) are members too.

#include "localisation/IdiomaXML.h"
#include "localisation/LANG.h"
#include "localisation/OptionalText.h"
#include "localisation/SerializableDictionary.h"
#include "localisation/Traduccion.h"
#include "localisation/TranslationErrors.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <unicode/locid.h>

namespace Velmora {

/// The translation table. Keys compare exactly (letter case counts, "" is a key);
/// entries are never removed; no language stands in for another. Owned by whoever
/// loads it (the localisation service in the running system); main thread only.
class Localizacion {
public:
    /// The current language, es_ES until start-up sets it. Constant-initialised, so it
    /// holds es_ES before any other use of the class.
    static inline LANG idiomaActual = LANG::es_ES;

    /// Key to texts, in the order keys were added (the order of saved files).
    SerializableDictionary<std::string, Traduccion> traducciones;

    /// An empty table.
    Localizacion() = default;

    /// Stores the text for the key and language, replacing an earlier one; the key's
    /// other languages are untouched and an existing key keeps its place. Logs
    /// "Setting [key, value][lang]" at information level (an absent text shows as "").
    void SetValue(const std::string& key, const OptionalText& value, LANG lang);
    /// SetValue in idiomaActual.
    void SetValue(const std::string& key, const OptionalText& value);

    /// The stored text, or else logs "Returning/setting defaultValue [key, default]",
    /// stores the default (which may be absent) by SetValue and returns it.
    OptionalText GetValue(const std::string& key, const OptionalText& defaultValue, LANG lang);
    /// GetValue with default in idiomaActual.
    OptionalText GetValue(const std::string& key, const OptionalText& defaultValue);
    /// The stored text (which may itself be absent), or nothing after the warning
    /// "Clave NO encontrada -> key"; never stores anything.
    OptionalText GetValue(const std::string& key, LANG lang) const;
    /// GetValue without default in idiomaActual.
    OptionalText GetValue(const std::string& key) const;

    /// The ICU locale of the language's tag: "pl-PL" for pl_PL and so on.
    static icu::Locale GetCultureInfo(LANG lang);
    /// GetCultureInfo(idiomaActual).
    static icu::Locale GetCurrentCultureInfo();

    /// Reads a main translation file into a new table. Throws ArgumentError for an empty
    /// path ("fullFileName") or a missing file (the path; "FromXmlFile: File Not Found")
    /// and FileError when it cannot be read. Content that is not a valid main file
    /// (bad encoding, not XML, wrong structure, a key or language twice) is logged at
    /// exception level with the file and line, and gives an empty table.
    static Localizacion CargarXML(const std::filesystem::path& fullFileName);

    /// Writes the whole table as a main file at the path, then the per-language files
    /// (GuardarXML_Nuevo). Each file is replaced atomically. Throws ArgumentError for
    /// an empty path and FileError when a file cannot be written.
    void GuardarXML(const std::filesystem::path& fullFileName) const;

    /// Writes one per-language file per language that has a text, named by
    /// languageFilePath(fullFileName, lang), in the order languages first appear in the
    /// table. Files of languages without texts are not touched.
    void GuardarXML_Nuevo(const std::filesystem::path& fullFileName) const;

    /// Merges one per-language file by SetValue, in document order. A root without
    /// `language` is de_DE. Throws ArgumentError/FileError as CargarXML, and FormatError
    /// for bad content; pairs merged before the failing element stay.
    void CargarXML_Nuevo(const std::filesystem::path& fullFileName);

    /// Merges every ".txt" file directly in the folder whose name (without ".txt") is a
    /// system language name, in that language's LANG; files go in byte order of their
    /// names, so the result does not depend on the file system. Logs each file name,
    /// and "Skipping file, SystemLanguage Parse failed -> name" for the others. Throws
    /// ArgumentError for an empty path, FileError for a missing folder or an unreadable
    /// file and FormatError for bad encoding; what was merged before stays.
    void CargarDirectorioTXT(const std::filesystem::path& dirPath);
};

/// Throws FileError naming `fullFileName` when a key or text of the table could not be
/// stored in a file and read back the same (not valid UTF-8, or holding U+0000). The
/// savers call it before writing anything; so does a save that first keeps a backup.
void requireStorable(const Localizacion& table, const std::filesystem::path& fullFileName);

/// Reads the bytes of a main file (`name` in messages) into a table as CargarXML does;
/// content that is not a valid main file gives nothing and the fault (file, line, what)
/// in `fault` instead of an empty table.
std::optional<Localizacion> readMainFileBytes(const std::filesystem::path& name,
                                              std::string_view bytes, std::string& fault);
/// As CargarXML, except that a damaged file gives nothing and the fault, so that the
/// caller can keep the file and fall back on another table. Missing and unreadable files
/// throw as for CargarXML.
std::optional<Localizacion> loadMainFileChecked(const std::filesystem::path& fullFileName,
                                                std::string& fault);

/// The per-language file beside a main file: a final ".xml" (any letter case) becomes
/// "_" + lang + ".xml" with the original extension's case kept ("t.xml" gives
/// "t_es_ES.xml"); a path without that extension gets "_" + lang + ".xml" appended
/// ("t" gives "t_es_ES.xml", "t.xml.bak" gives "t.xml.bak_es_ES.xml").
std::filesystem::path languageFilePath(const std::filesystem::path& mainFile, LANG lang);

} // namespace Velmora
