/*
 * Checks font sharing, glyph metrics, UTF-8 decoding and line wrapping against a real installed
 * font. Expected widths and heights are mostly computed from the font's own advances, measure and
 * lineHeight, so few figures are tied to the exact face. The helper font() supplies the 20 pixel
 * font and reports when DejaVu Sans cannot be loaded.
 */
#include "platform/text/Font.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::shared_ptr<rt::Font> font() {
    auto f = rt::Font::get(20);
    EXPECT_NE(f, nullptr) << "DejaVu Sans must be installed (fonts-dejavu-core)";
    return f;
}

TEST(Font, TheSameSizeIsLoadedOnceAndShared) {
    EXPECT_EQ(rt::Font::get(20).get(), rt::Font::get(20).get());
    EXPECT_NE(rt::Font::get(20).get(), rt::Font::get(21).get());
}

TEST(Font, MetricsGrowWithThePixelSize) {
    auto small = rt::Font::get(10);
    auto large = rt::Font::get(40);
    ASSERT_TRUE(small && large);
    EXPECT_GT(small->lineHeight(), 10.0f);
    // Four times the pixel size should give about four times the line height; 3.5 leaves slack for
    // rounding.
    EXPECT_GT(large->lineHeight(), 3.5f * small->lineHeight());
    EXPECT_GT(large->ascent(), 0.0f);
    EXPECT_GT(large->descent(), 0.0f);
    EXPECT_LE(large->ascent() + large->descent(), large->lineHeight() + 1.0f);
}

TEST(Font, AWordMeasuresTheSumOfItsAdvances) {
    auto f = font();
    const float w = f->glyph(U'W').advance;
    const float i = f->glyph(U'i').advance;
    EXPECT_GT(w, i);
    // Holds only while measure adds plain advances: kerning between the two letters would break
    // it.
    EXPECT_FLOAT_EQ(f->measure("Wi"), w + i);
    EXPECT_FLOAT_EQ(f->measure(""), 0.0f);
}

TEST(Font, AccentedLettersAreDecodedFromUtf8) {
    auto f = font();
    EXPECT_EQ(rt::Font::decode("Ñá"), std::u32string(U"Ñá"));
    EXPECT_FLOAT_EQ(f->measure("á"), f->glyph(U'á').advance);
    // The byte FF never occurs in UTF-8 and becomes U+FFFD, after which decoding goes on. The
    // literal is split because b is a hex digit and would otherwise be read as part of the escape.
    EXPECT_EQ(rt::Font::decode("a\xFF"
                               "b"),
              std::u32string(U"a\uFFFDb"));
}

TEST(Font, AGlyphHasACoverageBitmapOfItsSize) {
    auto f = font();
    const auto& g = f->glyph(U'H');
    EXPECT_GT(g.width, 0);
    EXPECT_GT(g.height, 0);
    EXPECT_EQ(g.alpha.size(), static_cast<std::size_t>(g.width * g.height));
    // Comparing addresses shows that a repeated request returns the same stored glyph, not a new
    // one.
    EXPECT_EQ(&g, &f->glyph(U'H'));
    EXPECT_EQ(f->glyph(U' ').alpha.size(), 0u);
}

TEST(Font, WrappingBreaksAtSpacesAndKeepsEachLineWithinTheWidth) {
    auto f = font();
    // Room for two words but not three; the extra 1 keeps rounding from pushing "aaa bbb" over the
    // limit.
    const float width = f->measure("aaa bbb") + 1.0f;
    const auto lines = f->wrap("aaa bbb ccc ddd e", width);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "aaa bbb");
    EXPECT_EQ(lines[1].text, "ccc ddd");
    EXPECT_EQ(lines[2].text, "e");
    for (const auto& line : lines) {
        EXPECT_LE(line.width, width);
        EXPECT_FLOAT_EQ(line.width, f->measure(line.text));
    }
}

TEST(Font, HardBreaksAlwaysStartANewLine) {
    auto f = font();
    const auto lines = f->wrap("uno\n\ndos\n", 0.0f);
    // Two breaks in a row leave an empty line between the words, and the final break opens an
    // empty last line.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "uno");
    EXPECT_EQ(lines[1].text, "");
    EXPECT_EQ(lines[2].text, "dos");
    EXPECT_EQ(lines[3].text, "");
}

TEST(Font, AWordLongerThanTheWidthStandsWholeOnItsOwnLine) {
    auto f = font();
    const float width = f->measure("mmm") + 0.5f;
    const auto lines = f->wrap("a mmmmmmm b", width);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "a");
    EXPECT_EQ(lines[1].text, "mmmmmmm") << "never cut inside the word";
    // This line is wider than the limit passed to wrap, so callers cannot rely on the width as a
    // hard bound.
    EXPECT_FLOAT_EQ(lines[1].width, f->measure("mmmmmmm"));
    EXPECT_EQ(lines[2].text, "b");
}

TEST(Font, PreferredHeightIsTheLineCountTimesTheLineHeight) {
    auto f = font();
    const float width = f->measure("palabra") + 1.0f;
    EXPECT_FLOAT_EQ(f->preferredHeight("palabra", width), f->lineHeight());
    EXPECT_FLOAT_EQ(f->preferredHeight("palabra palabra palabra", width), 3 * f->lineHeight());
    EXPECT_FLOAT_EQ(f->preferredHeight("", width), f->lineHeight());
}

} // namespace
