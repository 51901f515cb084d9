/*
 * Checks the chain of smaller levels that a texture derives from its full-size pixels. A helper
 * builds square-free test pictures from a function of x and y, and each test reads the levels back
 * through mipmaps(), where index 0 is the first halved level and not the picture itself. Sizes are
 * checked first, then the averaged values, then the odd side that does not divide into pairs.
 */
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A picture whose pixels are all of one value per channel, given by f(x, y).
template <class F> std::shared_ptr<rt::Texture> picture(std::uint32_t w, std::uint32_t h, F f) {
    // The width is widened to size_t before the multiplication, so the byte count is not worked
    // out in 32 bits.
    std::vector<std::uint8_t> rgba(std::size_t{w} * h * 4);
    for (std::uint32_t y = 0; y < h; ++y) {
        for (std::uint32_t x = 0; x < w; ++x) {
            const std::uint8_t v = f(x, y);
            std::uint8_t* p = &rgba[(std::size_t{y} * w + x) * 4];
            p[0] = v;
            // Runs opposite to the other colour channels, so one block gives two different
            // averages to check, such as 5.5 here in red and 249.5 in green.
            p[1] = 255 - v;
            p[2] = v;
            p[3] = 255;
        }
    }
    return std::make_shared<rt::Texture>("p", "", w, h, std::move(rgba));
}

struct Size {
    std::uint32_t w;
    std::uint32_t h;
    bool operator==(const Size&) const = default;
};

TEST(TextureMipmaps, HalveEachSideRoundingDownToOneByOne) {
    struct Case {
        Size size;
        std::vector<Size> levels;
    };
    // Sides divide by two as integers but stop at 1: 75 becomes 37, and 5 x 1 becomes 2 x 1. A 1 x
    // 1 picture has no further levels.
    const std::vector<Case> cases = {
        {{1, 1}, {}},
        {{4, 4}, {{2, 2}, {1, 1}}},
        {{800, 600},
         {{400, 300}, {200, 150}, {100, 75}, {50, 37}, {25, 18}, {12, 9}, {6, 4}, {3, 2}, {1, 1}}},
        {{5, 1}, {{2, 1}, {1, 1}}},
        {{1, 3}, {{1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.w) + "x" + std::to_string(c.size.h));
        auto t = picture(c.size.w, c.size.h, [](auto, auto) { return std::uint8_t{7}; });
        std::vector<Size> got;
        for (const auto& l : t->mipmaps()) {
            got.push_back({l.width, l.height});
            ASSERT_EQ(l.rgba.size(), std::size_t{l.width} * l.height * 4);
        }
        EXPECT_EQ(got, c.levels);
    }
}

TEST(TextureMipmaps, EachPixelIsTheRoundedAverageOfTheBlockItCovers) {
    // 4 x 2: columns 0, 10, 20, 255 on the first row and 1, 11, 21, 254 on the second.
    auto t = picture(4, 2, [](std::uint32_t x, std::uint32_t y) {
        const std::uint8_t row0[] = {0, 10, 20, 255};
        const std::uint8_t row1[] = {1, 11, 21, 254};
        return y == 0 ? row0[x] : row1[x];
    });
    const auto& l1 = t->mipmaps().at(0);
    ASSERT_EQ(l1.width, 2u);
    ASSERT_EQ(l1.height, 1u);
    EXPECT_EQ(l1.rgba[0], 6);   // (0 + 10 + 1 + 11) / 4 = 5.5, rounded
    EXPECT_EQ(l1.rgba[1], 250); // (255 + 245 + 254 + 244) / 4 = 249.5, rounded up
    EXPECT_EQ(l1.rgba[4], 138); // (20 + 255 + 21 + 254) / 4 = 137.5, rounded
    EXPECT_EQ(l1.rgba[7], 255); // alpha averages too
    const auto& l2 = t->mipmaps().at(1);
    EXPECT_EQ(l2.rgba[0], 72); // (6 + 138) / 2
}

TEST(TextureMipmaps, AnOddSidesLastBlockTakesThreePixelsSoNoneIsLost) {
    // 3 x 1 of 0, 0, 255: one pixel of the next level, the average of all three.
    auto t = picture(3, 1, [](std::uint32_t x, std::uint32_t) {
        return x == 2 ? std::uint8_t{255} : std::uint8_t{0};
    });
    // 3 / 2 leaves a single pixel. Its value is (0 + 0 + 255) / 3 = 85; a block of only two pixels
    // would give 0 and lose the bright column.
    ASSERT_EQ(t->mipmaps().size(), 1u);
    EXPECT_EQ(t->mipmaps()[0].rgba[0], 85);
}

} // namespace
