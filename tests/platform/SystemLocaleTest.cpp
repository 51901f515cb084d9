/*
 * Checks how locale settings become a language name. One test passes the three values directly and
 * runs through a table, the other sets the real environment variables and calls the version
 * without arguments. ScopedEnv puts the variables back afterwards, so the process environment is
 * unchanged for later tests.
 */
#include "platform/system/SystemLocale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// An empty string counts as not set, so the next variable is consulted. A value that is set but
// maps to no language does not fall through: POSIX in LC_ALL gives Unknown although LANG is es_ES.
struct LocaleCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
};

TEST(SystemLocale, MapsTheGoverningLocaleToThePlatformsLanguageName) {
    const LocaleCase cases[] = {
        {"", "", "ca_ES.UTF-8", "Catalan"},
        {"", "", "zh_TW", "ChineseTraditional"},
        {"", "", "zh_HK.UTF-8", "ChineseTraditional"},
        {"", "", "zh_CN.GB18030", "ChineseSimplified"},
        {"", "", "zh", "Chinese"},
        {"", "", "zh@Hant", "ChineseTraditional"},
        {"", "", "pt_BR.UTF-8", "Portuguese"},
        {"", "", "de_AT.ISO-8859-1@euro", "German"},
        {"", "", "sr_RS@latin", "SerboCroatian"},
        {"", "", "nb_NO.UTF-8", "Norwegian"},
        {"", "", "es", "Spanish"},
        {"", "", "EN_us", "English"},
        {"", "", "pl-PL", "Polish"},
        // LC_ALL wins over LC_MESSAGES, which wins over LANG.
        {"fr_FR.UTF-8", "it_IT.UTF-8", "ru_RU.UTF-8", "French"},
        {"", "it_IT.UTF-8", "ru_RU.UTF-8", "Italian"},
        // Nothing set, the portable locales and unknown codes.
        {"", "", "", "Unknown"},
        {"", "", "C.UTF-8", "Unknown"},
        {"POSIX", "", "es_ES", "Unknown"},
        {"", "", "xx_YY", "Unknown"},
        {"", "", "gl_ES.UTF-8", "Unknown"},
    };
    for (const LocaleCase& c : cases) {
        EXPECT_EQ(rt::systemLanguageFromEnvironment(c.lcAll, c.lcMessages, c.lang), c.expected)
            << "LC_ALL=" << c.lcAll << " LC_MESSAGES=" << c.lcMessages << " LANG=" << c.lang;
    }
}

/// Sets an environment variable for the test and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string, because the pointer from getenv may become invalid once the
            // variable is changed.
            m_old = old;
        }
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (m_old) {
            ::setenv(m_name, m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(SystemLocale, ReadsTheProcessEnvironment) {
    const ScopedEnv all("LC_ALL", nullptr);
    const ScopedEnv messages("LC_MESSAGES", "");
    const ScopedEnv lang("LANG", "ca_ES.UTF-8");
    EXPECT_EQ(rt::systemLanguageFromEnvironment(), "Catalan");
    // Nested on the same variable: destruction runs in reverse, so this one unsets LC_ALL again
    // and the outer one then restores its first value.
    const ScopedEnv forced("LC_ALL", "ru_RU.UTF-8");
    EXPECT_EQ(rt::systemLanguageFromEnvironment(), "Russian");
}

} // namespace
