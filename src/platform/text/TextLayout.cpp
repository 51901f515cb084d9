#include "platform/text/TextLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

namespace rt::text {

namespace {

// Layout arithmetic in floats leaves a few thousandths of a pixel either way.
constexpr float kSlack = 0.01f;

bool within(float size, float box) {
    return box <= 0.0f || size <= box + kSlack;
}

Block at(const Font& font, std::string_view utf8, float boxWidth, float boxHeight) {
    Block b;
    b.pixelSize = font.pixelSize();
    b.lineHeight = font.lineHeight();
    b.ascent = font.ascent();
    b.lines = font.wrap(utf8, boxWidth);
    for (const auto& l : b.lines) {
        b.width = std::max(b.width, l.width);
    }
    b.height = static_cast<float>(b.lines.size()) * b.lineHeight;
    b.fits = within(b.width, boxWidth) && within(b.height, boxHeight);
    return b;
}

struct Entry {
    std::string text;
    Style style;
    float scale = 0.0f;
    float boxWidth = 0.0f;
    float boxHeight = 0.0f;
    unsigned age = 0; ///< 0: the slot holds nothing yet; the clock starts at 1
    Block block;
};

struct Cache {
    std::unordered_map<const void*, std::array<Entry, 3>> owners;
    unsigned clock = 0;
};

Cache& cache() {
    static Cache c;
    return c;
}

Block unreadable() {
    Block b;
    b.fits = false;
    return b;
}

} // namespace

int pixelSizeFor(float size, float scale) {
    return std::clamp(static_cast<int>(std::lround(size * scale)), 1, 512);
}

Block layoutText(std::string_view utf8, const Style& style, float scale, float boxWidth,
                 float boxHeight) {
    if (!style.bestFit) {
        auto font = Font::get(pixelSizeFor(style.fontSize, scale));
        if (!font) {
            return unreadable();
        }
        return at(*font, utf8, boxWidth, boxHeight);
    }
    const int smallest = pixelSizeFor(std::min(style.minSize, style.maxSize), scale);
    const int largest = pixelSizeFor(std::max(style.minSize, style.maxSize), scale);
    bool readable = true;
    auto blockAt = [&](int px) {
        auto font = Font::get(px);
        if (!font) {
            readable = false;
            return unreadable();
        }
        return at(*font, utf8, boxWidth, boxHeight);
    };
    // Larger sizes only ever need more room, so the sizes that fit are those up to one size:
    // the largest is tried first (most texts fit at it), then that size is searched for
    // between the smallest and the largest. The smallest is the answer when none fits.
    Block best = blockAt(largest);
    if (best.fits || !readable || largest == smallest) {
        return readable ? best : unreadable();
    }
    best = blockAt(smallest);
    if (!best.fits || !readable) {
        return readable ? best : unreadable();
    }
    int fits = smallest;    // the largest size known to fit
    int tooLarge = largest; // the smallest size known not to
    while (tooLarge - fits > 1) {
        const int px = fits + (tooLarge - fits) / 2;
        Block b = blockAt(px);
        if (!readable) {
            return unreadable();
        }
        if (b.fits) {
            fits = px;
            best = std::move(b);
        } else {
            tooLarge = px;
        }
    }
    return best;
}

const Block& cachedLayout(const void* owner, std::string_view utf8, const Style& style, float scale,
                          float boxWidth, float boxHeight) {
    Cache& c = cache();
    auto& slots = c.owners[owner];
    ++c.clock;
    for (Entry& e : slots) {
        if (e.age != 0 && e.scale == scale && e.boxWidth == boxWidth && e.boxHeight == boxHeight &&
            e.style == style && e.text == utf8) {
            e.age = c.clock;
            return e.block;
        }
    }
    Entry* oldest = nullptr;
    for (Entry& e : slots) {
        if (e.age == 0) {
            oldest = &e;
            break;
        }
        if (oldest == nullptr || e.age < oldest->age) {
            oldest = &e;
        }
    }
    oldest->age = c.clock;
    oldest->text.assign(utf8);
    oldest->style = style;
    oldest->scale = scale;
    oldest->boxWidth = boxWidth;
    oldest->boxHeight = boxHeight;
    oldest->block = layoutText(utf8, style, scale, boxWidth, boxHeight);
    return oldest->block;
}

void forget(const void* owner) {
    cache().owners.erase(owner);
}

} // namespace rt::text
