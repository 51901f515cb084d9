#pragma once
/// One text of a per-language translation file.

#include "localisation/OptionalText.h"

#include <string>

namespace Velmora {

/// A key and its text in the file's language; written as one `translations` element.
struct TraduccionXML {
    std::string key;
    OptionalText value;
};

} // namespace Velmora
