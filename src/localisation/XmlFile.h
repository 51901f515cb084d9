#pragma once
/// The XML documents of the translation files: writing them byte for byte the same way
/// every time, and parsing them with error places that name the file and the line.

#include "localisation/TranslationErrors.h"
#include "localisation/XmlSerializer.h"

#include <cstddef>
#include <filesystem>
#include <string>

#include <pugixml.hpp>

namespace Velmora {

/// A parsed translation document together with its text, which error places refer to.
class XmlFile {
public:
    /// Parses UTF-8 text (an encoding named in its declaration is not used). Throws
    /// FormatError with the place for text that is not XML, and for a document with no
    /// element or with more than one top-level element.
    XmlFile(std::filesystem::path path, std::string utf8);

    XmlFile(const XmlFile&) = delete;
    XmlFile& operator=(const XmlFile&) = delete;

    /// The document element.
    pugi::xml_node root() const { return m_document.document_element(); }
    const std::filesystem::path& path() const { return m_path; }

    /// A FormatError for this file at a byte offset of its text (-1: no place).
    FormatError errorAt(std::ptrdiff_t offset, const std::string& message) const;
    /// A FormatError for this file at the node an XmlContentError was thrown for.
    FormatError errorAt(const XmlContentError& error) const {
        return errorAt(error.offset(), error.what());
    }

    /// Gives the document an XML declaration (version 1.0, encoding utf-8) and the
    /// root element with the xsi and xsd namespace declarations; returns the root.
    static pugi::xml_node startDocument(pugi::xml_document& document, const char* rootName);

    /// The document as written to disk: UTF-8 without a mark, two spaces per level, one
    /// element per line, LF line ends and a final LF. A carriage return in a text is
    /// written as "&#13;", since a raw one would be turned into a line feed on reading.
    static std::string bytesOf(const pugi::xml_document& document);

private:
    std::filesystem::path m_path;
    std::string m_text;
    pugi::xml_document m_document;
};

} // namespace Velmora
