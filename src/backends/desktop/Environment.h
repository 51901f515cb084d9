#pragma once
/// The light of the surroundings for physically based shading: an equirectangular HDR picture
/// (Radiance RGBE), prefiltered once on the CPU into a chain of pictures by roughness (GGX)
/// for the reflections and into spherical harmonics for the diffuse light.

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rt {

/// Linear RGB floats, row by row from the top. Column u covers the longitude atan2(x, z)
/// from -π (u = 0) to π; row v the angle from +Y (v = 0) down to -Y.
struct HdrImage {
    int width = 0;
    int height = 0;
    std::vector<float> rgb;

    glm::vec3 at(int x, int y) const;
    /// Bilinear, wrapping around in u and clamped in v.
    glm::vec3 sample(glm::vec2 uv) const;
    /// Half the size in each direction (at least 1), each pixel the mean of its block.
    HdrImage half() const;

    /// Decodes a Radiance .hdr file (flat or run-length encoded scanlines, "-Y H +X W").
    static std::optional<HdrImage> decodeRgbe(const std::vector<std::uint8_t>& bytes,
                                              std::string& problem);
};

/// The prefiltered environment, ready to upload: level i of `specular` is for roughness
/// i / (levels - 1), each half the size of the one before (an ordinary mipmap chain).
struct PrefilteredEnvironment {
    std::vector<HdrImage> specular;
    /// Irradiance / π as spherical harmonics (bands 0 to 2, in the order
    /// Y00, Y1-1, Y10, Y11, Y2-2, Y2-1, Y20, Y21, Y22): a Lambertian surface of albedo 1 with
    /// normal n reflects Σ sh[i] Y_i(n).
    std::array<glm::vec3, 9> sh{};

    /// Prefilters `source` into `levels` levels, the first `topWidth` wide (half as high).
    static PrefilteredEnvironment build(const HdrImage& source, int topWidth = 256, int levels = 6);
};

/// Unit direction to equirectangular coordinates (u, v) and back.
glm::vec2 equirectUv(glm::vec3 direction);
glm::vec3 equirectDirection(glm::vec2 uv);

/// The GL textures of a prefiltered environment. Needs the current GL context.
class EnvironmentMaps {
public:
    EnvironmentMaps() = default;
    ~EnvironmentMaps();
    EnvironmentMaps(const EnvironmentMaps&) = delete;
    EnvironmentMaps& operator=(const EnvironmentMaps&) = delete;

    /// Reads, prefilters and uploads the file; false with `problem` when it cannot. Logs
    /// nothing itself. A file is prefiltered once per process (kept by path, size and time
    /// written); later loads only upload it.
    bool load(const std::filesystem::path& file, std::string& problem);
    /// A plain grey surrounding, for when the file is missing.
    void loadUniform(glm::vec3 radiance);

    unsigned specularTexture() const { return m_texture; }
    /// The highest level of the chain (roughness 1).
    float maxLevel() const { return float(m_levels - 1); }
    const std::array<glm::vec3, 9>& sh() const { return m_sh; }
    /// Seconds the last load took to prefilter (on the CPU) and upload.
    double prefilterSeconds() const { return m_seconds; }

private:
    void upload(const PrefilteredEnvironment& env);

    unsigned m_texture = 0;
    int m_levels = 1;
    std::array<glm::vec3, 9> m_sh{};
    double m_seconds = 0.0;
};

} // namespace rt
