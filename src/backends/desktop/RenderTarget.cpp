/*
 * Draws go into one framebuffer and pixels are read from another when multisampling is on;
 * otherwise a single framebuffer serves both. The constructor builds the texture-backed
 * framebuffer first and adds the multisampled one only if that is complete, and a non-zero
 * m_msFramebuffer is what bind and resolve test to tell the two cases apart. A frame goes bind,
 * draw, then readPixels or copyTo, which both resolve first. These calls change the context's
 * framebuffer binding, so a caller must bind again before drawing more.
 */
#include "backends/desktop/RenderTarget.h"

#include "platform/render/Texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

namespace rt {

RenderTarget::RenderTarget(int width, int height, int samples)
    : m_width(std::clamp(width, 1, 4096)), m_height(std::clamp(height, 1, 4096)) {
    glGenTextures(1, &m_color);
    glBindTexture(GL_TEXTURE_2D, m_color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    // The texture has one level, and GL's default minifying filter expects mipmaps, so without
    // this it could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenRenderbuffers(1, &m_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, m_width, m_height);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    m_valid = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    GLint most = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Asking for 4 where the driver offers 2 gives 2; a result of 1 or less skips the multisampled
    // framebuffer.
    const int wanted = std::min(samples, int(most));
    if (m_valid && wanted > 1) {
        glGenRenderbuffers(1, &m_msColor);
        glBindRenderbuffer(GL_RENDERBUFFER, m_msColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, wanted, GL_RGBA8, m_width, m_height);
        glGenRenderbuffers(1, &m_msDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, m_msDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, wanted, GL_DEPTH_COMPONENT24, m_width,
                                         m_height);
        glGenFramebuffers(1, &m_msFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_msFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_msColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_msDepth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
            GLint got = 1;
            // Asks the renderbuffer still bound, m_msDepth, for its real count, since a driver may
            // allocate more samples than requested.
            glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &got);
            m_samples = std::max(1, int(got));
        } else {
            // Refused: draw straight into the texture, without multisampling.
            glDeleteFramebuffers(1, &m_msFramebuffer);
            glDeleteRenderbuffers(1, &m_msColor);
            glDeleteRenderbuffers(1, &m_msDepth);
            // Zero names send bind() to m_framebuffer and make resolve() return early; m_samples
            // keeps its 1.
            m_msFramebuffer = m_msColor = m_msDepth = 0;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// GL ignores the name 0 in these deletes, so a target without multisampling needs no separate
// path.
RenderTarget::~RenderTarget() {
    glDeleteFramebuffers(1, &m_msFramebuffer);
    glDeleteRenderbuffers(1, &m_msColor);
    glDeleteRenderbuffers(1, &m_msDepth);
    glDeleteFramebuffers(1, &m_framebuffer);
    glDeleteRenderbuffers(1, &m_depth);
    glDeleteTextures(1, &m_color);
}

void RenderTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, m_msFramebuffer ? m_msFramebuffer : m_framebuffer);
    glViewport(0, 0, m_width, m_height);
}

void RenderTarget::resolve(int x, int y, int w, int h) const {
    if (!m_msFramebuffer) {
        return;
    }
    // A blit from a multisampled framebuffer averages the samples into the texture. GLES needs the
    // same rectangle on both sides for this, so the copy cannot move or scale. Only colour is
    // carried over, not depth.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_msFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffer);
    // The scissor would cut the blit to its rectangle. It stays disabled afterwards, so a caller
    // that uses it must enable it again.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(x, y, x + w, y + h, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::copyTo(unsigned target, int x, int y, int w, int h) const {
    resolve(x, y, w, h);
    // resolve() may have left framebuffer 0 bound, so both ends are bound only after it. The
    // target stays bound on return.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(x, y, x + w, y + h, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

std::shared_ptr<Texture> RenderTarget::readPixels() const {
    resolve();
    // GL cannot read pixels straight from a multisampled framebuffer, so the resolved one is bound
    // for readBound.
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    auto t = readBound(m_width, m_height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return t;
}

std::shared_ptr<Texture> RenderTarget::readBound(int width, int height) {
    auto w = std::size_t(width);
    auto h = std::size_t(height);
    std::vector<std::uint8_t> pixels(w * h * 4);
    // Keeps rows tightly packed whatever was set before: with an alignment of 8, a row of 3 pixels
    // would take 16 bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows run from the bottom up; pictures are stored from the top down.
    std::vector<std::uint8_t> row(w * 4);
    // Swaps rows from both ends towards the middle: with 5 rows, 0 and 4 then 1 and 3 change
    // places, and row 2 stays.
    for (std::size_t y = 0; y < h / 2; ++y) {
        std::uint8_t* a = pixels.data() + y * w * 4;
        std::uint8_t* b = pixels.data() + (h - 1 - y) * w * 4;
        std::memcpy(row.data(), a, w * 4);
        std::memcpy(a, b, w * 4);
        std::memcpy(b, row.data(), w * 4);
    }
    return std::make_shared<Texture>("capture", "", std::uint32_t(width), std::uint32_t(height),
                                     std::move(pixels));
}

} // namespace rt
