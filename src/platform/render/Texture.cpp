#include "platform/render/Texture.h"

#include "platform/AssetDatabase.h"
#include "platform/Log.h"

#include <png.h>

#include <cassert>

namespace rt {

Texture::Texture(std::string name, std::string path, std::uint32_t width, std::uint32_t height,
                 std::vector<std::uint8_t> rgba)
    : Asset(std::move(name), std::move(path)), m_width(width), m_height(height),
      m_pixels(std::move(rgba)) {
    assert(m_pixels.size() == std::size_t{m_width} * m_height * 4 &&
           "a texture's pixels are width × height × 4 bytes");
}

glm::u8vec4 Texture::pixel(std::uint32_t x, std::uint32_t y) const {
    assert(x < m_width && y < m_height && "pixel outside the texture");
    const std::size_t i = (std::size_t{y} * m_width + x) * 4;
    return {m_pixels[i], m_pixels[i + 1], m_pixels[i + 2], m_pixels[i + 3]};
}

std::shared_ptr<Texture> Texture::decodePng(std::string name, std::string path,
                                            const std::vector<std::uint8_t>& bytes,
                                            std::string& problem) {
    // libpng's simplified API converts every colour type, bit depth and palette to the
    // one layout asked for, and reports errors in image.message instead of longjmp.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        problem = std::string("not a readable PNG file (") + image.message + ")";
        return nullptr;
    }
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide ||
        image.height > kMaxSide) {
        problem = "a PNG of " + std::to_string(image.width) + " × " + std::to_string(image.height) +
                  " pixels; sides from 1 to " + std::to_string(kMaxSide) + " are accepted";
        png_image_free(&image);
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(std::size_t{image.width} * image.height * 4);
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        problem = std::string("a damaged PNG file (") + image.message + ")";
        png_image_free(&image);
        return nullptr;
    }
    return std::make_shared<Texture>(std::move(name), std::move(path), image.width, image.height,
                                     std::move(rgba));
}

void registerTextureLoader(AssetDatabase& database) {
    database.registerLoader(
        AssetKinds::kTexture, {".png"}, [](const AssetSource& source) -> std::shared_ptr<Asset> {
            std::string problem;
            auto texture =
                Texture::decodePng(source.name, source.relativePath, source.bytes, problem);
            if (!texture) {
                Log::error(source.relativePath + ": " + problem +
                           "; export the picture again as PNG");
            }
            return texture;
        });
}

} // namespace rt
