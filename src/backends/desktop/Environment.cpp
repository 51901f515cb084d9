/*
 * Turns a Radiance HDR panorama into image-based lighting: a mip chain of reflections blurred by
 * roughness, and nine spherical harmonic coefficients for diffuse light. EnvironmentMaps::load
 * decodes the file with HdrImage::decodeRgbe, prefilters it with PrefilteredEnvironment::build and
 * uploads the result, or takes a finished result from a cache shared by the whole process.
 * Decoding and prefiltering run on the CPU; upload and the destructor need a current GL context.
 * One mapping between directions and picture coordinates serves every step, so equirectUv and
 * equirectDirection must stay inverses.
 */
#include "backends/desktop/Environment.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <sstream>

namespace rt {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// One scanline of a Radiance file into RGBE bytes; `at` moves past it.
bool readScanline(const std::vector<std::uint8_t>& b, std::size_t& at, int width,
                  std::vector<std::uint8_t>& line) {
    const auto w = std::size_t(width);
    line.assign(w * 4, 0);
    // A run-length scanline starts with the bytes 2, 2 and then the width in two bytes, high byte
    // first, with its top bit clear. That form exists only for widths from 8 to 32767; anything
    // else is read as plain RGBE pixels.
    const bool rle = width >= 8 && width < 32768 && at + 4 <= b.size() && b[at] == 2 &&
                     b[at + 1] == 2 && (b[at + 2] & 0x80) == 0;
    if (!rle) {
        if (at + w * 4 > b.size()) {
            return false;
        }
        std::memcpy(line.data(), &b[at], w * 4);
        at += w * 4;
        return true;
    }
    // The stored width must match the picture's: bytes 4 and 0 mean 4 * 256 + 0 = 1024.
    if ((std::size_t(b[at + 2]) << 8 | b[at + 3]) != w) {
        return false;
    }
    at += 4;
    // The components are stored one after another, all R, then all G, B and E, and are interleaved
    // here into four bytes a pixel.
    for (std::size_t c = 0; c < 4; ++c) {
        std::size_t x = 0;
        while (x < w) {
            if (at >= b.size()) {
                return false;
            }
            std::size_t count = b[at++];
            // Above 128 the count is a run: 131 repeats the next byte 3 times. Up to 128 it is
            // that many literal bytes. Zero is refused, as is a count that would pass the end of
            // the row or of the data.
            if (count > 128) {
                count -= 128;
                if (at >= b.size() || x + count > w) {
                    return false;
                }
                const std::uint8_t v = b[at++];
                for (std::size_t i = 0; i < count; ++i) {
                    line[(x++) * 4 + c] = v;
                }
            } else {
                if (count == 0 || at + count > b.size() || x + count > w) {
                    return false;
                }
                for (std::size_t i = 0; i < count; ++i) {
                    line[(x++) * 4 + c] = b[at++];
                }
            }
        }
    }
    return true;
}

// Mirrors the 32 bits and scales by 2^-32, so that successive indices spread evenly over 0 to 1: 1
// gives 0.5, 2 gives 0.25, 3 gives 0.75.
float radicalInverse(std::uint32_t bits) {
    bits = (bits << 16u) | (bits >> 16u);
    bits = ((bits & 0x55555555u) << 1u) | ((bits & 0xAAAAAAAAu) >> 1u);
    bits = ((bits & 0x33333333u) << 2u) | ((bits & 0xCCCCCCCCu) >> 2u);
    bits = ((bits & 0x0F0F0F0Fu) << 4u) | ((bits & 0xF0F0F0F0u) >> 4u);
    bits = ((bits & 0x00FF00FFu) << 8u) | ((bits & 0xFF00FF00u) >> 8u);
    return float(bits) * 2.3283064365386963e-10f;
}

// The real spherical harmonics of bands 0 to 2 at a unit direction.
std::array<float, 9> shBasis(glm::vec3 d) {
    // The order matters: build weighs entry 0 as band 0, entries 1 to 3 as band 1 and 4 to 8 as
    // band 2. Whoever evaluates the coefficients must use the same order and constants.
    return {0.282095f,
            0.488603f * d.y,
            0.488603f * d.z,
            0.488603f * d.x,
            1.092548f * d.x * d.y,
            1.092548f * d.y * d.z,
            0.315392f * (3.0f * d.z * d.z - 1.0f),
            1.092548f * d.x * d.z,
            0.546274f * (d.x * d.x - d.y * d.y)};
}

} // namespace

