/*
 * Checks the decoding of text bytes to UTF-8, from memory and from files. A byte-order mark at the
 * start picks the encoding and is removed, and bytes without one are read as UTF-8. Bad input
 * gives a TextDecodeError with a byte offset; when it comes from a file, the reader turns that
 * into a FormatError that also names the path.
 */
#include "localisation/TextEncoding.h"

#include "TestFiles.h"
#include "localisation/TranslationErrors.h"

#include <gtest/gtest.h>

using namespace Velmora;
using loctest::encode;

namespace {

// Mixes characters of one, two, three and four UTF-8 bytes. The bell lies above U+FFFF, so its
// UTF-16 form needs a surrogate pair, and the CR LF shows that line ends pass through unchanged.
const std::string kText = "Año \xE2\x82\xAC \xF0\x9F\x94\x94 key=value\r\n"; // ñ, euro, bell

} // namespace

TEST(TextEncoding, AByteOrderMarkSelectsItsEncodingAndIsDropped) {
    // The UTF-32 marks contain zero bytes, hence the explicit lengths. The UTF-32LE mark also
    // begins with the two bytes of the UTF-16LE mark, so the longer one has to be recognised
    // first.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"no mark", kText},
        {"UTF-8 mark", "\xEF\xBB\xBF" + kText},
        {"UTF-16LE", std::string("\xFF\xFE", 2) + encode(kText, "UTF-16LE")},
        {"UTF-16BE", std::string("\xFE\xFF", 2) + encode(kText, "UTF-16BE")},
        {"UTF-32LE", std::string("\xFF\xFE\0\0", 4) + encode(kText, "UTF-32LE")},
        {"UTF-32BE", std::string("\0\0\xFE\xFF", 4) + encode(kText, "UTF-32BE")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeToUtf8(c.bytes), kText) << c.name;
    }
}

TEST(TextEncoding, OnlyTheFirstMarkIsDroppedAndEmptyInputStaysEmpty) {
    EXPECT_EQ(decodeToUtf8("\xEF\xBB\xBF\xEF\xBB\xBFx"), "\xEF\xBB\xBFx");
    EXPECT_EQ(decodeToUtf8(""), "");
    EXPECT_EQ(decodeToUtf8("\xEF\xBB\xBF"), "");
}

TEST(TextEncoding, SignaturesOfOtherEncodingsAreReadAsUtf8Text) {
    // "+/v8" is the UTF-7 signature; a text file may simply start with those characters.
    EXPECT_EQ(decodeToUtf8("+/v8-key=value"), "+/v8-key=value");
}

// Offsets count from the start of the input, mark included, and point at the first byte of the bad
// sequence. In both UTF-16 cases the mark and the "a" take two bytes each, so the fault begins at
// 4.
TEST(TextEncoding, InvalidSequencesAreRefusedWithTheirByteOffset) {
    const struct {
        const char* name;
        std::string bytes;
        std::size_t offset;
    } cases[] = {
        {"bad UTF-8 byte",
         "abc\xFF"
         "def",
         3},
        {"truncated UTF-8", "ab\xE2\x82", 2},
        {"UTF-8 encoded surrogate", "a\xED\xA0\x80", 1},
        {"odd UTF-16 length",
         std::string("\xFF\xFE"
                     "a\0b",
                     5),
         4},
        {"lone UTF-16 surrogate",
         std::string("\xFF\xFE"
                     "a\0\x00\xD8"
                     "b\0",
                     8),
         4},
    };
    for (const auto& c : cases) {
        try {
            decodeToUtf8(c.bytes);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const TextDecodeError& error) {
            EXPECT_EQ(error.byteOffset(), c.offset) << c.name << ": " << error.what();
        }
    }
}

TEST(TextEncoding, ReadingAFileThatCannotBeOpenedNamesThePath) {
    loctest::TempFolder folder;
    const auto missing = folder / "missing.txt";
    try {
        readTextFile(missing);
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.path(), missing);
        EXPECT_NE(std::string(error.what()).find(missing.string()), std::string::npos);
    }
}

TEST(TextEncoding, ADecodingFailureOfAFileIsAFormatErrorNamingThePathAndByte) {
    loctest::TempFolder folder;
    const auto file = folder / "bad.txt";
    // The last byte opens a two-byte sequence that never ends. It follows "o", "k" and the line
    // end, so its zero-based offset is 3.
    loctest::writeFile(file, "ok\n\xC3");
    try {
        readTextFile(file);
        FAIL() << "no error";
    } catch (const FormatError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find("byte 3"), std::string::npos) << message;
    }
}
