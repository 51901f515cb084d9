#include "localisation/uiIdiomaDeSistema.h"

#include "localisation/Localizacion.h"
#include "localisation/SystemLanguage.h"
#include "localisation/uiLocalizacion.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <optional>

namespace portiqa {

Velmora::LANG uiIdiomaDeSistema::ToLANG(std::string_view systemLanguage) {
    return Velmora::systemLanguageToLANG(systemLanguage);
}

void uiIdiomaDeSistema::applyStartupLanguage(const std::string& systemLanguage,
                                             const std::vector<std::string>& args) {
    Velmora::LANG language = ToLANG(systemLanguage);
    std::optional<Velmora::LANG> forced;
    // The last argument is not looked at: an option there has no value to read.
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == kForceLanguageOption) {
            forced = Velmora::parseLangIgnoringCase(args[i + 1]);
            break;
        }
    }
    if (forced) {
        language = *forced;
    }
    // Through the service, once, so that texts already on screen follow the language.
    uiLocalizacion::CambiarIdioma(language);
    if (forced) {
        rt::Log::warning("IDOMA ACTUAL SET = " + Velmora::langName(*forced));
    }
}

void uiIdiomaDeSistema::onCreate() {
    const rt::Environment& environment = engine().environment();
    applyStartupLanguage(environment.systemLanguage, environment.args);
}

} // namespace portiqa
