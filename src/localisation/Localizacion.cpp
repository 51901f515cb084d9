// [SECTION] Lookups and setters
// [SECTION] Locales
// [SECTION] Main file (CargarXML, GuardarXML)
// [SECTION] Per-language files (GuardarXML_Nuevo, CargarXML_Nuevo)
// [SECTION] Key=value text folder (CargarDirectorioTXT)

#include "localisation/Localizacion.h"

#include "localisation/AtomicFile.h"
#include "localisation/KeyValueText.h"
#include "localisation/MainFileFastPath.h"
#include "localisation/SystemLanguage.h"
#include "localisation/TextEncoding.h"
#include "localisation/XmlFile.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace Velmora {

namespace {

// For log lines only: an absent text and an empty one look the same here.
std::string shown(const OptionalText& text) {
    return text.value_or(std::string());
}

// The argument's name is passed on as well as put in the message, so a caller can tell which
// argument was refused.
void requirePath(const std::filesystem::path& path, const char* argumentName) {
    if (path.empty()) {
        throw ArgumentError(argumentName, std::string(argumentName) + " is empty");
    }
}

// The argument checks shared by both XML loaders.
void requireExistingFile(const std::filesystem::path& fullFileName) {
    requirePath(fullFileName, "fullFileName");
    std::error_code error;
    // The overload with an error code does not throw, so a path whose status cannot be read is
    // reported as not found, as is a folder.
    if (!std::filesystem::is_regular_file(fullFileName, error)) {
        throw ArgumentError(fullFileName.string(), "FromXmlFile: File Not Found");
    }
}

// The document is turned into bytes in full before the target file is touched.
void save(const pugi::xml_document& document, const std::filesystem::path& path) {
    replaceFileAtomically(path, XmlFile::bytesOf(document));
}

} // namespace

// [SECTION] Lookups and setters

namespace {

// A key or text that a file cannot hold and give back: a save would write a file that the
// next start rejects whole (bad UTF-8), or cuts the text (U+0000).
bool refuseUnstorable(const std::string& key, const OptionalText& value, LANG lang,
                      std::string& why) {
    // The key is checked first, so when both are bad the message names the key. On refusal `why`
    // reads like "the key ... (language es_ES)"; on success it is left alone.
    std::string problem;
    if (!isStorableText(key, problem)) {
        why = "the key " + problem;
    } else if (value && !isStorableText(*value, problem)) {
        why = "the text " + problem;
    } else {
        return false;
    }
    why += " (language " + langName(lang) + ")";
    return true;
}

} // namespace

void requireStorable(const Localizacion& table, const std::filesystem::path& fullFileName) {
    for (const auto& [key, traduccion] : table.traducciones) {
        for (const auto& [lang, text] : traduccion.value) {
            // The first bad entry ends the check, so the message names one fault even when the
            // table has several.
            if (std::string why; refuseUnstorable(key, text, lang, why)) {
                throw FileError(fullFileName, "not saved: " + why + "; nothing was written");
            }
        }
    }
}

void Localizacion::SetValue(const std::string& key, const OptionalText& value, LANG lang) {
    // A refusal is logged and not thrown, so a loader that merges many pairs loses this one and
    // goes on. The check comes before the table is touched, so a refused key leaves no empty
    // entry.
    if (std::string why; refuseUnstorable(key, value, lang, why)) {
        rt::Log::error("SetValue refused: " + why + "; nothing was stored");
        return;
    }
    rt::Log::info("Setting [" + key + ", " + shown(value) + "][" + langName(lang) + "]");
    traducciones[key].value.insertOrAssign(lang, value);
}

void Localizacion::SetValue(const std::string& key, const OptionalText& value) {
    SetValue(key, value, idiomaActual);
}

OptionalText Localizacion::GetValue(const std::string& key, const OptionalText& defaultValue,
                                    LANG lang) {
    if (const Traduccion* traduccion = traducciones.find(key)) {
        // A stored entry wins even when its text is absent: the caller then gets the absent text,
        // not the default.
        if (const OptionalText* text = traduccion->value.find(lang)) {
            return *text;
        }
    }
    rt::Log::info("Returning/setting defaultValue [" + key + ", " + shown(defaultValue) + "]");
    // SetValue may refuse the default. It is returned all the same, but nothing is stored, so the
    // next call for this key and language comes here again.
    SetValue(key, defaultValue, lang);
    return defaultValue;
}

