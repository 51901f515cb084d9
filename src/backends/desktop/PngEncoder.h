#pragma once
/// PNG encoding of pictures (screen captures, render targets' read-backs) with libpng.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace rt {

class Texture;

class PngEncoder {
public:
    /// The picture as PNG bytes (8-bit RGBA, rows from the top); empty when libpng fails.
    static std::vector<std::uint8_t> encode(const Texture& picture);
    /// Writes the picture as a PNG file, making its folder; false with `problem` set when
    /// it cannot.
    static bool write(const Texture& picture, const std::filesystem::path& file,
                      std::string& problem);
};

} // namespace rt
