/*
 * Draws antialiased shapes into a buffer of float RGB pixels and encodes the result as a PNG in
 * memory. A shape is a signed distance function in pixels, negative inside, which goes to paint
 * together with the shape's bounds; paint turns distance into coverage and blends the colour over
 * what is there, so the order of calls decides what lies on top. Text becomes strokes, taken from
 * a table of polylines. Pixels are stored row by row from the top, and y grows downwards
 * throughout.
 */
#include "Picture.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>

namespace models {

// The top byte of rgb is ignored. 0xd9b46a splits into 217, 180 and 106, giving about (0.851,
// 0.706, 0.416).
glm::vec3 hex(std::uint32_t rgb) {
    return glm::vec3(float((rgb >> 16) & 0xff), float((rgb >> 8) & 0xff), float(rgb & 0xff)) /
           255.0f;
}

Picture::Picture(int width, int height, glm::vec3 background)
    : width_(width), height_(height), pixels_(std::size_t(width * height), background) {}

// lo and hi must enclose the shape, since pixels more than a small margin outside them are never
// tested.
template <class Distance>
void Picture::paint(glm::vec2 lo, glm::vec2 hi, glm::vec3 colour, Distance d) {
    // The margin leaves room for the soft edge, which reaches half a pixel past the outline.
    // Clamping to the picture crops shapes that overhang it, and one wholly outside gives an empty
    // range.
    int x0 = std::max(0, int(std::floor(lo.x - 2.0f)));
    int y0 = std::max(0, int(std::floor(lo.y - 2.0f)));
    int x1 = std::min(width_ - 1, int(std::ceil(hi.x + 2.0f)));
    int y1 = std::min(height_ - 1, int(std::ceil(hi.y + 2.0f)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // The distance is taken at the pixel's centre: 0 gives half cover, -0.5 or less full
            // cover, 0.25 a quarter and 0.5 or more none.
            float cover =
                std::clamp(0.5f - d(glm::vec2(float(x) + 0.5f, float(y) + 0.5f)), 0.0f, 1.0f);
            if (cover > 0.0f) {
                auto& px = pixels_[std::size_t(y * width_ + x)];
                px = glm::mix(px, colour, cover);
            }
        }
}

namespace {

float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // Clamping t keeps the nearest point on the segment, which gives strokes round ends. A segment
    // of zero length counts as the point a, avoiding a division by zero.
    float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// pts must not be empty, as front() needs an element.
void bounds(const std::vector<glm::vec2>& pts, glm::vec2& lo, glm::vec2& hi) {
    lo = hi = pts.front();
    for (auto p : pts) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
}

} // namespace

void Picture::stroke(const std::vector<glm::vec2>& polyline, float thickness, glm::vec3 colour) {
    if (polyline.empty())
        return;
    glm::vec2 lo, hi;
    bounds(polyline, lo, hi);
    float r = thickness / 2.0f;
    paint(lo - r, hi + r, colour, [&](glm::vec2 p) {
        // The nearest segment decides, and the whole polyline is painted in one pass, so joints
        // come out round and their soft edges are not blended twice. A single point has no
        // segments and becomes a dot of diameter thickness.
        float d = 1e9f;
        if (polyline.size() == 1)
            d = glm::length(p - polyline[0]);
        for (std::size_t i = 1; i < polyline.size(); ++i)
            d = std::min(d, segmentDistance(p, polyline[i - 1], polyline[i]));
        return d - r;
    });
}

void Picture::disc(glm::vec2 centre, float radius, glm::vec3 colour) {
    paint(centre - radius, centre + radius, colour,
          [&](glm::vec2 p) { return glm::length(p - centre) - radius; });
}

// radius runs to the middle of the band: radius 10 with thickness 4 covers 8 to 12.
void Picture::ring(glm::vec2 centre, float radius, float thickness, glm::vec3 colour) {
    float outer = radius + thickness / 2.0f;
    paint(centre - outer, centre + outer, colour, [&](glm::vec2 p) {
        return std::abs(glm::length(p - centre) - radius) - thickness / 2.0f;
    });
}

void Picture::box(glm::vec2 lo, glm::vec2 hi, float radius, glm::vec3 colour) {
    // half is the half-size of an inner rectangle, shrunk by radius on each side; growing it back
    // by radius below rounds the corners while the outer size stays hi - lo.
    glm::vec2 c = (lo + hi) / 2.0f, half = (hi - lo) / 2.0f - radius;
    paint(lo, hi, colour, [&](glm::vec2 p) {
        glm::vec2 q = glm::abs(p - c) - half;
        return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) -
               radius;
    });
}

// The corners must form a convex outline, in either winding, with no two neighbours equal, since a
// zero-length edge has no normal.
void Picture::polygon(const std::vector<glm::vec2>& corners, glm::vec3 colour) {
    glm::vec2 lo, hi;
    bounds(corners, lo, hi);
    glm::vec2 centre(0.0f);
    for (auto c : corners)
        centre += c;
    centre /= float(corners.size());
    paint(lo, hi, colour, [&](glm::vec2 p) {
        // The largest distance outside any edge's half-plane: exact inside and near the edges.
        float d = -1e9f;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            glm::vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
            glm::vec2 n = glm::normalize(glm::vec2(b.y - a.y, a.x - b.x));
            // The mean of the corners lies inside a convex outline, so a normal pointing towards
            // it is turned outwards.
            if (glm::dot(n, centre - a) > 0.0f)
                n = -n;
            d = std::max(d, glm::dot(p - a, n));
        }
        return d;
    });
}

