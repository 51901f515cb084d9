#include "Geometry.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace models {

std::uint32_t Mesh::vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    positions.push_back(p);
    normals.push_back(glm::normalize(n));
    uvs.push_back(uv);
    return std::uint32_t(positions.size() - 1);
}

void Mesh::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

void Mesh::append(const Mesh& other, glm::vec3 offset) {
    auto base = std::uint32_t(positions.size());
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(other.positions[i] + offset);
        normals.push_back(other.normals[i]);
        uvs.push_back(other.uvs[i]);
    }
    for (auto i : other.indices)
        indices.push_back(base + i);
}

Outline rectangle(float width, float height, float radius, int segments) {
    return {width / 2.0f, height / 2.0f, radius, segments};
}

Outline circle(float diameter, int segments) {
    return {diameter / 2.0f, diameter / 2.0f, diameter / 2.0f, segments};
}

namespace {

constexpr float kFlat = 1e-6f; // a straight edge shorter than this is left out

struct Point {
    glm::vec2 p;
    glm::vec2 n; // outward, in the plane
};

// The outline shrunk by `inset` all round, counter-clockwise seen from the front. Every inset
// of one outline gives the same number of points, so that rings join point to point.
std::vector<Point> ring(const Outline& o, float inset) {
    float r = o.radius - inset;
    if (r < 1e-4f)
        throw std::invalid_argument("outline radius too small for its round or bevel");
    float sx = o.halfWidth - o.radius; // half lengths of the straight edges
    float sy = o.halfHeight - o.radius;
    if (sx < -kFlat || sy < -kFlat)
        throw std::invalid_argument("outline radius larger than its half sides");
    const glm::vec2 centres[4] = {{sx, sy}, {-sx, sy}, {-sx, -sy}, {sx, -sy}};
    // The straight edge before corner c: vertical before corners 0 and 2, horizontal before 1, 3.
    const bool edgeBefore[4] = {sy > kFlat, sx > kFlat, sy > kFlat, sx > kFlat};
    std::vector<Point> pts;
    for (int c = 0; c < 4; ++c) {
        for (int k = 0; k <= o.segments; ++k) {
            if (k == 0 && !edgeBefore[c])
                continue; // same point as the previous corner's last one
            double a = (double(c) + double(k) / o.segments) * std::numbers::pi / 2.0;
            glm::vec2 n(float(std::cos(a)), float(std::sin(a)));
            pts.push_back({centres[c] + n * r, n});
        }
    }
    return pts;
}

glm::vec2 planarUv(glm::vec2 p, const Outline& o, const UvRect& uv) {
    float u = (p.x + o.halfWidth) / (2.0f * o.halfWidth);
    float v = (o.halfHeight - p.y) / (2.0f * o.halfHeight);
    return uv.min + (uv.max - uv.min) * glm::vec2(u, v);
}

// One profile ring of a solid: the outline at an inset, at a height, with the profile's normal
// (`side` along the outline's outward normal, `front` along +Z).
struct Profile {
    float inset;
    float z;
    float side;
    float front;
    bool hardEdgeBefore; // starts a new band of vertices
};

std::vector<Profile> frontProfile(float depth, float round, float bevel, int steps) {
    std::vector<Profile> rings;
    if (round > 0.0f) {
        rings.push_back({0.0f, 0.0f, 1.0f, 0.0f, true});
        rings.push_back({0.0f, depth - round, 1.0f, 0.0f, false});
        for (int k = 1; k <= steps; ++k) {
            double phi = double(k) / steps * std::numbers::pi / 2.0;
            rings.push_back({round * float(1.0 - std::cos(phi)),
                             depth - round + round * float(std::sin(phi)), float(std::cos(phi)),
                             float(std::sin(phi)), false});
        }
    } else if (bevel > 0.0f) {
        rings.push_back({0.0f, 0.0f, 1.0f, 0.0f, true});
        rings.push_back({0.0f, depth - bevel, 1.0f, 0.0f, false});
        rings.push_back({0.0f, depth - bevel, 1.0f, 1.0f, true});
        rings.push_back({bevel, depth, 1.0f, 1.0f, false});
    } else {
        rings.push_back({0.0f, 0.0f, 1.0f, 0.0f, true});
        rings.push_back({0.0f, depth, 1.0f, 0.0f, false});
    }
    return rings;
}

// The walls between consecutive rings of one band. `inward` flips the normals and the winding,
// for the wall of a window.
void walls(Mesh& m, const Outline& o, const std::vector<Profile>& profile, glm::vec2 centre,
           bool inward, const UvRect& uv, const Outline& uvOutline) {
    std::vector<std::uint32_t> previous;
    for (const auto& pr : profile) {
        auto pts = ring(o, pr.inset);
        std::vector<std::uint32_t> current;
        for (const auto& pt : pts) {
            glm::vec3 n(pt.n * pr.side, pr.front);
            if (inward)
                n = glm::vec3(-n.x, -n.y, n.z);
            glm::vec2 p = pt.p + centre;
            current.push_back(m.vertex({p, pr.z}, n, planarUv(p, uvOutline, uv)));
        }
        if (!pr.hardEdgeBefore && !previous.empty()) {
            auto count = current.size();
            for (std::size_t i = 0; i < count; ++i) {
                auto j = (i + 1) % count;
                if (!inward) {
                    m.triangle(previous[i], previous[j], current[j]);
                    m.triangle(previous[i], current[j], current[i]);
                } else {
                    m.triangle(previous[i], current[j], previous[j]);
                    m.triangle(previous[i], current[i], current[j]);
                }
            }
        }
        previous = std::move(current);
    }
}

void cap(Mesh& m, const Outline& o, float inset, float z, bool front, const UvRect& uv) {
    auto pts = ring(o, inset);
    glm::vec3 n(0.0f, 0.0f, front ? 1.0f : -1.0f);
    auto c = m.vertex({0.0f, 0.0f, z}, n, planarUv({0.0f, 0.0f}, o, uv));
    std::vector<std::uint32_t> idx;
    for (const auto& pt : pts)
        idx.push_back(m.vertex({pt.p, z}, n, planarUv(pt.p, o, uv)));
    for (std::size_t i = 0; i < idx.size(); ++i) {
        auto j = (i + 1) % idx.size();
        if (front)
            m.triangle(c, idx[i], idx[j]);
        else
            m.triangle(c, idx[j], idx[i]);
    }
}

} // namespace

