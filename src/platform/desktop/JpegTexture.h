#pragma once
/// JPEG pictures as textures (photographs of the catalogue), decoded with libjpeg-turbo.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class AssetDatabase;
class Texture;

class JpegTexture {
public:
    /// Decodes JPEG bytes into an RGBA texture; nullptr with `problem` set on failure.
    static std::shared_ptr<Texture> decode(std::string name, std::string path,
                                           const std::vector<std::uint8_t>& bytes,
                                           std::string& problem);
    /// Registers the loader of textures with the database: .jpg and .jpeg files here, .png
    /// files through Texture::decodePng (the database keeps one loader per kind).
    static void registerLoader(AssetDatabase& database);
};

} // namespace rt
