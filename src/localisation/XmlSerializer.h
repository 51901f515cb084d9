#pragma once
/// How the values of the translation files are written to and read from XML elements,
/// one XmlSerializer specialisation per type. A serialiser writes a value into an
/// element it is given (already named after XmlSerializer<T>::elementName) and reads it
/// back from such an element, throwing XmlContentError at the offending node.

#include "localisation/LANG.h"
#include "localisation/OptionalText.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace Velmora {

/// A document that parsed as XML but is not the expected content. Carries the node's
/// offset in the parsed text, so that the file reader can name the line.
class XmlContentError : public std::runtime_error {
public:
    XmlContentError(pugi::xml_node node, const std::string& message)
        : std::runtime_error(message), m_offset(node.offset_debug()) {}
    /// Byte offset of the node in the parsed text; -1 when unknown.
    std::ptrdiff_t offset() const { return m_offset; }

private:
    std::ptrdiff_t m_offset;
};

/// The namespace the prefix "xsi" is declared for in the files we write.
inline constexpr const char* kXmlSchemaInstanceNamespace =
    "http://www.w3.org/2001/XMLSchema-instance";

/// The element children of an element, in order. Text between them must be white
/// space; other text throws XmlContentError whose message starts with context.
std::vector<pugi::xml_node> xmlElementChildren(pugi::xml_node element, std::string_view context);

/// Throws as xmlElementChildren does when a child of the element is text that is not
/// white space; other children pass.
void requireNoTextChild(pugi::xml_node element, pugi::xml_node child, std::string_view context);

/// Calls f with each element child of an element, in order, checking the text between
/// them as xmlElementChildren does, without collecting them.
template <class F>
void forEachElementChild(pugi::xml_node element, std::string_view context, F&& f) {
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) {
            f(child);
        } else {
            requireNoTextChild(element, child, context);
        }
    }
}

/// Stores the first `capacity` element children of an element in `out` and returns how
/// many element children it has in all, checking the text as xmlElementChildren does.
std::size_t firstElementChildren(pugi::xml_node element, std::string_view context,
                                 pugi::xml_node* out, std::size_t capacity);

/// The text content of an element (text and CDATA joined). A child element throws.
std::string xmlText(pugi::xml_node element);

/// True when the element carries xsi:nil="true" (or "1"), the prefix being whatever is
/// declared for the XML Schema instance namespace. A nil element must be empty; another
/// nil value than true/false/1/0 throws.
bool isXmlNil(pugi::xml_node element);

/// Marks the element nil. The prefix "xsi" must be declared on the root.
void setXmlNil(pugi::xml_node element);

/// Writes text content into an element; an empty text leaves it empty.
void setXmlText(pugi::xml_node element, std::string_view text);

template <class T> struct XmlSerializer;

/// Keys: a `string` element with the key as text; never nil.
template <> struct XmlSerializer<std::string> {
    static constexpr const char* elementName = "string";
    static void write(pugi::xml_node element, const std::string& value) {
        setXmlText(element, value);
    }
    static std::string read(pugi::xml_node element) {
        if (isXmlNil(element)) {
            throw XmlContentError(element, "a key cannot be nil");
        }
        return xmlText(element);
    }
    static std::string describe(const std::string& key) { return "\"" + key + "\""; }
};

/// Texts: a `string` element, xsi:nil for an absent text, empty for an empty text.
template <> struct XmlSerializer<OptionalText> {
    static constexpr const char* elementName = "string";
    static void write(pugi::xml_node element, const OptionalText& value) {
        if (value) {
            setXmlText(element, *value);
        } else {
            setXmlNil(element);
        }
    }
    static OptionalText read(pugi::xml_node element) {
        if (isXmlNil(element)) {
            return std::nullopt;
        }
        return xmlText(element);
    }
};

/// Languages: a `LANG` element holding exactly a member name.
template <> struct XmlSerializer<LANG> {
    static constexpr const char* elementName = "LANG";
    static void write(pugi::xml_node element, LANG value) { setXmlText(element, langName(value)); }
    static LANG read(pugi::xml_node element) {
        const std::string text = xmlText(element);
        if (const auto lang = parseLang(text)) {
            return *lang;
        }
        throw XmlContentError(element, "\"" + text + "\" is not a language name");
    }
    static std::string describe(LANG lang) { return langName(lang); }
};

} // namespace Velmora
