/*
 * Checks the language enumeration against a hand-written table of numbers and names, then the two
 * ways back from a name to a member. One parser wants the exact name, the other also takes
 * different letter case; both answer nullopt to the rest.
 */
#include "localisation/LANG.h"

#include <gtest/gtest.h>

using namespace Velmora;

namespace {

struct NamedLanguage {
    LANG lang;
    std::int32_t value;
    const char* name;
};

// Kept in the order of allLANG, because the test below compares the two by index.
constexpr NamedLanguage kLanguages[] = {
    {LANG::de_DE, 0, "de_DE"}, {LANG::en_US, 1, "en_US"}, {LANG::es_ES, 2, "es_ES"},
    {LANG::fr_FR, 3, "fr_FR"}, {LANG::it_IT, 4, "it_IT"}, {LANG::pt_PT, 5, "pt_PT"},
    {LANG::pl_PL, 6, "pl_PL"}, {LANG::ru_RU, 7, "ru_RU"},
};

} // namespace

TEST(LANG, EveryMemberHasItsFixedValueAndNameAndParsesBackFromIt) {
    static_assert(sizeof(LANG) == 4);
    // This has to stop the test on failure: the loop indexes kLanguages by positions in allLANG
    // and would read past the end of a shorter table.
    ASSERT_EQ(std::size(kLanguages), allLANG.size());
    for (std::size_t i = 0; i < allLANG.size(); ++i) {
        const NamedLanguage& expected = kLanguages[i];
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(allLANG[i], expected.lang);
        EXPECT_EQ(static_cast<std::int32_t>(expected.lang), expected.value);
        EXPECT_EQ(langName(expected.lang), expected.name);
        EXPECT_EQ(parseLang(expected.name), expected.lang);
        EXPECT_EQ(parseLangIgnoringCase(expected.name), expected.lang);
    }
}

TEST(LANG, ExactParsingRefusesOtherCaseNumbersAndPaddedNames) {
    for (const char* text : {"FR_FR", "fr_fr", "fr-FR", "3", " fr_FR", "fr_FR ", "", "fr"}) {
        EXPECT_EQ(parseLang(text), std::nullopt) << '"' << text << '"';
    }
}

TEST(LANG, ParsingIgnoringCaseAcceptsAnyLetterCaseButNothingElse) {
    EXPECT_EQ(parseLangIgnoringCase("FR_fr"), LANG::fr_FR);
    EXPECT_EQ(parseLangIgnoringCase("PL_PL"), LANG::pl_PL);
    for (const char* text : {"fr-FR", "3", " fr_FR", "", "fr_FRx"}) {
        EXPECT_EQ(parseLangIgnoringCase(text), std::nullopt) << '"' << text << '"';
    }
}

TEST(LANG, AValueOutsideTheEnumerationIsNamedByItsNumber) {
    EXPECT_EQ(langName(static_cast<LANG>(42)), "42");
    EXPECT_EQ(langName(static_cast<LANG>(-1)), "-1");
}
