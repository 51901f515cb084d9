#pragma once
/// An offscreen picture a camera draws into, with read-back of its pixels.

#include <memory>

namespace rt {

class Texture;

/// A GL framebuffer with an RGBA8 colour texture and a depth buffer, drawn into with 4x
/// multisampling where the driver offers it (a multisampled framebuffer, resolved into the
/// texture before its pixels are read). Needs the current GL context of the renderer that
/// draws into it; destroyed with it on the same thread.
class RenderTarget {
public:
    /// Samples per pixel asked for by default.
    static constexpr int kDefaultSamples = 4;

    /// A target of width × height pixels (each clamped to 1..4096), `samples` per pixel (at
    /// most what the driver offers; 1 draws straight into the texture).
    RenderTarget(int width, int height, int samples = kDefaultSamples);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    /// False when the driver refused the framebuffer (nothing can be drawn into it).
    bool valid() const { return m_valid; }
    /// The colour texture (resolved into by resolve()).
    unsigned colorTexture() const { return m_color; }
    /// Samples per pixel drawn (1 without multisampling).
    int samples() const { return m_samples; }
    /// Makes it the framebuffer drawn into, with a viewport of its size.
    void bind() const;
    /// Resolves the multisampled drawing into the texture (nothing without multisampling),
    /// all of it or the rectangle x, y, w, h (GL rows, from the bottom).
    void resolve() const { resolve(0, 0, m_width, m_height); }
    void resolve(int x, int y, int w, int h) const;
    /// Resolves the rectangle x, y, w, h (GL rows, from the bottom) and copies it to the same
    /// place in the framebuffer `target` (0: the window's).
    void copyTo(unsigned target, int x, int y, int w, int h) const;
    /// Its pixels as a texture (rows from the top, as pictures are stored), resolved first.
    std::shared_ptr<Texture> readPixels() const;

    /// Reads the currently bound framebuffer's pixels (rows from the top).
    static std::shared_ptr<Texture> readBound(int width, int height);

private:
    int m_width;
    int m_height;
    unsigned m_framebuffer = 0;
    unsigned m_color = 0;
    unsigned m_depth = 0;
    unsigned m_msFramebuffer = 0; // drawn into when multisampled
    unsigned m_msColor = 0;
    unsigned m_msDepth = 0;
    int m_samples = 1;
    bool m_valid = false;
};

} // namespace rt
