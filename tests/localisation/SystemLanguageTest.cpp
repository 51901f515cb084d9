/*
 * Checks how the platform's names for system languages turn into LANG values, and which names
 * count as such at all. The two questions are separate: "Unknown" is on the list of names and
 * still maps to en_US, the value given for a name without a language of its own. Both compare
 * letter case exactly, which the loader of text folders depends on when it matches file names.
 */
#include "localisation/SystemLanguage.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

using namespace Velmora;

TEST(SystemLanguage, EachSystemLanguageMapsToItsLanguageAndTheRestToEnglish) {
    const struct {
        const char* name;
        LANG expected;
    } cases[] = {
        {"English", LANG::en_US}, {"French", LANG::fr_FR},  {"German", LANG::de_DE},
        {"Italian", LANG::it_IT}, {"Polish", LANG::pl_PL},  {"Portuguese", LANG::pt_PT},
        {"Russian", LANG::ru_RU}, {"Spanish", LANG::es_ES}, {"Catalan", LANG::en_US},
        {"Danish", LANG::en_US},  {"Unknown", LANG::en_US}, {"ChineseSimplified", LANG::en_US},
        {"spanish", LANG::en_US}, {"Klingon", LANG::en_US}, {"", LANG::en_US},
    };
    rt::ScopedLogCapture capture;
    for (const auto& c : cases) {
        EXPECT_EQ(systemLanguageToLANG(c.name), c.expected) << c.name;
    }
}

TEST(SystemLanguage, MappingLogsOneWarningEndingWithTheSystemLanguageName) {
    rt::ScopedLogCapture capture;
    systemLanguageToLANG("Catalan");
    // Stops the test here on any other count, because records()[0] is read next and would be out
    // of range when empty.
    ASSERT_EQ(capture.records().size(), 1u);
    EXPECT_EQ(capture.records()[0].level, rt::LogLevel::Warning);
    EXPECT_EQ(capture.records()[0].message, "System language: Catalan");
}

TEST(SystemLanguage, NamesAreTheFixedListWithLetterCaseSignificant) {
    EXPECT_EQ(systemLanguageNames().size(), 43u);
    EXPECT_EQ(systemLanguageNames().front(), "Afrikaans");
    EXPECT_EQ(systemLanguageNames().back(), "Unknown");
    for (const char* name : {"SerboCroatian", "ChineseTraditional", "Vietnamese", "Spanish"}) {
        EXPECT_TRUE(isSystemLanguageName(name)) << name;
    }
    // "Spanish " with its trailing space shows that names are not trimmed before the comparison.
    for (const char* name : {"spanish", "SPANISH", "Spanish ", "notes", "", "Castilian"}) {
        EXPECT_FALSE(isSystemLanguageName(name)) << name;
    }
}
