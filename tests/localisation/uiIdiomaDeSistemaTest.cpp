/*
 * Checks how the current language is chosen at startup. applyStartupLanguage first maps the system
 * language, then lets the first -forceLanguage option override it if the word after it names a
 * LANG. The result goes to the static Localizacion::idiomaActual, which outlives each test and is
 * therefore guarded. The component does the same with the engine's environment once its object
 * becomes active.
 */
#include "TestFiles.h"

#include "localisation/Localizacion.h"
#include "localisation/uiIdiomaDeSistema.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <string>
#include <vector>

namespace {

using portiqa::uiIdiomaDeSistema;
using Velmora::LANG;
using Velmora::Localizacion;

// One start of the program: its inputs, the language expected and the log line that tells whether
// an option was accepted.
struct StartupCase {
    const char* what;
    std::string systemLanguage;
    // The whole argument list, with the program's name first as in argv; the scan does not skip
    // that element.
    std::vector<std::string> args;
    LANG expected;
    const char* forcedLine; ///< the "IDOMA ACTUAL SET = " line, or nullptr for none
};

TEST(StartupLanguage, FollowsTheSystemLanguageThenTheFirstForceLanguageOption) {
    // With "xx" then "it_IT" the scan stops at the first option, finds no language in "xx" and
    // keeps English; the second option is not tried. The option itself must match in letter case,
    // while its value need not: "FR_fr" gives fr_FR.
    const StartupCase cases[] = {
        {"Catalan is not supported", "Catalan", {"catalogue"}, LANG::en_US, nullptr},
        {"Portuguese", "Portuguese", {"catalogue"}, LANG::pt_PT, nullptr},
        {"Polish", "Polish", {"catalogue"}, LANG::pl_PL, nullptr},
        {"an unknown name", "Klingon", {"catalogue"}, LANG::en_US, nullptr},
        {"any letter case",
         "English",
         {"catalogue", "-forceLanguage", "FR_fr"},
         LANG::fr_FR,
         "IDOMA ACTUAL SET = fr_FR"},
        {"not a language",
         "Spanish",
         {"catalogue", "-forceLanguage", "french"},
         LANG::es_ES,
         nullptr},
        {"the option last",
         "German",
         {"catalogue", "--data-dir", "x", "-forceLanguage"},
         LANG::de_DE,
         nullptr},
        {"two options",
         "English",
         {"catalogue", "-forceLanguage", "ru_RU", "-forceLanguage", "it_IT"},
         LANG::ru_RU,
         "IDOMA ACTUAL SET = ru_RU"},
        {"the first option decides even when it names nothing",
         "English",
         {"catalogue", "-forceLanguage", "xx", "-forceLanguage", "it_IT"},
         LANG::en_US,
         nullptr},
        {"the option is compared exactly",
         "English",
         {"catalogue", "-forcelanguage", "it_IT"},
         LANG::en_US,
         nullptr},
        {"the program's own name is scanned too",
         "English",
         {"-forceLanguage", "pl_PL"},
         LANG::pl_PL,
         "IDOMA ACTUAL SET = pl_PL"},
    };
    loctest::CurrentLanguageGuard guard;
    for (const StartupCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so the counts below start from zero.
        rt::ScopedLogCapture log;
        // A case that expects another language passes only if the call really writes the variable.
        Localizacion::idiomaActual = LANG::es_ES;
        uiIdiomaDeSistema::applyStartupLanguage(c.systemLanguage, c.args);
        EXPECT_EQ(Localizacion::idiomaActual, c.expected);
        // Searches for the start of the line alone, so an override with any language would be
        // noticed where none is expected.
        EXPECT_EQ(log.count(rt::LogLevel::Warning, "IDOMA ACTUAL SET = "), c.forcedLine ? 1u : 0u);
        if (c.forcedLine) {
            EXPECT_EQ(log.count(rt::LogLevel::Warning, c.forcedLine), 1u);
        }
        // The system language is mapped, and logged, even when an option then overrides it.
        EXPECT_EQ(log.count(rt::LogLevel::Warning, "System language: " + c.systemLanguage), 1u);
    }
}

TEST(StartupLanguage, IsSetWhenTheComponentsObjectIsCreated) {
    loctest::CurrentLanguageGuard guard;
    rt::ScopedLogCapture log;
    Localizacion::idiomaActual = LANG::es_ES;
    rt::Engine engine;
    // The environment has to be filled in before the object is activated, since the component
    // reads it at that moment.
    engine.environment().systemLanguage = "Italian";
    engine.environment().args = {"catalogue", "-forceLanguage", "de_de"};
    rt::SceneObject* startup = engine.createObject("Startup");
    // Keeps the component from starting as soon as it is added, so the moment of activation can be
    // observed.
    startup->setActive(false);
    startup->addComponent<uiIdiomaDeSistema>();
    EXPECT_EQ(Localizacion::idiomaActual, LANG::es_ES) << "not before the object is active";

    startup->setActive(true);
    EXPECT_EQ(Localizacion::idiomaActual, LANG::de_DE);
    EXPECT_EQ(log.count(rt::LogLevel::Warning, "System language: Italian"), 1u);
    EXPECT_EQ(log.count(rt::LogLevel::Warning, "IDOMA ACTUAL SET = de_DE"), 1u);
}

} // namespace
