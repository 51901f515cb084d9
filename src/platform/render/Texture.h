#pragma once
/// A picture: width, height and RGBA pixels, loaded from a PNG file of the content or
/// made at run time (captures, pictures read from files).

#include "platform/content/Asset.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class AssetDatabase;

/// Pixels are 8-bit RGBA, row by row from the top row down, without padding; alpha is
/// straight (not premultiplied). The pixels of a loaded texture are shared by everyone
/// who holds it; a renderer uploads them once.
class Texture : public Asset {
public:
    static constexpr AssetKind kAssetKind = AssetKinds::kTexture;

    /// The largest width or height of a decoded picture by default. A 4096 × 4096 picture
    /// takes 64 MB decoded and about 85 MB with its mipmaps; larger ones are refused from
    /// their header, before any pixel is allocated.
    static constexpr std::uint32_t kDefaultSideLimit = 4096;
    /// The limit in force (kDefaultSideLimit unless set); decoders of every format read it.
    static std::uint32_t sideLimit();
    /// Sets the limit (at least 1); pictures already decoded are kept.
    static void setSideLimit(std::uint32_t side);
    /// "" when a picture of that size may be decoded, else why not, e.g. "a PNG of 16384 ×
    /// 16384 pixels is larger than the limit of 4096 on a side".
    static std::string checkSize(const char* format, std::uint32_t width, std::uint32_t height);

    /// A texture of the given size; `rgba` holds width × height × 4 bytes.
    Texture(std::string name, std::string path, std::uint32_t width, std::uint32_t height,
            std::vector<std::uint8_t> rgba);
    AssetKind kind() const override { return kAssetKind; }

    std::uint32_t width() const { return m_width; }
    std::uint32_t height() const { return m_height; }
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }
    /// The pixel at column x, row y (row 0 at the top); asserts inside the picture.
    glm::u8vec4 pixel(std::uint32_t x, std::uint32_t y) const;

    /// One smaller picture of the mipmap chain, laid out as the pixels.
    struct MipLevel {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        std::vector<std::uint8_t> rgba;
    };
    /// The mipmap chain below the picture: level 1 first, each half the size of the one
    /// above (sides rounded down, at least 1) down to 1 × 1; empty for a 1 × 1 picture.
    /// Each pixel is the rounded average of the block of the level above that it covers (2
    /// × 2, or 3 wide or high where that side is odd). Made on the first call and kept, so
    /// that loaders make it when the picture is decoded and a renderer only uploads it:
    /// making it on the GPU stalls software drivers for about 0.1 s.
    const std::vector<MipLevel>& mipmaps() const;

    /// Decodes a PNG file of any colour type and bit depth into RGBA8. On failure gives
    /// nullptr and says why in `problem`.
    static std::shared_ptr<Texture> decodePng(std::string name, std::string path,
                                              const std::vector<std::uint8_t>& bytes,
                                              std::string& problem);

private:
    std::uint32_t m_width;
    std::uint32_t m_height;
    std::vector<std::uint8_t> m_pixels;
    mutable std::vector<MipLevel> m_mipmaps;
    mutable bool m_mipmapsMade = false;
};

/// Registers the loader of textures (.png, .jpg and .jpeg files) with the database; every
/// mode of the runtime (window or headless) reads pictures through it.
void registerTextureLoader(AssetDatabase& database);

} // namespace rt
