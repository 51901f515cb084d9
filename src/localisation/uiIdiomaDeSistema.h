#pragma once
/// The start-up component that sets the current language from the device's system
/// language and then from the command line's "-forceLanguage NAME".

#include "localisation/LANG.h"
#include "platform/core/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace portiqa {

/// Sets Velmora::Localizacion::idiomaActual when its object is created. No state.
class uiIdiomaDeSistema : public rt::Component {
public:
    static constexpr const char* kClassName = "uiIdiomaDeSistema";
    static void describe(rt::ClassBuilder<uiIdiomaDeSistema>&) {}

    /// The command-line option that overrides the system language.
    static constexpr std::string_view kForceLanguageOption = "-forceLanguage";

    /// The language shown for a system language name (English ... Spanish to their
    /// LANG, anything else en_US); logs the warning line that names it.
    static Velmora::LANG ToLANG(std::string_view systemLanguage);

    /// The start-up step on its own: idiomaActual = ToLANG(systemLanguage), then the
    /// first "-forceLanguage" among args[0 .. size-2] decides: the argument after it, read
    /// as a LANG name in any letter case, sets the language and logs the warning
    /// "IDOMA ACTUAL SET = " + name; a word that is no LANG name changes and logs nothing.
    static void applyStartupLanguage(const std::string& systemLanguage,
                                     const std::vector<std::string>& args);

protected:
    /// Runs applyStartupLanguage with the engine's environment.
    void onCreate() override;
};

} // namespace portiqa
