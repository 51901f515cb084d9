/*
 * Checks the table of texts in memory: storing, looking up by key and language, the log lines this
 * leaves, and the locale that belongs to each language. Forms without a language argument use the
 * static current language. A plain lookup that misses only warns, while a lookup with a default
 * stores that default, so reading can change the table. Absent texts are kept as entries of their
 * own, distinct from both empty texts and missing keys.
 */
#include "localisation/Localizacion.h"

#include "TestFiles.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

using namespace Velmora;
using loctest::entriesOf;
using loctest::Entry;

namespace {

class LocalizacionStore : public ::testing::Test {
protected:
    // The current language is a single static value shared by all tables. Without the guard, a
    // test that assigns it would change the starting point of the tests after it.
    loctest::CurrentLanguageGuard languageGuard;
    rt::ScopedLogCapture capture;
    Localizacion table;
};

} // namespace

TEST(LocalizacionCurrentLanguage, StartsAsSpanish) {
    // Runs in a fresh test process before any test changes it (each guard restores it).
    EXPECT_EQ(Localizacion::idiomaActual, LANG::es_ES);
}

TEST_F(LocalizacionStore, ANewTableMissesEveryLookup) {
    EXPECT_EQ(table.GetValue("titulo"), std::nullopt);
    // An empty string is an ordinary key, so looking it up in an empty table is a normal miss and
    // not an error.
    EXPECT_EQ(table.GetValue("", LANG::de_DE), std::nullopt);
    EXPECT_TRUE(table.traducciones.empty());
}

TEST_F(LocalizacionStore, SetValueLogsTheKeyTextAndLanguageAndStoresTheText) {
    table.SetValue("titulo", "Monitor", LANG::it_IT);
    EXPECT_EQ(capture.messages(), std::vector<std::string>{"Setting [titulo, Monitor][it_IT]"});
    EXPECT_EQ(capture.count(rt::LogLevel::Info, "Setting ["), 1u);
    EXPECT_EQ(table.GetValue("titulo", LANG::it_IT), "Monitor");
}

TEST_F(LocalizacionStore, FormsWithoutLanguageUseTheCurrentLanguage) {
    Localizacion::idiomaActual = LANG::ru_RU;
    table.SetValue("k", "v");
    EXPECT_EQ(entriesOf(table), (std::vector<Entry>{{"k", LANG::ru_RU, "v"}}));
    // Both lookups find the Russian text, so the default "other" is neither returned nor stored.
    EXPECT_EQ(table.GetValue("k"), "v");
    EXPECT_EQ(table.GetValue("k", "other"), "v");
    Localizacion::idiomaActual = LANG::pt_PT;
    // The key exists but has no Portuguese text, so the default is stored under pt_PT. The next
    // line finds it there without giving a default.
    EXPECT_EQ(table.GetValue("k", "padrão"), "padrão");
    EXPECT_EQ(table.GetValue("k", LANG::pt_PT), "padrão");
}

TEST_F(LocalizacionStore, AKeyStoredOnlyInSpanishIsMissingInGermanWithAWarningAndNoChange) {
    table.SetValue("titulo", "Hola", LANG::es_ES);
    Localizacion::idiomaActual = LANG::de_DE;
    // SetValue logs a line of its own, which has to go before the single warning can be counted.
    capture.clear();
    EXPECT_EQ(table.GetValue("titulo"), std::nullopt);
    ASSERT_EQ(capture.records().size(), 1u);
    EXPECT_EQ(capture.records()[0].level, rt::LogLevel::Warning);
    EXPECT_EQ(capture.records()[0].message, "Clave NO encontrada -> titulo");
    // Unlike the form with a default, a plain lookup adds no entry for the missing language.
    EXPECT_EQ(entriesOf(table), (std::vector<Entry>{{"titulo", LANG::es_ES, "Hola"}}));
}

TEST_F(LocalizacionStore, ALookupWithDefaultStoresTheDefaultOnceAndThenFindsItSilently) {
    EXPECT_EQ(table.GetValue("nuevo", "X", LANG::fr_FR), "X");
    // The default is stored through SetValue, so two lines appear: first the one about the
    // default, then the usual one for setting a text.
    EXPECT_EQ(capture.messages(), (std::vector<std::string>{
                                      "Returning/setting defaultValue [nuevo, X]",
                                      "Setting [nuevo, X][fr_FR]",
                                  }));
    EXPECT_EQ(capture.count(rt::LogLevel::Info), 2u);
    capture.clear();
    // The first default "X" is now a stored text, so "Y" is ignored and nothing is logged.
    EXPECT_EQ(table.GetValue("nuevo", "Y", LANG::fr_FR), "X");
    EXPECT_TRUE(capture.records().empty());
}

