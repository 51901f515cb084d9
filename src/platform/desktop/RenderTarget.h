#pragma once
/// An offscreen picture a camera draws into, with read-back of its pixels.

#include <memory>

namespace rt {

class Texture;

/// A GL framebuffer with an RGBA8 colour texture and a depth buffer. Needs the current GL
/// context of the renderer that draws into it; destroyed with it on the same thread.
class RenderTarget {
public:
    /// A target of width × height pixels (each clamped to 1..4096).
    RenderTarget(int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    /// False when the driver refused the framebuffer (nothing can be drawn into it).
    bool valid() const { return m_valid; }
    /// Makes it the framebuffer drawn into, with a viewport of its size.
    void bind() const;
    /// Its pixels as a texture (rows from the top, as pictures are stored).
    std::shared_ptr<Texture> readPixels() const;

    /// Reads the currently bound framebuffer's pixels (rows from the top).
    static std::shared_ptr<Texture> readBound(int width, int height);

private:
    int m_width;
    int m_height;
    unsigned m_framebuffer = 0;
    unsigned m_color = 0;
    unsigned m_depth = 0;
    bool m_valid = false;
};

} // namespace rt
