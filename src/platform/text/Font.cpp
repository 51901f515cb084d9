/*
 * Loads a FreeType face per pixel size, renders glyphs on demand, and measures and wraps UTF-8
 * text with their advances. Text passes through decode to code points and glyph supplies the
 * advance of each, so measure and wrap work from the same widths. wrap encodes its finished lines
 * back to UTF-8 and preferredHeight counts them. Both the font cache in get and the glyph cache,
 * which grows even in const methods, are used without locks.
 */
#include "platform/text/Font.h"

#include "platform/core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace rt {

struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face goes first: FT_Done_FreeType also frees the library's faces, so the other order
    // would leave FT_Done_Face a dangling pointer. The null checks cover a load that stopped
    // halfway in get.
    ~Face() {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }
};

namespace {

// 26.6 fixed point to pixels.
float fromFixed(FT_Pos value) {
    // One pixel is 64 units, so 96 becomes 1.5.
    return static_cast<float>(value) / 64.0f;
}

// The lead byte holds the length and the top bits, each following byte six more: U+00E9 becomes
// 0xC0 | 0x03 and 0x80 | 0x29, the bytes C3 A9.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        appendUtf8(out, c);
    }
    return out;
}

} // namespace

const char* Font::defaultPath() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

std::shared_ptr<Font> Font::get(int pixelSize) {
    // Fonts live for the whole run: layout and renderer ask for the same few sizes every frame.
    static std::map<int, std::shared_ptr<Font>> cache;
    static bool reported = false;
    // Clamped before the lookup, so that 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 512);
    if (auto it = cache.find(pixelSize); it != cache.end()) {
        return it->second;
    }
    auto face = std::make_unique<Face>();
    // Each step needs the one before it, and || stops at the first failure; the unique_ptr then
    // releases what was opened. A failure is not cached, so the next call tries again.
    if (FT_Init_FreeType(&face->library) != 0 ||
        FT_New_Face(face->library, defaultPath(), 0, &face->face) != 0 ||
        FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        if (!reported) {
            reported = true;
            Log::error("Font: cannot load {}; install fonts-dejavu-core", defaultPath());
        }
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font(pixelSize, std::move(face)));
    cache.emplace(pixelSize, font);
    return font;
}

// The metrics are read after get has set the pixel size, because they are scaled to it. FreeType
// counts the descender as negative below the baseline, hence the changed sign.
Font::Font(int pixelSize, std::unique_ptr<Face> face)
    : m_pixelSize(pixelSize), m_face(std::move(face)) {
    const FT_Size_Metrics& metrics = m_face->face->size->metrics;
    m_ascent = fromFixed(metrics.ascender);
    m_descent = -fromFixed(metrics.descender);
    m_lineHeight = fromFixed(metrics.height);
}

// Defined here because unique_ptr needs the complete Face to delete it.
Font::~Font() = default;

// The returned reference survives later insertions, since a rehash of unordered_map does not move
// its elements. A glyph that fails to load is kept as well, empty and with advance 0, so it is not
// tried again.
const Font::Glyph& Font::glyph(char32_t c) const {
    if (auto it = m_glyphs.find(c); it != m_glyphs.end()) {
        return it->second;
    }
    Glyph g;
    FT_Face face = m_face->face;
    const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(c));
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) == 0) {
        // The slot belongs to the face and the next load overwrites it, so the pixels are copied
        // out.
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        g.width = static_cast<int>(bitmap.width);
        g.height = static_cast<int>(bitmap.rows);
        g.bearingX = slot->bitmap_left;
        g.bearingY = slot->bitmap_top;
        g.advance = fromFixed(slot->advance.x);
        g.alpha.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height));
        // Bitmap rows are pitch bytes apart, which can be more than width; copying row by row
        // drops the padding.
        for (int row = 0; row < g.height; ++row) {
            const unsigned char* src =
                bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            std::copy(src, src + g.width,
                      g.alpha.begin() + static_cast<std::ptrdiff_t>(row) * g.width);
        }
    }
    return m_glyphs.emplace(c, std::move(g)).first->second;
}

std::u32string Font::decode(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t c = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            c = b & 0x07;
        } else {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + static_cast<std::size_t>(k) >= utf8.size()) {
                ok = false;
                break;
            }
            const auto n = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((n & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (n & 0x3F);
        }
        // Skips just the lead byte, so the bytes after it are examined afresh: E2 82 41 gives
        // U+FFFD, U+FFFD and 'A'.
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

float Font::measure(std::string_view utf8) const {
    float width = 0.0f;
    for (char32_t c : decode(utf8)) {
        if (c != U'\n' && c != U'\r') {
            width += glyph(c).advance;
        }
    }
    return width;
}

// Reads words and the spaces before them separately, and commits both only once the word is
// complete. Spaces at the end of a line are therefore left out of its text and width, while those
// at the start of a paragraph are kept.
std::vector<Font::Line> Font::wrap(std::string_view utf8, float width) const {
    std::vector<Line> lines;
    const std::u32string text = decode(utf8);
    const bool bounded = width > 0.0f;

    std::u32string line;    // the current line, committed words only
    float lineWidth = 0.0f; // its width
    std::u32string word;    // the word being read
    float wordWidth = 0.0f;
    std::u32string spaces; // spaces between the line and the word
    float spacesWidth = 0.0f;

    auto finishLine = [&]() {
        lines.push_back({encode(line), lineWidth});
        line.clear();
        lineWidth = 0.0f;
    };
    // Places the pending word after the line, or at the start of the next one when it does
    // not fit; a word is never cut, so one wider than the width stands alone on its line.
    auto placeWord = [&]() {
        if (word.empty()) {
            return;
        }
        // With a width of 50, a line of 30, a space of 5 and a word of 30 make 65, so the word
        // starts a new line and the space is dropped. The check for an empty line avoids an empty
        // line before an overlong word.
        if (bounded && !line.empty() && lineWidth + spacesWidth + wordWidth > width) {
            finishLine();
            spaces.clear();
            spacesWidth = 0.0f;
        }
        line += spaces;
        line += word;
        lineWidth += spacesWidth + wordWidth;
        spaces.clear();
        spacesWidth = 0.0f;
        word.clear();
        wordWidth = 0.0f;
    };

    for (char32_t c : text) {
        if (c == U'\r') {
            continue;
        }
        if (c == U'\n') {
            // The pending word still belongs to the line being ended, so it is placed first.
            placeWord();
            finishLine();
            spaces.clear();
            spacesWidth = 0.0f;
            continue;
        }
        if (c == U' ' || c == U'\t') {
            placeWord();
            spaces.push_back(c);
            spacesWidth += glyph(c).advance;
            continue;
        }
        word.push_back(c);
        wordWidth += glyph(c).advance;
    }
    placeWord();
    // The last line is added even when empty, so "a\n" gives two lines.
    lines.push_back({encode(line), lineWidth});
    return lines;
}

float Font::preferredHeight(std::string_view utf8, float width) const {
    return static_cast<float>(wrap(utf8, width).size()) * m_lineHeight;
}

} // namespace rt
