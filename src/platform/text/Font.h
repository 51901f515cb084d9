#pragma once
/// Text metrics and glyph bitmaps of the interface font (DejaVu Sans) at one pixel size.
/// The layout pass measures and wraps labels with it and the renderer draws the same glyphs,
/// so what a test measures headless is what the screen shows. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rt {

class Font {
public:
    /// One wrapped line: its text (without the spaces it was broken at) and its width in pixels.
    struct Line {
        std::string text;
        float width = 0.0f;
    };

    /// A rendered glyph: an 8-bit coverage bitmap of width x height, placed bearingX to the
    /// right of the pen and bearingY above the baseline; the pen then moves by advance.
    struct Glyph {
        int width = 0;
        int height = 0;
        int bearingX = 0;
        int bearingY = 0;
        float advance = 0.0f;
        std::vector<std::uint8_t> alpha;
    };

    /// The font at this pixel size (clamped to 1..512), loaded once and shared; null when the
    /// font file cannot be read (an error is logged once).
    static std::shared_ptr<Font> get(int pixelSize);

    /// The face file used by get(): DejaVu Sans from fonts-dejavu-core.
    static const char* defaultPath();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// The pixel size the font was made for.
    int pixelSize() const { return m_pixelSize; }
    /// Distance between the baselines of two lines, in pixels.
    float lineHeight() const { return m_lineHeight; }
    /// Height above the baseline, in pixels (positive).
    float ascent() const { return m_ascent; }
    /// Depth below the baseline, in pixels (positive).
    float descent() const { return m_descent; }

    /// Width in pixels of one line of text (the sum of its glyphs' advances; '\n' counts as
    /// nothing, the text is measured as one line).
    float measure(std::string_view utf8) const;

    /// The text broken into lines no wider than width, at spaces and always at '\n'. A word
    /// is never cut: one wider than the width stands alone on its line. A width of 0 or less
    /// does not wrap. The empty text is one empty line. Interface texts reach it through
    /// rt::text::layoutText, which chooses the size.
    std::vector<Line> wrap(std::string_view utf8, float width) const;

    /// Height of the wrapped text: its number of lines times lineHeight().
    float preferredHeight(std::string_view utf8, float width) const;

    /// The glyph of a code point, rendered on first use and kept; a code point the face lacks
    /// gives the face's missing-glyph box.
    const Glyph& glyph(char32_t c) const;

    /// Decodes UTF-8 into code points; malformed bytes become U+FFFD.
    static std::u32string decode(std::string_view utf8);

private:
    struct Face;
    explicit Font(int pixelSize, std::unique_ptr<Face> face);

    int m_pixelSize = 0;
    float m_lineHeight = 0.0f;
    float m_ascent = 0.0f;
    float m_descent = 0.0f;
    std::unique_ptr<Face> m_face;
    mutable std::unordered_map<char32_t, Glyph> m_glyphs;
};

} // namespace rt
