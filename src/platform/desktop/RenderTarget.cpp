/*
 * Owns a framebuffer made of a colour texture and a depth renderbuffer, and copies drawn pixels
 * back into a Texture. The constructor builds and checks it, bind directs drawing to it, and
 * readPixels binds it for reading and hands the work to readBound. Each of these needs the GL
 * context to be current.
 */
#include "platform/desktop/RenderTarget.h"

#include "platform/render/Texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

namespace rt {

RenderTarget::RenderTarget(int width, int height)
    : m_width(std::clamp(width, 1, 4096)), m_height(std::clamp(height, 1, 4096)) {
    glGenTextures(1, &m_color);
    glBindTexture(GL_TEXTURE_2D, m_color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    // GL's default minifying filter expects mipmaps; only level 0 exists, so without this the
    // texture would be incomplete when sampled.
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
    // Framebuffer 0 is bound afterwards, here and in readPixels, not the one bound before; a
    // caller drawing elsewhere must bind its target again.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

RenderTarget::~RenderTarget() {
    glDeleteFramebuffers(1, &m_framebuffer);
    glDeleteRenderbuffers(1, &m_depth);
    glDeleteTextures(1, &m_color);
}

void RenderTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glViewport(0, 0, m_width, m_height);
}

std::shared_ptr<Texture> RenderTarget::readPixels() const {
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    auto t = readBound(m_width, m_height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return t;
}

std::shared_ptr<Texture> RenderTarget::readBound(int width, int height) {
    auto w = std::size_t(width);
    auto h = std::size_t(height);
    std::vector<std::uint8_t> pixels(w * h * 4);
    // Rows are packed without padding, as the w * 4 steps below assume. The setting stays in the
    // context.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows run from the bottom up; pictures are stored from the top down.
    std::vector<std::uint8_t> row(w * 4);
    // Swaps rows from both ends inwards. With a height of 5, rows 0 and 4 and rows 1 and 3 change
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