glm::vec2 equirectUv(glm::vec3 d) {
    const float u = 0.5f + std::atan2(d.x, d.z) / (2.0f * kPi);
    const float v = std::acos(std::clamp(d.y, -1.0f, 1.0f)) / kPi;
    return {u, v};
}

// The inverse of equirectUv, giving a unit vector: (0.75, 0.5) makes both angles π/2 and returns
// +x.
glm::vec3 equirectDirection(glm::vec2 uv) {
    const float phi = (uv.x - 0.5f) * 2.0f * kPi;
    const float theta = uv.y * kPi;
    const float s = std::sin(theta);
    return {s * std::sin(phi), std::cos(theta), s * std::cos(phi)};
}

// Columns wrap, since the panorama closes on itself, and rows clamp at the poles. The second
// modulo handles negative x: at width 8, -1 becomes 7.
glm::vec3 HdrImage::at(int x, int y) const {
    x = ((x % width) + width) % width;
    y = std::clamp(y, 0, height - 1);
    const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

// Bilinear, with texel centres at half positions. At width 8, u = 0 gives fx = -0.5 and blends
// columns 7 and 0 equally, so no seam shows where the panorama closes.
glm::vec3 HdrImage::sample(glm::vec2 uv) const {
    const float fx = uv.x * float(width) - 0.5f;
    const float fy = uv.y * float(height) - 0.5f;
    const float x0 = std::floor(fx);
    const float y0 = std::floor(fy);
    const float tx = fx - x0;
    const float ty = fy - y0;
    const int ix = int(x0);
    const int iy = int(y0);
    return glm::mix(glm::mix(at(ix, iy), at(ix + 1, iy), tx),
                    glm::mix(at(ix, iy + 1), at(ix + 1, iy + 1), tx), ty);
}

// Averages blocks of sx by sy texels. The block side is normally 2, but 1 where the picture is
// already one texel wide or high, and 3 for a side of 3.
HdrImage HdrImage::half() const {
    HdrImage h;
    h.width = std::max(1, width / 2);
    h.height = std::max(1, height / 2);
    h.rgb.resize(std::size_t(h.width) * std::size_t(h.height) * 3);
    const int sx = width / h.width;
    const int sy = height / h.height;
    for (int y = 0; y < h.height; ++y) {
        for (int x = 0; x < h.width; ++x) {
            glm::vec3 sum(0.0f);
            for (int j = 0; j < sy; ++j) {
                for (int i = 0; i < sx; ++i) {
                    sum += at(x * sx + i, y * sy + j);
                }
            }
            sum /= float(sx * sy);
            const std::size_t o = (std::size_t(y) * std::size_t(h.width) + std::size_t(x)) * 3;
            h.rgb[o] = sum.r;
            h.rgb[o + 1] = sum.g;
            h.rgb[o + 2] = sum.b;
        }
    }
    return h;
}

std::optional<HdrImage> HdrImage::decodeRgbe(const std::vector<std::uint8_t>& bytes,
                                             std::string& problem) {
    std::size_t at = 0;
    // Returns the text up to the newline and steps past it. At the end of the data it returns an
    // empty string and leaves the position beyond the size, so later checks compare with >= and
    // not ==.
    auto line = [&]() {
        std::string s;
        while (at < bytes.size() && bytes[at] != '\n') {
            s += char(bytes[at++]);
        }
        ++at;
        return s;
    };
    const std::string magic = line();
    if (magic.rfind("#?", 0) != 0) {
        problem = "not a Radiance HDR file (it does not start with \"#?\")";
        return std::nullopt;
    }
    for (;;) {
        // Checked before each line, because an empty string from exhausted data would otherwise
        // pass for the blank line that ends the header.
        if (at >= bytes.size()) {
            problem = "the header does not end";
            return std::nullopt;
        }
        const std::string h = line();
        if (h.empty()) {
            break;
        }
        if (h.rfind("FORMAT=", 0) == 0 && h != "FORMAT=32-bit_rle_rgbe") {
            problem = "only FORMAT=32-bit_rle_rgbe is read, not " + h.substr(7);
            return std::nullopt;
        }
    }
    std::istringstream size(line());
    std::string ya;
    std::string xa;
    HdrImage img;
    size >> ya >> img.height >> xa >> img.width;
    // The sizes are checked before they decide how much memory is allocated.
    if (ya != "-Y" || xa != "+X" || img.width <= 0 || img.height <= 0 || img.width > 16384 ||
        img.height > 16384) {
        problem = "only pictures of rows from the top (\"-Y H +X W\") are read";
        return std::nullopt;
    }
    img.rgb.resize(std::size_t(img.width) * std::size_t(img.height) * 3);
    std::vector<std::uint8_t> scan;
    for (int y = 0; y < img.height; ++y) {
        if (!readScanline(bytes, at, img.width, scan)) {
            problem = "scanline " + std::to_string(y) + " is cut short or malformed";
            return std::nullopt;
        }
        for (int x = 0; x < img.width; ++x) {
            const std::uint8_t* p = &scan[std::size_t(x) * 4];
            // The shared exponent is biased by 128, and 8 more scale the mantissa bytes from
            // 0..255 to fractions: exponent 129 and mantissa 128 give 128 * 2^-7 = 1.0. Exponent 0
            // means black.
            const float f = p[3] == 0 ? 0.0f : std::ldexp(1.0f, int(p[3]) - 136);
            const std::size_t o = (std::size_t(y) * std::size_t(img.width) + std::size_t(x)) * 3;
            img.rgb[o] = float(p[0]) * f;
            img.rgb[o + 1] = float(p[1]) * f;
            img.rgb[o + 2] = float(p[2]) * f;
        }
    }
    return img;
}

// Each specular level is the source blurred for one roughness, from 0 at level 0 to 1 at the last.
// Reflections are gathered by importance sampling, and the diffuse part is projected separately
// onto the harmonics.
PrefilteredEnvironment PrefilteredEnvironment::build(const HdrImage& source, int topWidth,
                                                     int levels) {
    PrefilteredEnvironment env;
    // The source as a pyramid, for sampling it with a footprint (filtered importance
    // sampling): few samples then give a smooth result.
    std::vector<HdrImage> pyramid{source};
    // Halving stops at a width of 8 or less, so a source that narrow is its own whole pyramid.
    while (pyramid.back().width > 8) {
        pyramid.push_back(pyramid.back().half());
    }
    // Blends the two pyramid levels around lod: 2.25 takes three quarters of level 2 and one
    // quarter of level 3. The clamp keeps both indices inside the pyramid.
    auto sampleAt = [&](glm::vec2 uv, float lod) {
        lod = std::clamp(lod, 0.0f, float(pyramid.size() - 1));
        const auto l0 = std::size_t(lod);
        const std::size_t l1 = std::min(l0 + 1, pyramid.size() - 1);
        const float t = lod - float(l0);
        return glm::mix(pyramid[l0].sample(uv), pyramid[l1].sample(uv), t);
    };

    // Level 0 is the mirror: the source at the top size.
    std::size_t top = 0;
    // Picks the first level no wider than topWidth: for a source 4096 wide and a top of 1024 that
    // is level 2. A narrower source is kept at its size, never enlarged.
    while (top + 1 < pyramid.size() && pyramid[top].width > topWidth) {
        ++top;
    }
    env.specular.push_back(pyramid[top]);
    // The mean solid angle of a source texel, the full sphere divided by the texel count; it is
    // the unit in which the sample footprints below are measured.
    const float texelSolidAngle = 4.0f * kPi / float(source.width * source.height);
    for (int level = 1; level < levels; ++level) {
        // With three levels, level 1 has roughness 0.5, a = 0.25 and a2 = 0.0625, and level 2 has
        // roughness 1.
        const float roughness = float(level) / float(levels - 1);
        const float a = roughness * roughness;
        const float a2 = a * a;
        HdrImage out;
        // Halving with a floor of 1 is GL's own rule for mip sizes. upload makes each level a mip
        // of one texture, which would be incomplete with other sizes.
        out.width = std::max(1, env.specular.back().width / 2);
        out.height = std::max(1, env.specular.back().height / 2);
        out.rgb.resize(std::size_t(out.width) * std::size_t(out.height) * 3);
        const std::uint32_t samples = level == 1 ? 48u : 64u;
        for (int y = 0; y < out.height; ++y) {
            for (int x = 0; x < out.width; ++x) {
                const glm::vec3 n = equirectDirection(
                    {(float(x) + 0.5f) / float(out.width), (float(y) + 0.5f) / float(out.height)});
                // The helper axis must not be parallel to n: near the poles the cross product with
                // +y would shrink to zero and normalising it would give NaN.
                const glm::vec3 up =
                    std::abs(n.y) < 0.999f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
                const glm::vec3 tx = glm::normalize(glm::cross(up, n));
                const glm::vec3 ty = glm::cross(n, tx);
                glm::vec3 sum(0.0f);
                float weight = 0.0f;
                for (std::uint32_t i = 0; i < samples; ++i) {
                    const float e1 = (float(i) + 0.5f) / float(samples);
                    const float e2 = radicalInverse(i);
                    const float phi = 2.0f * kPi * e1;
                    // Draws the half vector from the GGX distribution. e2 = 0 gives the normal
                    // itself and larger values tilt away, further the rougher the surface: at a2 =
                    // 1, e2 = 0.75 gives a cosine of 0.5.
                    const float cosTheta = std::sqrt((1.0f - e2) / (1.0f + (a2 - 1.0f) * e2));
                    const float sinTheta = std::sqrt(1.0f - cosTheta * cosTheta);
                    const glm::vec3 h = tx * (sinTheta * std::cos(phi)) +
                                        ty * (sinTheta * std::sin(phi)) + n * cosTheta;
                    // The view is taken along the normal: N = V = R.
                    const glm::vec3 l = 2.0f * glm::dot(n, h) * h - n;
                    const float nl = glm::dot(n, l);
                    // A reflection below the horizon adds neither light nor weight, so it does not
                    // darken the average.
                    if (nl <= 0.0f) {
                        continue;
                    }
                    const float nh = cosTheta;
                    const float d = a2 / (kPi * std::pow(nh * nh * (a2 - 1.0f) + 1.0f, 2.0f));
                    // The density of l is d * nh / (4 * vh); with the view along the normal nh
                    // equals vh, which leaves d / 4.
                    const float pdf = d / 4.0f;
                    const float sampleSolidAngle = 1.0f / (float(samples) * pdf + 1e-6f);
                    // Each pyramid level covers four times the area, hence half of log2, and the 1
                    // adds a level of blur. A sample spanning 16 source texels reads level 0.5 * 4
                    // + 1 = 3.
                    const float lod = 0.5f * std::log2(sampleSolidAngle / texelSolidAngle) + 1.0f;
                    sum += sampleAt(equirectUv(l), lod) * nl;
                    weight += nl;
                }
                // Dividing by the summed cosines keeps brightness: a uniform source comes out
                // unchanged. The lower bound avoids dividing by zero.
                sum /= std::max(weight, 1e-6f);
                const std::size_t o =
                    (std::size_t(y) * std::size_t(out.width) + std::size_t(x)) * 3;
                out.rgb[o] = sum.r;
                out.rgb[o + 1] = sum.g;
                out.rgb[o + 2] = sum.b;
            }
        }
        env.specular.push_back(std::move(out));
    }

    // Irradiance from a small level: the diffuse light varies slowly.
    const HdrImage* small = &pyramid.back();
    for (const auto& p : pyramid) {
        if (p.width <= 64) {
            small = &p;
            break;
        }
    }
    std::array<glm::vec3, 9> l{};
    for (int y = 0; y < small->height; ++y) {
        const float theta = (float(y) + 0.5f) / float(small->height) * kPi;
        // The solid angle of a texel in this row. The sine shrinks it towards the poles, where the
        // panorama stretches few directions over a whole row.
        const float dOmega =
            (2.0f * kPi / float(small->width)) * (kPi / float(small->height)) * std::sin(theta);
        for (int x = 0; x < small->width; ++x) {
            const glm::vec3 d = equirectDirection({(float(x) + 0.5f) / float(small->width),
                                                   (float(y) + 0.5f) / float(small->height)});
            const auto basis = shBasis(d);
            const glm::vec3 c = small->at(x, y) * dOmega;
            for (std::size_t i = 0; i < 9; ++i) {
                l[i] += c * basis[i];
            }
        }
    }
    // Convolution with the clamped cosine (π, 2π/3, π/4 per band), then divided by π.
    static constexpr float kBand[9] = {1.0f,  2.0f / 3.0f, 2.0f / 3.0f, 2.0f / 3.0f, 0.25f,
                                       0.25f, 0.25f,       0.25f,       0.25f};
    // Uniform radiance 1 gives l[0] = 4π * 0.282095, about 3.545; multiplied by the basis constant
    // 0.282095 again it returns 1, so evaluating the coefficients yields irradiance already
    // divided by π.
    for (std::size_t i = 0; i < 9; ++i) {
        env.sh[i] = l[i] * kBand[i];
    }
    return env;
}

namespace {

// Prefiltered environments by file (path, size and time written): a process that makes
// several renderers (tests, a window after a failed start) prefilters each file once.
struct CachedEnvironment {
    std::string key;
    PrefilteredEnvironment env;
};

// Entries hold CPU data and no GL names, so they can be uploaded into any later context. Adding
// one may move the others; don't keep a reference to an entry across a load.
std::vector<CachedEnvironment>& environmentCache() {
    static std::vector<CachedEnvironment> cache;
    return cache;
}

} // namespace

EnvironmentMaps::~EnvironmentMaps() {
    // Zero means nothing was ever uploaded.
    if (m_texture) {
        glDeleteTextures(1, &m_texture);
    }
}

// On failure problem is set and the maps uploaded before stay as they were. m_seconds covers the
// whole successful call, whether it hit the cache or did the full work.
bool EnvironmentMaps::load(const std::filesystem::path& file, std::string& problem) {
    const auto start = std::chrono::steady_clock::now();
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    const auto written = std::filesystem::last_write_time(file, ec);
    const std::string key = file.string() + ":" + std::to_string(size) + ":" +
                            std::to_string(written.time_since_epoch().count());
    for (const auto& c : environmentCache()) {
        // When the write time cannot be read the key identifies nothing, so the cache is neither
        // searched here nor filled below.
        if (!ec && c.key == key) {
            upload(c.env);
            m_seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            return true;
        }
    }
    std::ifstream in{file, std::ios::binary};
    if (!in) {
        problem = "there is no such file";
        return false;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    auto image = HdrImage::decodeRgbe(bytes, problem);
    if (!image) {
        return false;
    }
    auto env = PrefilteredEnvironment::build(*image);
    // The upload must come before the cache entry, which moves env away.
    upload(env);
    if (!ec) {
        environmentCache().push_back({key, std::move(env)});
    }
    m_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return true;
}

// Light of equal radiance from every direction, sent through the same build and upload as a file.
// The 8 by 4 picture gives levels of 8x4, 4x2 and 2x1; the cache and m_seconds are not touched.
void EnvironmentMaps::loadUniform(glm::vec3 radiance) {
    HdrImage flat;
    flat.width = 8;
    flat.height = 4;
    flat.rgb.resize(8 * 4 * 3);
    for (std::size_t i = 0; i < flat.rgb.size(); i += 3) {
        flat.rgb[i] = radiance.r;
        flat.rgb[i + 1] = radiance.g;
        flat.rgb[i + 2] = radiance.b;
    }
    upload(PrefilteredEnvironment::build(flat, 8, 3));
}

void EnvironmentMaps::upload(const PrefilteredEnvironment& env) {
    // A later upload reuses the same texture name, so the name stays valid while its contents
    // change.
    if (!m_texture) {
        glGenTextures(1, &m_texture);
    }
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // Rows are three 4-byte floats a texel, always a multiple of 4 bytes, so no row padding is
    // expected.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    for (std::size_t i = 0; i < env.specular.size(); ++i) {
        const auto& l = env.specular[i];
        glTexImage2D(GL_TEXTURE_2D, GLint(i), GL_RGB16F, l.width, l.height, 0, GL_RGB, GL_FLOAT,
                     l.rgb.data());
    }
    m_levels = int(env.specular.size());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // The chain usually stops before 1x1; without this limit GL would count the missing levels and
    // treat the texture as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, m_levels - 1);
    // Reading between two mips blends the two nearest roughness levels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The same edge rules as HdrImage::at: columns wrap around the horizon, rows stop at the
    // poles.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    m_sh = env.sh;
}

} // namespace rt
