#pragma once
/// The one place where an interface text is broken into lines and measured. The layout
/// pass asks it for a text's preferred size, the canvas checks against it, and the renderer
/// draws the lines it returns, so a text is never measured one way and drawn another.
///
/// Sizes come in two units: a text's font sizes are interface units, the box and the
/// result are screen pixels; `scale` (pixels per unit, the canvas's) joins the two. The font
/// is taken at round(size × scale) pixels, so the lines at a scale are the lines drawn.

#include "platform/text/Font.h"

#include <string>
#include <string_view>
#include <vector>

namespace rt::text {

/// How a text chooses its size.
struct Style {
    /// The size in interface units when best fit is off.
    float fontSize = 14.0f;
    /// When on, the text takes the largest size between minSize and maxSize at which it fits
    /// its box (each line within the width, all lines within the height), or minSize when
    /// none does.
    bool bestFit = false;
    float minSize = 10.0f;
    float maxSize = 40.0f;
    bool operator==(const Style&) const = default;

    /// A fixed size without best fit.
    static Style ofSize(float size) {
        Style s;
        s.fontSize = size;
        return s;
    }
};

/// A text laid out in a box of screen pixels.
struct Block {
    /// The font's pixel size the lines were measured at and are drawn at.
    int pixelSize = 0;
    float lineHeight = 0.0f;
    float ascent = 0.0f;
    /// Broken at spaces and at '\n' only: a word is never cut, a word wider than the box
    /// stands alone on its line and makes the block wider than the box.
    std::vector<Font::Line> lines;
    /// The widest line and the lines' height (count × lineHeight), in pixels.
    float width = 0.0f;
    float height = 0.0f;
    /// True when width ≤ the box's width and height ≤ the box's height (a box side of 0 or
    /// less is unbounded).
    bool fits = true;
};

/// Font pixel size of `size` interface units at `scale` pixels a unit (at least 1).
int pixelSizeFor(float size, float scale);

/// Lays the text out in a box of boxWidth × boxHeight pixels (≤ 0: unbounded; an unbounded
/// width does not wrap). Without a readable font the block is empty and does not fit.
Block layoutText(std::string_view utf8, const Style& style, float scale, float boxWidth,
                 float boxHeight);

/// layoutText, kept for `owner` (a text component, passed as its TextDisplay pointer, whose
/// destructor forgets that address) until an input changes: the layout pass and the renderer
/// ask every frame. A few results are kept per owner, since the layout asks with an unbounded
/// height and the renderer with the rectangle's. Main thread only; the reference stays valid
/// until the next call for the same owner.
const Block& cachedLayout(const void* owner, std::string_view utf8, const Style& style, float scale,
                          float boxWidth, float boxHeight);
/// Drops what cachedLayout keeps for the owner (its destructor calls this).
void forget(const void* owner);

} // namespace rt::text
