#pragma once
/// The content of a per-language translation file.

#include "localisation/LANG.h"
#include "localisation/TraduccionXML.h"

#include <vector>

namespace Velmora {

/// The texts of one language, in the table's key order; written as a `translation`
/// document whose `language` attribute names `lang`.
struct IdiomaXML {
    LANG lang = LANG::de_DE;
    std::vector<TraduccionXML> traducciones;
};

} // namespace Velmora
