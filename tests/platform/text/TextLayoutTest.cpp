// The one routine that breaks interface texts into lines and measures them: sizes in
// interface units at a canvas's scale, best fit between a minimum and a maximum size, lines
// broken at spaces only, and the results kept per text until an input changes.

#include "platform/text/TextLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using rt::text::Block;
using rt::text::Style;

// The limits are in interface units, so the canvas scale applies to them as it does to a fixed
// size.
Style bestFit(float min, float max) {
    Style s;
    s.bestFit = true;
    s.minSize = min;
    s.maxSize = max;
    return s;
}

TEST(TextLayout, SizesAreInterfaceUnitsDrawnAtTheCanvasScale) {
    struct Case {
        float size, scale;
        // Size times scale, rounded to the nearest pixel and never below 1: 24 x 0.481 = 11.5
        // gives 12, and 1 x 0.1 gives 1 instead of 0.
        int pixels;
    } cases[] = {{20, 1, 20}, {20, 0.5f, 10}, {24, 0.481f, 12}, {30, 1.5f, 45}, {1, 0.1f, 1}};
    for (const auto& c : cases) {
        // A width and height of 0 mean no limit, so the text stays on one line and its size comes
        // from the scale alone.
        const Block b = rt::text::layoutText("Monitor", Style::ofSize(c.size), c.scale, 0, 0);
        EXPECT_EQ(b.pixelSize, c.pixels) << c.size << " units at " << c.scale;
        // The block is compared with the font at the rounded pixel size. Its measures are
        // therefore in pixels, not in units multiplied by an unrounded scale.
        auto font = rt::Font::get(c.pixels);
        ASSERT_NE(font, nullptr);
        EXPECT_FLOAT_EQ(b.lineHeight, font->lineHeight());
        EXPECT_FLOAT_EQ(b.width, font->measure("Monitor"));
    }
}

TEST(TextLayout, BestFitTakesTheLargestSizeThatFitsAndNoLarger) {
    struct Case {
        const char* text;
        float boxWidth, boxHeight;
    } cases[] = {
        {"Simuler un appel", 160, 40},   // one line, bound by the width
        {"Realidad aumentada", 120, 60}, // two lines at the best size
        {"Platine numérique KELVARA Plus", 130, 64},
        {"Monitor", 400, 20}, // bound by the height
    };
    const Style style = bestFit(8, 40);
    for (const auto& c : cases) {
        const Block b = rt::text::layoutText(c.text, style, 1.0f, c.boxWidth, c.boxHeight);
        EXPECT_TRUE(b.fits) << c.text;
        EXPECT_LE(b.width, c.boxWidth) << c.text;
        EXPECT_LE(b.height, c.boxHeight) << c.text;
        // Above the minimum, so the search really found a size and did not merely fall back to its
        // lower limit.
        EXPECT_GT(b.pixelSize, 8) << c.text;
        // One pixel more has to overflow the same box, which proves the size found is the largest.
        // At scale 1 the pixel size can be passed straight back as units.
        const Block larger = rt::text::layoutText(c.text, Style::ofSize(float(b.pixelSize + 1)),
                                                  1.0f, c.boxWidth, c.boxHeight);
        EXPECT_FALSE(larger.fits) << c.text << ": " << b.pixelSize + 1 << " px fits too";
    }
    EXPECT_EQ(rt::text::layoutText("Monitor", style, 1.0f, 0, 0).pixelSize, 40)
        << "an unbounded box takes the largest size";
    // The maximum of 40 units becomes 40 x 0.5 = 20 pixels.
    EXPECT_EQ(rt::text::layoutText("Monitor", bestFit(8, 40), 0.5f, 0, 0).pixelSize, 20)
        << "the sizes are units too";
}

TEST(TextLayout, WhenNothingFitsBestFitStopsAtTheMinimumWithTheWordWhole) {
    const Block b = rt::text::layoutText("Ouvrez KELVARADIGITAL", bestFit(12, 30), 1.0f, 60, 200);
    EXPECT_EQ(b.pixelSize, 12);
    EXPECT_FALSE(b.fits);
    // The space still breaks the text, so the long word has a line of its own and alone sets the
    // width of the block.
    ASSERT_EQ(b.lines.size(), 2u);
    EXPECT_EQ(b.lines[1].text, "KELVARADIGITAL") << "never cut inside a word";
    EXPECT_GT(b.width, 60.0f) << "the word makes the block wider than its box";
}

TEST(TextLayout, LinesBreakAtSpacesAndHardBreaksOnly) {
    auto font = rt::Font::get(20);
    ASSERT_NE(font, nullptr);
    // Just enough for the first two words, with one pixel to spare against rounding, so the third
    // has to move to the next line.
    const float width = font->measure("uno dos") + 1.0f;
    const Block b = rt::text::layoutText("uno dos tres\ncuatro", Style::ofSize(20), 1.0f, width, 0);
    ASSERT_EQ(b.lines.size(), 3u);
    EXPECT_EQ(b.lines[0].text, "uno dos");
    EXPECT_EQ(b.lines[1].text, "tres");
    // The hard break starts a new line although the line before it still has room.
    EXPECT_EQ(b.lines[2].text, "cuatro");
    EXPECT_FLOAT_EQ(b.height, 3 * font->lineHeight());
}

TEST(TextLayout, AKeptLayoutFollowsEveryChangeOfItsInputs) {
    // Only its address matters, as the key under which the layout is kept.
    int owner = 0;
    const Style style = Style::ofSize(20);
    const float w = rt::text::cachedLayout(&owner, "uno", style, 1.0f, 0, 0).width;
    EXPECT_GT(rt::text::cachedLayout(&owner, "uno dos", style, 1.0f, 0, 0).width, w)
        << "a new text";
    EXPECT_LT(rt::text::cachedLayout(&owner, "uno", style, 0.5f, 0, 0).width, w) << "a new scale";
    // Too narrow for both words together, so the same text and scale now take two lines. A result
    // kept without regard to the width would still have one.
    EXPECT_EQ(rt::text::cachedLayout(&owner, "uno dos", style, 1.0f, 10, 0).lines.size(), 2u)
        << "a new width";
    EXPECT_FLOAT_EQ(rt::text::cachedLayout(&owner, "uno", style, 1.0f, 0, 0).width, w)
        << "and back";
    rt::text::forget(&owner);
    EXPECT_FLOAT_EQ(rt::text::cachedLayout(&owner, "uno", style, 1.0f, 0, 0).width, w);
    // The key is the address of a local variable, so the entry is dropped before that address can
    // come to belong to something else.
    rt::text::forget(&owner);
}

} // namespace