OptionalText Localizacion::GetValue(const std::string& key, const OptionalText& defaultValue) {
    return GetValue(key, defaultValue, idiomaActual);
}

OptionalText Localizacion::GetValue(const std::string& key, LANG lang) const {
    if (const Traduccion* traduccion = traducciones.find(key)) {
        if (const OptionalText* text = traduccion->value.find(lang)) {
            return *text;
        }
    }
    // Reached both for an unknown key and for a known key without this language. The result looks
    // like a stored absent text; the warning is what sets them apart.
    rt::Log::warning("Clave NO encontrada -> " + key);
    return std::nullopt;
}

OptionalText Localizacion::GetValue(const std::string& key) const {
    return GetValue(key, idiomaActual);
}

// [SECTION] Locales

icu::Locale Localizacion::GetCultureInfo(LANG lang) {
    std::string tag = langName(lang);
    // Language tags separate their parts with hyphens, while the names in LANG use underscores.
    std::ranges::replace(tag, '_', '-');
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(tag, status);
    if (U_FAILURE(status)) {
        // Only a LANG value outside the enumeration gets here (its name is a number).
        throw ArgumentError("lang", "no locale for the language tag \"" + tag + "\"");
    }
    return locale;
}

icu::Locale Localizacion::GetCurrentCultureInfo() {
    return GetCultureInfo(idiomaActual);
}

// [SECTION] Main file (CargarXML, GuardarXML)

namespace {

// Faults are thrown as XmlContentError carrying the node; the caller, which holds the XmlFile,
// turns them into an error that names the file. A root without <traducciones> is accepted and
// gives an empty table.
Localizacion readMainFile(const XmlFile& file) {
    const pugi::xml_node root = file.root();
    if (std::string_view(root.name()) != "Localizacion") {
        throw XmlContentError(root, std::string("the root element is <") + root.name() +
                                        ">, not <Localizacion>");
    }
    Localizacion table;
    bool seen = false;
    // Anything but `traducciones` directly under the root is skipped: files may carry
    // more than this version knows. A second table is refused rather than half-kept.
    for (pugi::xml_node child : root.children()) {
        // The children of a node can include comments and text, so the node type is tested as well
        // as the name.
        if (child.type() != pugi::node_element ||
            std::string_view(child.name()) != "traducciones") {
            continue;
        }
        if (seen) {
            throw XmlContentError(child, "<Localizacion> holds <traducciones> twice");
        }
        seen = true;
        // Tested before reading, so that a nil table is reported as a fault and not taken for an
        // empty one.
        if (isXmlNil(child)) {
            throw XmlContentError(child, "<traducciones> cannot be nil");
        }
        table.traducciones = SerializableDictionary<std::string, Traduccion>::readXml(child);
    }
    return table;
}

} // namespace

namespace {

// Reads a main file's bytes; the quick reader is tried first when allowed. Content faults
// throw FormatError naming the file.
Localizacion readMainFileBytesOrThrow(const std::filesystem::path& name, std::string_view bytes,
                                      bool quickReader) {
    // A file as we write it starts with '<' and has no byte-order mark; the quick
    // reader checks the UTF-8 of its texts itself, which spares a pass over the file.
    if (quickReader && bytes.starts_with('<')) {
        // No result from the quick reader is not yet a fault: control falls through to the
        // document reader, which decides whether the content is valid.
        if (std::optional<Localizacion> table = readCanonicalMainFile(bytes)) {
            return std::move(*table);
        }
    }
    // Declared outside the try block because the handler still needs it to turn the node's fault
    // into a file error.
    const XmlFile file(name, decodeFileText(name, std::string(bytes)));
    try {
        return readMainFile(file);
    } catch (const XmlContentError& contentError) {
        throw file.errorAt(contentError);
    }
}

// Reads a main file through the document tree; the quick reader is tried first when
// allowed. Missing and unreadable files reach the caller; content faults give an empty
// table after one exception line.
Localizacion loadMainFile(const std::filesystem::path& fullFileName, bool quickReader) {
    requireExistingFile(fullFileName);
    // A file that cannot be read is the caller's to handle (FileError passes); only
    // content faults, FormatError, turn into an empty table.
    try {
        // Holds the bytes while the reader works on the view, so it must outlive the call below.
        const FileBytes bytes(fullFileName);
        return readMainFileBytesOrThrow(fullFileName, bytes.view(), quickReader);
    } catch (const FormatError& formatError) {
        rt::Log::exception(std::string("CargarXML: ") + formatError.what());
        return Localizacion{};
    }
}

} // namespace

