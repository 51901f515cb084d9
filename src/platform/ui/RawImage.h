#pragma once
/// An interface picture drawn straight from a texture, with a choice of the part of the
/// texture shown (full-screen backgrounds, camera and capture pictures).

#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

#include <glm/glm.hpp>

#include <memory>

namespace rt {

/// A raw interface image (content class "RawImage").
class RawImage : public Graphic {
public:
    static constexpr const char* kClassName = "RawImage";
    static void describe(ClassBuilder<RawImage>& b);

    /// The texture shown; null shows a plain rectangle of the tint.
    const std::shared_ptr<Texture>& texture() const { return m_texture; }
    void setTexture(std::shared_ptr<Texture> texture) { m_texture = std::move(texture); }
    /// The part of the texture shown, in texture coordinates: x, y, width, height.
    const glm::vec4& uvRect() const { return m_uvRect; }
    void setUvRect(const glm::vec4& rect) { m_uvRect = rect; }

private:
    std::shared_ptr<Texture> m_texture;
    glm::vec4 m_uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace rt
