#pragma once
/// The texts of one key: one text per language.

#include "localisation/LANG.h"
#include "localisation/OptionalText.h"
#include "localisation/SerializableDictionary.h"

namespace Velmora {

/// The texts of one key, by language, in the order the languages were added. A
/// language is never filled in from another one.
struct Traduccion {
    SerializableDictionary<LANG, OptionalText> value;
};

/// A `Traduccion` element holding the `value` dictionary. Other elements inside it are
/// skipped, like unknown elements under the root; a second `value` is an error, since
/// only one of the two could be kept.
template <> struct XmlSerializer<Traduccion> {
    static constexpr const char* elementName = "Traduccion";
    static void write(pugi::xml_node element, const Traduccion& traduccion) {
        traduccion.value.writeXml(element.append_child("value"));
    }
    static Traduccion read(pugi::xml_node element) {
        if (isXmlNil(element)) {
            throw XmlContentError(element, "<Traduccion> cannot be nil");
        }
        Traduccion traduccion;
        bool seen = false;
        forEachElementChild(element, "Traduccion", [&](pugi::xml_node child) {
            if (std::string_view(child.name()) != "value") {
                return;
            }
            if (seen) {
                throw XmlContentError(child, "<Traduccion> holds <value> twice");
            }
            seen = true;
            traduccion.value = SerializableDictionary<LANG, OptionalText>::readXml(child);
        });
        return traduccion;
    }
};

} // namespace Velmora