std::optional<Localizacion> readMainFileBytes(const std::filesystem::path& name,
                                              std::string_view bytes, std::string& fault) {
    // The fault string is written only on failure and is not cleared on success, so callers must
    // test the returned optional, not the string.
    try {
        return readMainFileBytesOrThrow(name, bytes, true);
    } catch (const FormatError& formatError) {
        fault = formatError.what();
        return std::nullopt;
    }
}

std::optional<Localizacion> loadMainFileChecked(const std::filesystem::path& fullFileName,
                                                std::string& fault) {
    requireExistingFile(fullFileName);
    // No handler surrounds this read, so a FileError goes straight to the caller, while content
    // faults come back through `fault`.
    const FileBytes bytes(fullFileName);
    return readMainFileBytes(fullFileName, bytes.view(), fault);
}

Localizacion Localizacion::CargarXML(const std::filesystem::path& fullFileName) {
    return loadMainFile(fullFileName, true);
}

Localizacion loadMainFileThroughDocument(const std::filesystem::path& fullFileName) {
    // Passing false leaves the quick reader out, so the whole file is read through the XmlFile
    // document; logging and the empty table on bad content stay as in CargarXML.
    return loadMainFile(fullFileName, false);
}

void Localizacion::GuardarXML(const std::filesystem::path& fullFileName) const {
    requirePath(fullFileName, "fullFileName");
    // Checked before the main file is written. Leaving it to GuardarXML_Nuevo would let a bad text
    // be found after the main file had been replaced.
    requireStorable(*this, fullFileName);
    pugi::xml_document document;
    pugi::xml_node root = XmlFile::startDocument(document, "Localizacion");
    traducciones.writeXml(root.append_child("traducciones"));
    save(document, fullFileName);
    // Runs after the main file is in place. Replacement is atomic per file and not across the set,
    // so a failure here leaves the new main file beside language files that may still be old.
    GuardarXML_Nuevo(fullFileName);
}

// [SECTION] Per-language files (GuardarXML_Nuevo, CargarXML_Nuevo)

std::filesystem::path languageFilePath(const std::filesystem::path& mainFile, LANG lang) {
    const std::string suffix = "_" + langName(lang);
    std::string extension = mainFile.extension().string();
    // The lowered copy serves the comparison alone; the original extension goes back into the
    // name, so "T.XML" with it_IT gives "T_it_IT.XML".
    std::string lowered = extension;
    std::ranges::transform(lowered, lowered.begin(), [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    });
    std::filesystem::path result = mainFile;
    if (lowered == ".xml") {
        result.replace_extension();
        // The += operator appends characters without a path separator, which keeps the result in
        // the main file's folder.
        result += suffix + extension;
    } else {
        result += suffix + ".xml";
    }
    return result;
}

void Localizacion::GuardarXML_Nuevo(const std::filesystem::path& fullFileName) const {
    requirePath(fullFileName, "fullFileName");
    // Repeated here because this method can also be called without GuardarXML.
    requireStorable(*this, fullFileName);
    // Regroups the table from key first to language first. Key a with es_ES and fr_FR and key b
    // with es_ES become es_ES: a, b and fr_FR: a.
    SerializableDictionary<LANG, IdiomaXML> groups;
    for (const auto& [key, traduccion] : traducciones) {
        for (const auto& [lang, text] : traduccion.value) {
            // The first text of a language creates its group and later ones join it, so each group
            // follows the table's key order.
            groups.tryAdd(lang, IdiomaXML{lang, {}}).first.traducciones.push_back({key, text});
        }
    }
    for (const auto& [lang, idioma] : groups) {
        pugi::xml_document document;
        pugi::xml_node root = XmlFile::startDocument(document, "translation");
        root.append_attribute("language").set_value(langName(idioma.lang).c_str());
        for (const TraduccionXML& traduccion : idioma.traducciones) {
            pugi::xml_node element = root.append_child("translations");
            element.append_attribute("key").set_value(traduccion.key.data(), traduccion.key.size());
            XmlSerializer<OptionalText>::write(element, traduccion.value);
        }
        save(document, languageFilePath(fullFileName, lang));
    }
}

