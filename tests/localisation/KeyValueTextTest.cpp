/*
 * Checks how single lines and whole texts become ordered key and value pairs, and how white space
 * is trimmed at both ends. A line gives a pair only if it holds one equals sign; any other line is
 * dropped without an error. The last test calls the trimming function directly.
 */
#include "localisation/KeyValueText.h"

#include <gtest/gtest.h>

using namespace Velmora;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

} // namespace

TEST(KeyValueText, LinesWithExactlyOneEqualsSignGiveTrimmedPairsAndOthersAreIgnored) {
    const struct {
        const char* line;
        Pairs expected;
    } cases[] = {
        {"saludo   =   Hallo", {{"saludo", "Hallo"}}},
        {"\tkey\t=\tvalue with  inner   spaces \t", {{"key", "value with  inner   spaces"}}},
        {"key=", {{"key", ""}}},
        {"=text", {{"", "text"}}},
        {"=", {{"", ""}}},
        {"a=b=c", {}},
        {"no equals sign", {}},
        {"", {}},
        {"   ", {}},
        {"# comment = not special", {{"# comment", "not special"}}},
        {"path=C:\\new\\n", {{"path", "C:\\new\\n"}}},
        // No-break and ideographic spaces are white space too.
        {"\xC2\xA0k\xE3\x80\x80=\xC2\xA0v\xC2\xA0", {{"k", "v"}}},
        {"clé = déjà vu", {{"clé", "déjà vu"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseKeyValueText(c.line), c.expected) << '"' << c.line << '"';
    }
}

TEST(KeyValueText, LinesEndInLineFeedCarriageReturnOrBoth) {
    // The \n\r before e leaves at most an empty line, which gives no pair, so five pairs come out
    // however the two characters are grouped.
    EXPECT_EQ(parseKeyValueText("a=1\nb=2\rc=3\r\nd=4\n\re=5\r\n"),
              (Pairs{{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}}));
}

TEST(KeyValueText, TrimmingKeepsNonSpaceCharactersAtTheEnds) {
    EXPECT_EQ(trimWhiteSpace("  \xE2\x82\xAC  "), "\xE2\x82\xAC");
    EXPECT_EQ(trimWhiteSpace("\xE2\x80\x8B"
                             "x"),
              "\xE2\x80\x8B"
              "x"); // zero-width space
    // Text made up of white space alone trims to an empty string.
    EXPECT_EQ(trimWhiteSpace(" \n\r\t "), "");
}