// Angles run anticlockwise on screen from the right, because the sine is negated for y downwards;
// toDeg below fromDeg runs clockwise. The result has steps + 1 points, and steps must be at least
// 1.
std::vector<glm::vec2> arc(glm::vec2 centre, glm::vec2 radii, float fromDeg, float toDeg,
                           int steps) {
    std::vector<glm::vec2> pts;
    for (int i = 0; i <= steps; ++i) {
        double a =
            (fromDeg + (toDeg - fromDeg) * float(i) / float(steps)) * std::numbers::pi / 180.0;
        pts.push_back(centre + radii * glm::vec2(float(std::cos(a)), -float(std::sin(a))));
    }
    return pts;
}

namespace {

using Strokes = std::vector<std::vector<glm::vec2>>;

std::vector<glm::vec2> line(std::initializer_list<glm::vec2> pts) {
    return pts;
}

// Drawn as one stroke, the result also has a segment from the end of a to the start of b; in the
// '2' that is the diagonal down to the base line.
std::vector<glm::vec2> join(std::vector<glm::vec2> a, const std::vector<glm::vec2>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Glyphs in a box 0.6 wide and 1 tall, y downwards.
const std::map<char, Strokes>& glyphs() {
    static const std::map<char, Strokes> table = {
        {'0', {arc({0.3f, 0.5f}, {0.3f, 0.5f}, 0, 360, 40)}},
        {'1', {line({{0.12f, 0.22f}, {0.36f, 0.0f}, {0.36f, 1.0f}})}},
        {'2',
         {join(arc({0.3f, 0.3f}, {0.3f, 0.3f}, 160, -40, 16), line({{0.0f, 1.0f}, {0.6f, 1.0f}}))}},
        {'3',
         {arc({0.3f, 0.26f}, {0.28f, 0.26f}, 150, -90, 16),
          arc({0.3f, 0.74f}, {0.3f, 0.26f}, 90, -150, 16)}},
        {'4', {line({{0.45f, 1.0f}, {0.45f, 0.0f}, {0.0f, 0.7f}, {0.6f, 0.7f}})}},
        {'5',
         {join(line({{0.55f, 0.0f}, {0.08f, 0.0f}, {0.04f, 0.45f}}),
               arc({0.3f, 0.68f}, {0.3f, 0.32f}, 120, -150, 18))}},
        {'6',
         {arc({0.3f, 0.7f}, {0.3f, 0.3f}, 0, 360, 30),
          join(arc({0.3f, 0.7f}, {0.3f, 0.3f}, 180, 150, 2),
               line({{0.02f, 0.55f}, {0.1f, 0.25f}, {0.45f, 0.0f}}))}},
        {'7', {line({{0.0f, 0.0f}, {0.6f, 0.0f}, {0.2f, 1.0f}})}},
        {'8',
         {arc({0.3f, 0.25f}, {0.24f, 0.25f}, 0, 360, 30),
          arc({0.3f, 0.74f}, {0.3f, 0.26f}, 0, 360, 30)}},
        {'9',
         {arc({0.3f, 0.3f}, {0.3f, 0.3f}, 0, 360, 30),
          line({{0.6f, 0.3f}, {0.55f, 0.7f}, {0.15f, 1.0f}})}},
        {'F',
         {line({{0.55f, 0.0f}, {0.05f, 0.0f}, {0.05f, 1.0f}}),
          line({{0.05f, 0.48f}, {0.45f, 0.48f}})}},
    };
    return table;
}

} // namespace

void Picture::text(const std::string& s, glm::vec2 centre, float height, float thickness,
                   glm::vec3 colour) {
    const float advance = 0.85f; // glyph box 0.6 plus spacing, in heights
    // The last glyph has no spacing after it, hence the 0.25 taken off. Two characters at height
    // 100 span 145: 60 + 25 + 60.
    float total = (float(s.size()) * advance - 0.25f) * height;
    glm::vec2 origin(centre.x - total / 2.0f, centre.y - height / 2.0f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        auto g = glyphs().find(s[i]);
        // Glyphs before the unknown character have already been drawn when this throws.
        if (g == glyphs().end())
            throw std::invalid_argument(std::string("no glyph for ") + s[i]);
        for (const auto& strokePts : g->second) {
            std::vector<glm::vec2> pts;
            for (auto p : strokePts)
                pts.push_back(origin + glm::vec2(float(i) * advance * height, 0.0f) + p * height);
            stroke(pts, thickness, colour);
        }
    }
}

// Copies pixels over the old ones without blending, dropping those that fall outside; the fraction
// of at is cut off.
void Picture::blit(const Picture& other, glm::vec2 at) {
    int ox = int(at.x), oy = int(at.y);
    for (int y = 0; y < other.height_; ++y)
        for (int x = 0; x < other.width_; ++x) {
            int tx = ox + x, ty = oy + y;
            if (tx >= 0 && ty >= 0 && tx < width_ && ty < height_)
                pixels_[std::size_t(ty * width_ + tx)] =
                    other.pixels_[std::size_t(y * other.width_ + x)];
        }
}

std::vector<std::uint8_t> Picture::png() const {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back to this setjmp, so it has to come before the writing
    // calls. The null tests go first because png_jmpbuf needs a valid png.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("PNG encoding failed");
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t size) {
            auto* v = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
            v->insert(v->end(), data, data + size);
        },
        nullptr);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, png_uint_32(width_), png_uint_32(height_), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<std::uint8_t> row(std::size_t(width_) * 3);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // Clamping comes before the conversion to a byte, which could not hold a value beyond
            // 0 to 255. A channel of 0.5 becomes 127.5 and rounds to 128.
            auto c = glm::clamp(pixels_[std::size_t(y * width_ + x)], 0.0f, 1.0f);
            for (int k = 0; k < 3; ++k)
                row[std::size_t(x * 3 + k)] = std::uint8_t(std::lround(c[k] * 255.0f));
        }
        png_write_row(png, row.data());
    }
    // Writes the closing chunk, without which out is not a complete PNG.
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

} // namespace models