namespace {

// A missing attribute falls back to de_DE, but a present one must match a name exactly: "es_es" is
// refused, not taken as the default.
LANG languageOf(pugi::xml_node root) {
    const pugi::xml_attribute attribute = root.attribute("language");
    if (!attribute) {
        return LANG::de_DE;
    }
    if (const auto lang = parseLang(attribute.value())) {
        return *lang;
    }
    throw XmlContentError(root, "language=\"" + std::string(attribute.value()) +
                                    "\" is not a language name");
}

TraduccionXML readTranslation(pugi::xml_node element) {
    const pugi::xml_attribute key = element.attribute("key");
    if (!key) {
        throw XmlContentError(element, "<translations> without a key attribute");
    }
    // Tested before the text is read, so that an absent text stays distinct from an empty one.
    if (isXmlNil(element)) {
        return {key.value(), std::nullopt};
    }
    return {key.value(), xmlText(element)};
}

} // namespace

void Localizacion::CargarXML_Nuevo(const std::filesystem::path& fullFileName) {
    requireExistingFile(fullFileName);
    // The whole document is parsed before the first SetValue, so a file that is not well-formed
    // XML leaves the table as it was.
    const XmlFile file(fullFileName, readTextFile(fullFileName));
    try {
        const pugi::xml_node root = file.root();
        if (std::string_view(root.name()) != "translation") {
            throw XmlContentError(root, std::string("the root element is <") + root.name() +
                                            ">, not <translation>");
        }
        // Resolved once ahead of the loop, so a bad language name stops the load before any pair
        // is merged.
        const LANG lang = languageOf(root);
        // Elements other than `translations` are skipped, as under the main file's root.
        for (pugi::xml_node element : root.children("translations")) {
            const TraduccionXML traduccion = readTranslation(element);
            // When a key occurs twice in the file, the later text replaces the earlier one, unless
            // SetValue refuses it.
            SetValue(traduccion.key, traduccion.value, lang);
        }
    } catch (const XmlContentError& contentError) {
        throw file.errorAt(contentError);
    }
}

// [SECTION] Key=value text folder (CargarDirectorioTXT)

void Localizacion::CargarDirectorioTXT(const std::filesystem::path& dirPath) {
    requirePath(dirPath, "dirPath");
    std::error_code error;
    if (!std::filesystem::is_directory(dirPath, error)) {
        throw FileError(dirPath, error ? "cannot read the folder: " + error.message()
                                       : "the folder does not exist");
    }
    std::vector<std::filesystem::path> files;
    std::filesystem::directory_iterator entries(dirPath, error);
    if (error) {
        throw FileError(dirPath, "cannot list the folder: " + error.message());
    }
    for (const std::filesystem::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        std::error_code typeError;
        // The suffix test is case-sensitive, so "x.TXT" is passed over. An entry whose type cannot
        // be read is skipped without an error.
        if (name.ends_with(".txt") && entry.is_regular_file(typeError)) {
            files.push_back(entry.path());
        }
    }
    // Order decides the result: when two files lead to the same LANG and share a key, the file
    // sorted later wins.
    std::ranges::sort(files, [](const auto& a, const auto& b) {
        return a.filename().string() < b.filename().string();
    });

    for (const std::filesystem::path& file : files) {
        const std::string name = file.filename().string();
        rt::Log::info(name);
        // Drops the four characters of ".txt". The filter above accepted only names with that
        // ending, so the subtraction cannot wrap around.
        const std::string systemLanguage = name.substr(0, name.size() - 4);
        if (!isSystemLanguageName(systemLanguage)) {
            rt::Log::info("Skipping file, SystemLanguage Parse failed -> " + name);
            continue;
        }
        const LANG lang = systemLanguageToLANG(systemLanguage);
        // The returned pairs own their strings, so the file's text, a temporary, need not outlive
        // the parsing.
        for (const auto& [key, text] : parseKeyValueText(readTextFile(file))) {
            SetValue(key, text, lang);
        }
    }
}

} // namespace Velmora