Mesh slab(const Slab& s) {
    Mesh m;
    auto profile = frontProfile(s.depth, s.frontRound, s.frontBevel, s.roundSteps);
    walls(m, s.outline, profile, {0.0f, 0.0f}, false, s.uv, s.outline);
    cap(m, s.outline, profile.back().inset, s.depth, true, s.uv);
    cap(m, s.outline, 0.0f, 0.0f, false, s.uv);
    return m;
}

Mesh frame(const Frame& f) {
    if (f.inner.segments != f.outer.segments)
        throw std::invalid_argument("frame outlines differ in corner segments");
    Mesh m;
    UvRect uv;
    auto profile = frontProfile(f.depth, f.frontRound, 0.0f, f.roundSteps);
    walls(m, f.outer, profile, {0.0f, 0.0f}, false, uv, f.outer);
    std::vector<Profile> window = {{0.0f, 0.0f, 1.0f, 0.0f, true},
                                   {0.0f, f.depth, 1.0f, 0.0f, false}};
    walls(m, f.inner, window, f.innerCentre, true, uv, f.outer);
    auto outerFront = ring(f.outer, profile.back().inset);
    auto outerBack = ring(f.outer, 0.0f);
    auto inner = ring(f.inner, 0.0f);
    if (inner.size() != outerFront.size())
        throw std::invalid_argument("frame outlines differ in their straight edges");
    // The front and back faces join the two outlines point to point.
    for (int face = 0; face < 2; ++face) {
        bool front = face == 0;
        float z = front ? f.depth : 0.0f;
        glm::vec3 n(0.0f, 0.0f, front ? 1.0f : -1.0f);
        const auto& outer = front ? outerFront : outerBack;
        std::vector<std::uint32_t> o, i;
        for (const auto& pt : outer)
            o.push_back(m.vertex({pt.p, z}, n, planarUv(pt.p, f.outer, uv)));
        for (const auto& pt : inner) {
            glm::vec2 p = pt.p + f.innerCentre;
            i.push_back(m.vertex({p, z}, n, planarUv(p, f.outer, uv)));
        }
        // Each quad between the outlines is split along the diagonal that keeps both halves
        // facing the right way: where the frame is wider at the sides than at the top, the
        // corners' quads are skewed and only one diagonal does.
        auto ccw = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
            glm::vec3 pa = m.positions[a], pb = m.positions[b], pc = m.positions[c];
            return glm::cross(pb - pa, pc - pa).z > 0.0f;
        };
        auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
            if (front)
                m.triangle(a, b, c);
            else
                m.triangle(a, c, b);
        };
        for (std::size_t k = 0; k < o.size(); ++k) {
            auto l = (k + 1) % o.size();
            // Counter-clockwise seen from the front: i[k], o[k], o[l], i[l].
            if (ccw(i[k], o[k], o[l]) && ccw(i[k], o[l], i[l])) {
                add(i[k], o[k], o[l]);
                add(i[k], o[l], i[l]);
            } else if (ccw(o[k], o[l], i[l]) && ccw(o[k], i[l], i[k])) {
                add(o[k], o[l], i[l]);
                add(o[k], i[l], i[k]);
            } else {
                throw std::invalid_argument("frame outlines too far apart in shape to join");
            }
        }
    }
    return m;
}

Mesh panel(float width, float height, UvRect uv) {
    Mesh m;
    glm::vec3 n(0.0f, 0.0f, 1.0f);
    float x = width / 2.0f, y = height / 2.0f;
    auto a = m.vertex({-x, -y, 0.0f}, n, {uv.min.x, uv.max.y});
    auto b = m.vertex({x, -y, 0.0f}, n, {uv.max.x, uv.max.y});
    auto c = m.vertex({x, y, 0.0f}, n, {uv.max.x, uv.min.y});
    auto d = m.vertex({-x, y, 0.0f}, n, {uv.min.x, uv.min.y});
    m.triangle(a, b, c);
    m.triangle(a, c, d);
    return m;
}

Mesh grille(const Grille& g) {
    Mesh one = slab(g.hole);
    Mesh m;
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.columns; ++c) {
            glm::vec2 at((float(c) - float(g.columns - 1) / 2.0f) * g.pitch.x,
                         (float(g.rows - 1) / 2.0f - float(r)) * g.pitch.y);
            m.append(one, {at, 0.0f});
        }
    return m;
}

} // namespace models
