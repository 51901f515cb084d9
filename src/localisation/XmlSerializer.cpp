/*
 * Moves strings and nil marks between XML elements and the serialisers. Reading walks an element's
 * children: both child collectors go through forEachElementChild, which passes every non-element
 * node to requireNoTextChild, so they reject stray text by the same test. A reader of a value that
 * may be nil has to ask isXmlNil before xmlText, because xmlText returns an empty string for a nil
 * element just as for an empty one. No state is kept between calls.
 */
#include "localisation/XmlSerializer.h"

#include <algorithm>

namespace Velmora {

namespace {

bool isXmlWhiteSpace(std::string_view text) {
    return std::ranges::all_of(
        text, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

bool isText(pugi::xml_node node) {
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// Finds the namespace a prefix stands for at this element, innermost declaration first.
std::string_view namespaceOfPrefix(pugi::xml_node element, std::string_view prefix) {
    // For the prefix "xsi" this looks for the attribute "xmlns:xsi". The returned view points into
    // the document, so it must not outlive it.
    const std::string declaration = "xmlns:" + std::string(prefix);
    for (pugi::xml_node node = element; node; node = node.parent()) {
        if (const pugi::xml_attribute attribute = node.attribute(declaration.c_str())) {
            return attribute.value();
        }
    }
    return {};
}

} // namespace

void requireNoTextChild(pugi::xml_node element, pugi::xml_node child, std::string_view context) {
    if (isText(child) && !isXmlWhiteSpace(child.value())) {
        throw XmlContentError(child, std::string(context) + ": unexpected text in <" +
                                         element.name() + ">");
    }
}

std::vector<pugi::xml_node> xmlElementChildren(pugi::xml_node element, std::string_view context) {
    std::vector<pugi::xml_node> elements;
    forEachElementChild(element, context, [&](pugi::xml_node child) { elements.push_back(child); });
    return elements;
}

std::size_t firstElementChildren(pugi::xml_node element, std::string_view context,
                                 pugi::xml_node* out, std::size_t capacity) {
    std::size_t count = 0;
    forEachElementChild(element, context, [&](pugi::xml_node child) {
        // Counting goes on past the capacity: with room for 2 and 3 elements present, out gets the
        // first two and the result is 3, which shows the caller there were too many.
        if (count < capacity) {
            out[count] = child;
        }
        ++count;
    });
    return count;
}

std::string xmlText(pugi::xml_node element) {
    std::string text;
    for (pugi::xml_node child : element.children()) {
        if (isText(child)) {
            // Content such as a<![CDATA[b]]>c arrives as three nodes and is joined to "abc".
            text += child.value();
        } else if (child.type() == pugi::node_element) {
            throw XmlContentError(child, std::string("unexpected element <") + child.name() +
                                             "> in <" + element.name() + ">");
        }
    }
    return text;
}

bool isXmlNil(pugi::xml_node element) {
    for (pugi::xml_attribute attribute : element.attributes()) {
        const std::string_view name = attribute.name();
        const auto colon = name.find(':');
        // An unprefixed "nil", or one whose prefix is undeclared or bound to another namespace, is
        // passed over as an ordinary attribute.
        if (colon == std::string_view::npos || name.substr(colon + 1) != "nil" ||
            namespaceOfPrefix(element, name.substr(0, colon)) != kXmlSchemaInstanceNamespace) {
            continue;
        }
        const std::string_view value = attribute.value();
        if (value == "false" || value == "0") {
            return false;
        }
        if (value != "true" && value != "1") {
            throw XmlContentError(element, "xsi:nil must be true or false, not \"" +
                                               std::string(value) + "\"");
        }
        // Any child node counts as content here, even white space the parser kept.
        if (element.first_child()) {
            throw XmlContentError(element,
                                  std::string("<") + element.name() + "> is nil but has content");
        }
        return true;
    }
    return false;
}

void setXmlNil(pugi::xml_node element) {
    element.append_attribute("xsi:nil").set_value("true");
}

void setXmlText(pugi::xml_node element, std::string_view text) {
    if (!text.empty()) {
        element.append_child(pugi::node_pcdata).set_value(text.data(), text.size());
    }
}

} // namespace Velmora
