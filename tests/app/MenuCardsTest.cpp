// The product cards of the menu's third level show the pictures of their products: each
// card names its own product's picture, which the content holds, and the picture is drawn
// on the card, over the card's colour where it is transparent, at landscape and portrait
// window sizes.

#include "app/EngineHost.h"
#include "app/HostWithApp.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Texture.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The products of the menu, as the identifier table names them (BalizaRA_<ID>).
const char* const kProducts[] = {"QEX", "IVRA",  "BRIM",    "BRIMPHONE",      "PAVEN7",
                                 "OZU", "KESTA", "KELVARA", "KELVARADIGITAL", "KELVARAPLUS",
                                 "IXO"};
// The cards are direct children of this object, each named Tarjeta followed by the product's
// identifier in capitals.
constexpr const char* kCards = "Canvas/Menu/Fila/Nivel3";

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Returns a host that has already been started on the main scene. A failed start is recorded but
// does not stop the caller, which still gets the host. Pictures must be true for a test that takes
// screenshots.
std::unique_ptr<app::EngineHost> mainScene(const std::string& name, int w, int h,
                                           bool pictures = false) {
    app::HostOptions o;
    o.content = VELMORA_CONTENT_DIR;
    o.scene = "main";
    o.dataDir = std::filesystem::temp_directory_path() / name / "data";
    // Each host begins with an empty data directory, so nothing saved by an earlier run can change
    // the menu. Only the data folder goes; a screenshot written beside it stays.
    std::filesystem::remove_all(o.dataDir);
    o.systemLanguage = "Spanish";
    o.width = w;
    o.height = h;
    auto host = std::make_unique<app::HostWithApp<>>(o, pictures ? app::withPictures()
                                                                 : app::ServicesOptions{});
    EXPECT_TRUE(host->start().isOk());
    return host;
}

// The picture on the card: the image below the card that shows a sprite.
const rt::Image* pictureOf(const rt::SceneObject& card) {
    // Only direct children are searched and the first with a sprite wins. The card's own Image is
    // not considered, and a card without a picture gives null.
    for (const auto& child : card.children()) {
        if (const auto* image = child->getComponent<rt::Image>(); image && image->sprite()) {
            return image;
        }
    }
    return nullptr;
}

TEST(MenuCards, EveryProductHasACardThatShowsItsOwnPictureFromTheContent) {
    auto host = mainScene("velmora-menu-cards-content", 1280, 720);
    for (const char* id : kProducts) {
        const std::string path = std::string(kCards) + "/Tarjeta" + id;
        // The cards are found by path without clicking through to the third level first.
        const rt::SceneObject* card = host->engine().findByPath(path);
        ASSERT_NE(card, nullptr) << path;
        const rt::Image* picture = pictureOf(*card);
        ASSERT_NE(picture, nullptr) << path << " shows no picture";
        // KELVARAPLUS, for example, must show textures/cards/kelvaraplus.png. The lower case
        // matters where file names are case sensitive.
        const std::string expected = "textures/cards/" + lower(id) + ".png";
        EXPECT_EQ(picture->sprite()->path(), expected) << path;
        EXPECT_TRUE(
            std::filesystem::is_regular_file(std::filesystem::path(VELMORA_CONTENT_DIR) / expected))
            << expected;
        EXPECT_TRUE(picture->preserveAspect()) << path << ": the picture would be stretched";
        EXPECT_GT(picture->sprite()->width(), 1u);
    }
}