TEST_F(LocalizacionStore, ALookupWithDefaultAddsTheMissingLanguageAndLeavesTheOthersAlone) {
    table.SetValue("k", "hola", LANG::es_ES);
    EXPECT_EQ(table.GetValue("k", "X", LANG::fr_FR), "X");
    // The new French text joins the existing key and comes after the Spanish one.
    EXPECT_EQ(entriesOf(table),
              (std::vector<Entry>{{"k", LANG::es_ES, "hola"}, {"k", LANG::fr_FR, "X"}}));
}

TEST_F(LocalizacionStore, SettingAnExistingTextReplacesItAndTheKeyKeepsItsPlace) {
    table.SetValue("a", "1", LANG::es_ES);
    table.SetValue("b", "2", LANG::es_ES);
    table.SetValue("a", "uno", LANG::es_ES);
    // Replacing the text of "a" does not move it behind "b": a key's place is fixed when it is
    // first stored.
    EXPECT_EQ(entriesOf(table),
              (std::vector<Entry>{{"a", LANG::es_ES, "uno"}, {"b", LANG::es_ES, "2"}}));
}

TEST_F(LocalizacionStore, KeysThatDifferOnlyInLetterCaseAreSeparateEntries) {
    table.SetValue("Titulo", "A", LANG::es_ES);
    table.SetValue("titulo", "B", LANG::es_ES);
    EXPECT_EQ(table.traducciones.size(), 2u);
    EXPECT_EQ(table.GetValue("Titulo", LANG::es_ES), "A");
    // Matching is by exact spelling, so a third spelling misses although two similar keys are
    // stored.
    EXPECT_EQ(table.GetValue("TITULO", LANG::es_ES), std::nullopt);
}

TEST_F(LocalizacionStore, AStoredEmptyTextIsReturnedUnchangedWithoutALogLine) {
    table.SetValue("", "", LANG::es_ES);
    capture.clear();
    EXPECT_EQ(table.GetValue("", LANG::es_ES), "");
    // An empty text counts as found, so the default is not used. Treating it as missing would
    // overwrite texts that are empty on purpose.
    EXPECT_EQ(table.GetValue("", "default", LANG::es_ES), "");
    EXPECT_TRUE(capture.records().empty());
}

TEST_F(LocalizacionStore, AnAbsentDefaultIsStoredAsAnAbsentTextAndFoundWithoutLogging) {
    // The result nullopt has two meanings: a miss, or a stored absent text. Only the second leaves
    // an entry, and later lookups then stay silent.
    EXPECT_EQ(table.GetValue("k", std::nullopt, LANG::en_US), std::nullopt);
    EXPECT_EQ(capture.messages(), (std::vector<std::string>{
                                      "Returning/setting defaultValue [k, ]",
                                      "Setting [k, ][en_US]",
                                  }));
    capture.clear();
    // Found: the absent text is the stored one, so neither the default nor a warning.
    EXPECT_EQ(table.GetValue("k", "later", LANG::en_US), std::nullopt);
    EXPECT_EQ(table.GetValue("k", LANG::en_US), std::nullopt);
    EXPECT_TRUE(capture.records().empty());
    EXPECT_EQ(entriesOf(table), (std::vector<Entry>{{"k", LANG::en_US, std::nullopt}}));
}

TEST(LocalizacionLocale, EachLanguageGivesTheLocaleOfItsTag) {
    const struct {
        LANG lang;
        const char* tag;
        const char* language;
        const char* country;
    } cases[] = {
        {LANG::de_DE, "de-DE", "de", "DE"}, {LANG::en_US, "en-US", "en", "US"},
        {LANG::es_ES, "es-ES", "es", "ES"}, {LANG::fr_FR, "fr-FR", "fr", "FR"},
        {LANG::it_IT, "it-IT", "it", "IT"}, {LANG::pt_PT, "pt-PT", "pt", "PT"},
        {LANG::pl_PL, "pl-PL", "pl", "PL"}, {LANG::ru_RU, "ru-RU", "ru", "RU"},
    };
    for (const auto& c : cases) {
        const icu::Locale locale = Localizacion::GetCultureInfo(c.lang);
        // ICU functions return without doing their work if the status they are given already holds
        // an error, so it starts at zero for each language.
        UErrorCode status = U_ZERO_ERROR;
        // The language tag joins its parts with a hyphen, while the locale's own name, compared in
        // the next test, uses an underscore.
        EXPECT_EQ(locale.toLanguageTag<std::string>(status), c.tag);
        EXPECT_STREQ(locale.getLanguage(), c.language);
        EXPECT_STREQ(locale.getCountry(), c.country);
    }
}

TEST(LocalizacionLocale, TheCurrentLocaleFollowsTheCurrentLanguage) {
    loctest::CurrentLanguageGuard guard;
    Localizacion::idiomaActual = LANG::pl_PL;
    EXPECT_STREQ(Localizacion::GetCurrentCultureInfo().getName(), "pl_PL");
}
