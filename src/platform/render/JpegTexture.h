#pragma once
/// JPEG pictures as textures (photographs of the catalogue), decoded with libjpeg-turbo.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class Texture;

class JpegTexture {
public:
    /// Decodes JPEG bytes into an RGBA texture; nullptr with `problem` set on failure.
    static std::shared_ptr<Texture> decode(std::string name, std::string path,
                                           const std::vector<std::uint8_t>& bytes,
                                           std::string& problem);
};

} // namespace rt