struct Rgb {
    int r, g, b;
};
// Adds up the differences of the three channels, from 0 for equal colours to 765 for black against
// white. For example (10, 20, 30) and (12, 18, 33) are 2 + 2 + 3 = 7 apart.
int distance(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST(MenuCards, EachCardShowsItsPictureOverTheCardsColourAtLandscapeAndPortraitSizes) {
    struct Size {
        int w, h;
    };
    for (const Size size : {Size{1280, 720}, Size{800, 600}, Size{720, 1280}}) {
        const std::string where = std::to_string(size.w) + "x" + std::to_string(size.h);
        // The size is part of the name, so each size has its own data directory and screenshot.
        auto host = mainScene("velmora-menu-cards-" + where, size.w, size.h, true);
        auto* backend = host->app().services().desktop();
        if (!backend) {
            // Skipping leaves the whole test, not just this size.
            GTEST_SKIP() << "no offscreen GL ES 3 context";
        }
        // An assertion inside a lambda returns only from the lambda, so a failed frame is recorded
        // but the test goes on.
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                ASSERT_TRUE(host->runFrame().isOk());
            }
        };
        frames(1);
        for (const char* button :
             {"Canvas/Menu/Fila/Nivel1/Monitores", "Canvas/Menu/Fila/Nivel2/GamaQEX"}) {
            // The order matters: the second button belongs to the level that the first one opens.
            // The 40 frames after each click let the menu settle before the next click or the
            // screenshot.
            const auto r = host->click(button);
            ASSERT_TRUE(r.isOk()) << where << ": " << button << ": " << r.text();
            frames(40);
        }
        const auto shot =
            std::filesystem::temp_directory_path() / ("velmora-menu-cards-" + where) / "menu.png";
        ASSERT_TRUE(host->screenshot(shot.string()).isOk());
        std::ifstream f(shot, std::ios::binary);
        // The empty braces give a default iterator, which marks the end of the stream.
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), {});
        std::string problem;
        auto screen = rt::Texture::decodePng("screen", "menu.png", bytes, problem);
        ASSERT_TRUE(screen) << problem;
        auto at = [&](int x, int y) {
            const glm::u8vec4 p = screen->pixel(std::uint32_t(x), std::uint32_t(y));
            return Rgb{p.r, p.g, p.b};
        };
        auto& layout = rt::CanvasLayout::of(host->engine());
        for (const char* id : kProducts) {
            const std::string path = std::string(kCards) + "/Tarjeta" + id;
            const rt::SceneObject* card = host->engine().findByPath(path);
            ASSERT_NE(card, nullptr) << path;
            const auto* cardImage = card->getComponent<rt::Image>();
            ASSERT_NE(cardImage, nullptr) << path;
            // Colour channels run from 0 to 1 and are rounded to bytes, so 0.5 becomes 128.
            const Rgb cardColour{int(std::lround(cardImage->color().r * 255)),
                                 int(std::lround(cardImage->color().g * 255)),
                                 int(std::lround(cardImage->color().b * 255))};
            const rt::Image* picture = pictureOf(*card);
            ASSERT_NE(picture, nullptr) << path;
            const auto area = layout.rectOf(picture->object(), float(size.w), float(size.h));
            // The picture keeps its proportions: it is drawn centred, as large as fits.
            const float aspect =
                float(picture->sprite()->width()) / float(picture->sprite()->height());
            // In an area of 200 x 100 a square picture has aspect 1, so it is drawn 100 x 100 and
            // starts 50 to the right of the area's left edge.
            const float dw = std::min(area.w, area.h * aspect);
            const float dh = dw / aspect;
            const rt::CanvasLayout::Rect r{area.x + (area.w - dw) / 2, area.y + (area.h - dh) / 2,
                                           dw, dh};
            // These checks come before the sampling because they keep each pixel read inside the
            // screenshot.
            ASSERT_GT(r.w, 40.0f) << where << ": " << path << "'s picture is tiny";
            ASSERT_GE(r.x, 0.0f);
            ASSERT_GE(r.y, 0.0f);
            ASSERT_LE(r.x + r.w, float(size.w));
            ASSERT_LE(r.y + r.h, float(size.h));
            // Where the picture is transparent (its corners) the card's colour shows.
            const int x0 = int(std::ceil(r.x)) + 2;
            // The sampled area is drawn in by a few pixels to avoid blended edges. A picture from
            // x 10.4 that is 100 wide is sampled from 13 to 107.
            const int y0 = int(std::ceil(r.y)) + 2;
            const int x1 = int(r.x + r.w) - 3;
            const int y1 = int(r.y + r.h) - 3;
            // The allowance of 12 is for all three channels together and leaves room for rounding
            // when the picture is blended.
            EXPECT_LE(distance(at(x0, y0), cardColour), 12) << where << ": " << path;
            EXPECT_LE(distance(at(x1, y1), cardColour), 12) << where << ": " << path;
            // Inside, the product: a good part of the area unlike the card.
            int unlike = 0;
            int total = 0;
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    ++total;
                    unlike += distance(at(x, y), cardColour) > 45;
                }
            }
            // More than a twentieth must differ: of 8000 sampled pixels, at least 401.
            EXPECT_GT(unlike, total / 20) << where << ": " << path << " shows no product";
        }
    }
}

} // namespace
