#include "localisation/XmlFile.h"

#include <sstream>

namespace Velmora {

namespace {

// ws_pcdata_single keeps a text made only of spaces when it is an element's whole
// content (a stored text "  "), while indentation between elements is still dropped.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

constexpr const char* kXmlSchemaNamespace = "http://www.w3.org/2001/XMLSchema";

} // namespace

XmlFile::XmlFile(std::filesystem::path path, std::string utf8)
    : m_path(std::move(path)), m_text(std::move(utf8)) {
    const pugi::xml_parse_result result =
        m_document.load_buffer(m_text.data(), m_text.size(), kParseOptions, pugi::encoding_utf8);
    if (!result) {
        throw errorAt(result.offset, std::string("not well-formed XML: ") + result.description());
    }
    int elements = 0;
    for (pugi::xml_node child : m_document.children()) {
        if (child.type() == pugi::node_element && ++elements == 2) {
            throw errorAt(child.offset_debug(), "more than one top-level element");
        }
    }
}

FormatError XmlFile::errorAt(std::ptrdiff_t offset, const std::string& message) const {
    if (offset < 0) {
        return FormatError(m_path, 0, 0, message);
    }
    const std::size_t end = std::min(static_cast<std::size_t>(offset), m_text.size());
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < end; ++i) {
        const char c = m_text[i];
        if (c == '\n' || (c == '\r' && (i + 1 >= m_text.size() || m_text[i + 1] != '\n'))) {
            ++line;
            lineStart = i + 1;
        }
    }
    return FormatError(m_path, line, static_cast<int>(end - lineStart) + 1, message);
}

pugi::xml_node XmlFile::startDocument(pugi::xml_document& document, const char* rootName) {
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("utf-8");
    pugi::xml_node root = document.append_child(rootName);
    root.append_attribute("xmlns:xsi").set_value(kXmlSchemaInstanceNamespace);
    root.append_attribute("xmlns:xsd").set_value(kXmlSchemaNamespace);
    return root;
}

std::string XmlFile::bytesOf(const pugi::xml_document& document) {
    std::ostringstream out;
    document.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    const std::string written = out.str();
    // pugixml escapes CR inside attributes but not in text; outside texts the output has
    // no CR at all (indentation uses LF), so every CR left here belongs to a text.
    std::string bytes;
    bytes.reserve(written.size());
    for (const char c : written) {
        if (c == '\r') {
            bytes += "&#13;";
        } else {
            bytes += c;
        }
    }
    return bytes;
}

} // namespace Velmora
