/*
 * Builds the shared pieces of the device models: materials in the document, symbols painted on a
 * Picture, and meshes from outlines. A material call looks its name up in `byName_` and adds to
 * the document only on a miss, so a repeated name costs nothing and gives back the first index.
 * The symbol functions scale fixed 0..1 coordinates to the canvas; `addKeys` joins the three
 * sides, painting a symbol into a material and hanging the mesh that wears it under a parent node.
 * The mesh helpers hold no state and fill in a Slab, Frame or Grille description.
 */
#include "Kit.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace models {

// Gives -1 for an unknown name, which is why callers test for `i >= 0`: index 0 counts as a valid
// material.
int Kit::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? -1 : it->second;
}

// The name alone is the key. A second call with the same name but another colour or roughness
// returns the first material unchanged, so a different look needs a different name.
int Kit::plastic(const std::string& name, glm::vec3 colour, float roughness) {
    if (int i = find(name); i >= 0)
        return i;
    Material m;
    m.name = name;
    m.colour = glm::vec4(colour, 1.0f);
    m.roughness = roughness;
    // The right side of the assignment is evaluated first, so if `addMaterial` throws, no entry
    // for the name is left in the map.
    return byName_[name] = doc_.addMaterial(m);
}

int Kit::metal(const std::string& name, glm::vec3 colour, float roughness) {
    if (int i = find(name); i >= 0)
        return i;
    Material m;
    m.name = name;
    m.colour = glm::vec4(colour, 1.0f);
    m.metallic = 1.0f;
    m.roughness = roughness;
    return byName_[name] = doc_.addMaterial(m);
}

int Kit::glass(const std::string& name) {
    if (int i = find(name); i >= 0)
        return i;
    Material m;
    m.name = name;
    m.colour = glm::vec4(0.92f, 0.95f, 0.97f, 0.12f);
    m.roughness = 0.05f;
    // Goes with the 0.12 alpha above; the other materials made here keep alpha at 1 or take their
    // colour from an image, and leave `blend` alone.
    m.blend = true;
    return byName_[name] = doc_.addMaterial(m);
}

int Kit::screenOff(const std::string& name) {
    if (int i = find(name); i >= 0)
        return i;
    Material m;
    m.name = name;
    m.colour = glm::vec4(0.012f, 0.014f, 0.018f, 1.0f);
    m.roughness = 0.08f;
    return byName_[name] = doc_.addMaterial(m);
}

int Kit::lamp(const std::string& name, glm::vec3 colour) {
    if (int i = find(name); i >= 0)
        return i;
    Material m;
    m.name = name;
    m.colour = glm::vec4(colour, 1.0f);
    // The same colour serves as base and as emission, so the lamp keeps its hue whether lit by the
    // scene or by itself.
    m.emissive = colour;
    m.roughness = 0.2f;
    return byName_[name] = doc_.addMaterial(m);
}

int Kit::rubber(const std::string& name) {
    if (int i = find(name); i >= 0)
        return i;
    Material m;
    m.name = name;
    m.colour = glm::vec4(0.035f, 0.035f, 0.04f, 1.0f);
    m.roughness = 0.85f;
    return byName_[name] = doc_.addMaterial(m);
}

int Kit::grilleMaterial(const std::string& name) {
    if (int i = find(name); i >= 0)
        return i;
    Material m;
    m.name = name;
    m.colour = glm::vec4(0.06f, 0.065f, 0.07f, 1.0f);
    m.roughness = 0.7f;
    return byName_[name] = doc_.addMaterial(m);
}

// The caller has already drawn `picture`, but on a repeated name it is neither encoded nor stored,
// and the earlier image stays in use.
int Kit::pictured(const std::string& name, const Picture& picture, float roughness,
                  float metallic) {
    if (int i = find(name); i >= 0)
        return i;
    Material m;
    m.name = name;
    m.roughness = roughness;
    m.metallic = metallic;
    m.image = doc_.addImage(name, picture.png());
    return byName_[name] = doc_.addMaterial(m);
}

int Kit::printed(const std::string& name, int width, int height, glm::vec3 background,
                 const std::function<void(Picture&)>& draw, float roughness, float metallic) {
    // The lookup comes before the canvas is made, so `draw` does not run at all for a known name.
    // On a miss it runs once, before this call returns, so it may capture the caller's locals by
    // reference.
    if (int i = find(name); i >= 0)
        return i;
    Picture p(width, height, background);
    draw(p);
    Material m;
    m.name = name;
    m.roughness = roughness;
    m.metallic = metallic;
    m.image = doc_.addImage(name, p.png());
    return byName_[name] = doc_.addMaterial(m);
}

namespace symbol {

namespace {
// Canvas units per symbol unit: symbols are drawn on a 0..1 square and scaled to the canvas.
struct Frame {
    float s;
    glm::vec2 at(float x, float y) const { return {x * s, y * s}; }
};
Frame frameOf(const Picture& p) {
    // The shorter side sets the scale. On a canvas that is not square the symbol therefore gathers
    // at the origin end instead of the middle, which is why `addKeys` draws on a square first.
    return {float(std::min(p.width(), p.height()))};
}
} // namespace

void doorKey(Picture& p, glm::vec3 ink) {
    auto f = frameOf(p);
    p.ring(f.at(0.34f, 0.5f), 0.1f * f.s, 0.06f * f.s, ink);
    p.stroke({f.at(0.44f, 0.5f), f.at(0.76f, 0.5f)}, 0.06f * f.s, ink);
    p.stroke({f.at(0.64f, 0.5f), f.at(0.64f, 0.6f)}, 0.05f * f.s, ink);
    p.stroke({f.at(0.73f, 0.5f), f.at(0.73f, 0.62f)}, 0.05f * f.s, ink);
}

void menu(Picture& p, glm::vec3 ink) {
    auto f = frameOf(p);
    for (float y : {0.36f, 0.5f, 0.64f})
        p.stroke({f.at(0.3f, y), f.at(0.7f, y)}, 0.065f * f.s, ink);
}

void power(Picture& p, glm::vec3 ink) {
    auto f = frameOf(p);
    // The sweep from 120 to 420 degrees covers 300 and leaves a gap of 60 centred on 90, the top,
    // where the upright bar below goes.
    auto a = arc(f.at(0.5f, 0.54f), glm::vec2(0.19f * f.s), 120.0f, 420.0f, 40);
    p.stroke(a, 0.06f * f.s, ink);
    p.stroke({f.at(0.5f, 0.28f), f.at(0.5f, 0.52f)}, 0.06f * f.s, ink);
}

void bell(Picture& p, glm::vec3 ink) {
    auto f = frameOf(p);
    std::vector<glm::vec2> body = {f.at(0.3f, 0.66f)};
    // Runs from left to right over the top, ending at (0.35, 0.44) and (0.65, 0.44), so the path
    // goes on to the lower right corner without crossing itself. Those ends are also the upper
    // corners of the filled polygon.
    auto dome = arc(f.at(0.5f, 0.44f), {0.15f * f.s, 0.15f * f.s}, 180.0f, 0.0f, 20);
    body.insert(body.end(), dome.begin(), dome.end());
    body.push_back(f.at(0.7f, 0.66f));
    // Repeats the first point to close the outline, as `erase` and `book` do too.
    body.push_back(f.at(0.3f, 0.66f));
    p.stroke(body, 0.055f * f.s, ink);
    p.polygon({f.at(0.35f, 0.44f), f.at(0.65f, 0.44f), f.at(0.7f, 0.66f), f.at(0.3f, 0.66f)}, ink);
    p.disc(f.at(0.5f, 0.74f), 0.05f * f.s, ink);
    p.disc(f.at(0.5f, 0.27f), 0.03f * f.s, ink);
}

void handset(Picture& p, glm::vec3 ink) {
    auto f = frameOf(p);
    p.stroke(arc(f.at(0.5f, 0.62f), {0.24f * f.s, 0.22f * f.s}, 150.0f, 30.0f, 24), 0.075f * f.s,
             ink);
    p.box(f.at(0.2f, 0.44f), f.at(0.34f, 0.62f), 0.03f * f.s, ink);
    p.box(f.at(0.66f, 0.44f), f.at(0.8f, 0.62f), 0.03f * f.s, ink);
}

void camera(Picture& p, glm::vec3 ink) {
    auto f = frameOf(p);
    p.box(f.at(0.22f, 0.36f), f.at(0.6f, 0.64f), 0.04f * f.s, ink);
    p.polygon({f.at(0.62f, 0.5f), f.at(0.8f, 0.36f), f.at(0.8f, 0.64f)}, ink);
}

void arrowLeft(Picture& p, glm::vec3 ink) {
    auto f = frameOf(p);
    p.polygon({f.at(0.34f, 0.5f), f.at(0.64f, 0.32f), f.at(0.64f, 0.68f)}, ink);
}

void arrowRight(Picture& p, glm::vec3 ink) {
    auto f = frameOf(p);
    p.polygon({f.at(0.66f, 0.5f), f.at(0.36f, 0.32f), f.at(0.36f, 0.68f)}, ink);
}

void arrowUp(Picture& p, glm::vec3 ink) {
    auto f = frameOf(p);
    p.polygon({f.at(0.5f, 0.34f), f.at(0.32f, 0.64f), f.at(0.68f, 0.64f)}, ink);
}

void arrowDown(Picture& p, glm::vec3 ink) {
    auto f = frameOf(p);
    p.polygon({f.at(0.5f, 0.66f), f.at(0.32f, 0.36f), f.at(0.68f, 0.36f)}, ink);
}

void back(Picture& p, glm::vec3 ink) {
    auto f = frameOf(p);
    // The half turn through the right side starts at y = 0.52 - 0.14 = 0.38 and ends at 0.66, the
    // heights of the two straight runs it joins. Changing the radius or centre means changing
    // those as well.
    auto a = arc(f.at(0.52f, 0.52f), {0.16f * f.s, 0.14f * f.s}, 90.0f, -90.0f, 20);
    std::vector<glm::vec2> path = {f.at(0.34f, 0.38f)};
    path.insert(path.end(), a.begin(), a.end());
    path.push_back(f.at(0.36f, 0.66f));
    p.stroke(path, 0.06f * f.s, ink);
    p.polygon({f.at(0.26f, 0.38f), f.at(0.4f, 0.28f), f.at(0.4f, 0.48f)}, ink);
}

void check(Picture& p, glm::vec3 ink) {
    auto f = frameOf(p);
    p.stroke({f.at(0.3f, 0.52f), f.at(0.44f, 0.66f), f.at(0.72f, 0.36f)}, 0.07f * f.s, ink);
}

void erase(Picture& p, glm::vec3 ink) {
    auto f = frameOf(p);
    p.stroke({f.at(0.4f, 0.36f), f.at(0.74f, 0.36f), f.at(0.74f, 0.64f), f.at(0.4f, 0.64f),
              f.at(0.24f, 0.5f), f.at(0.4f, 0.36f)},
             0.05f * f.s, ink);
    p.stroke({f.at(0.48f, 0.43f), f.at(0.62f, 0.57f)}, 0.05f * f.s, ink);
    p.stroke({f.at(0.62f, 0.43f), f.at(0.48f, 0.57f)}, 0.05f * f.s, ink);
}

void book(Picture& p, glm::vec3 ink) {
    auto f = frameOf(p);
    p.stroke({f.at(0.32f, 0.28f), f.at(0.68f, 0.28f), f.at(0.68f, 0.72f), f.at(0.32f, 0.72f),
              f.at(0.32f, 0.28f)},
             0.05f * f.s, ink);
    for (float y : {0.42f, 0.52f, 0.62f})
        p.stroke({f.at(0.42f, y), f.at(0.6f, y)}, 0.04f * f.s, ink);
}

void house(Picture& p, glm::vec3 ink) {
    auto f = frameOf(p);
    p.polygon({f.at(0.5f, 0.26f), f.at(0.76f, 0.48f), f.at(0.24f, 0.48f)}, ink);
    // Starts at 0.46, a little above the roof's base at 0.48, so that the two shapes overlap and
    // leave no gap.
    p.box(f.at(0.32f, 0.46f), f.at(0.68f, 0.72f), 0.01f * f.s, ink);
}

void star(Picture& p, glm::vec3 ink) {
    auto f = frameOf(p);
    // Five points round an inner pentagon, each a triangle.
    const glm::vec2 c = f.at(0.5f, 0.53f);
    const float outer = 0.26f * f.s, inner = 0.105f * f.s;
    // Steps of 36 degrees from the top: even `k` falls on the star's points, odd `k` on the
    // notches between them. The sine is negated because y grows downwards on the canvas. For the
    // first point, `2 * k - 1` is -1, or 54 degrees, which mirrors the 126 degrees of step 1.
    auto at = [&](float r, int k) {
        double a = (90.0 + 36.0 * k) * std::numbers::pi / 180.0;
        return c + r * glm::vec2(float(std::cos(a)), -float(std::sin(a)));
    };
    std::vector<glm::vec2> pentagon;
    for (int k = 0; k < 5; ++k) {
        // The points reach a little into the pentagon, so that no seam shows between them.
        p.polygon({at(outer, 2 * k), at(inner * 0.8f, 2 * k + 1), at(inner * 0.8f, 2 * k - 1)},
                  ink);
        pentagon.push_back(at(inner, 2 * k + 1));
    }
    p.polygon(pentagon, ink);
}

void label(Picture& p, const std::string& text, glm::vec3 ink) {
    auto f = frameOf(p);
    // `size()` counts bytes, so a single character outside ASCII also takes the smaller height.
    float h = text.size() > 1 ? 0.32f : 0.42f;
    p.text(text, f.at(0.5f, 0.5f), h * f.s, 0.065f * f.s, ink);
}

} // namespace symbol

// The node name is also the material name. Two keys sharing a name within one kit would show the
// first one's symbol, face and ink.
void addKeys(Kit& kit, int parent, const std::vector<Key>& keys, const Mesh& shape, glm::vec3 face,
             glm::vec3 ink, float roughness, float metallic, glm::ivec2 canvas) {
    for (const auto& k : keys) {
        int side = std::min(canvas.x, canvas.y);
        int mat = kit.printed(
            k.node, canvas.x, canvas.y, face,
            [&](Picture& p) {
                Picture square(side, side, face);
                k.draw(square, ink);
                // Centres the square: a 256 x 128 canvas gives a side of 128 and an offset of (64,
                // 0). Integer division keeps the offset on whole pixels, and the square's own
                // `face` fill merges with the background.
                p.blit(square, {float((canvas.x - side) / 2), float((canvas.y - side) / 2)});
            },
            roughness, metallic);
        kit.doc().addNode(k.node, {k.at, 0.0f}, {{shape, mat}}, parent);
    }
}

Mesh roundKey(float diameter, float height) {
    Slab s;
    s.outline = circle(diameter, 10);
    s.depth = height;
    // Half the height at most, so part of the side stays straight. A key 0.014 wide and 0.002 high
    // gets min(0.001, 0.00168) = 0.001.
    s.frontRound = std::min(height * 0.5f, diameter * 0.12f);
    return slab(s);
}

Mesh squareKey(float width, float height, float depth, float radius) {
    Slab s;
    s.outline = rectangle(width, height, radius, 6);
    s.depth = depth;
    // Staying under the corner radius matters for deep keys with tight corners; a depth of 0.0022
    // and a radius of 0.002 give min(0.0011, 0.0016) = 0.0011.
    s.frontRound = std::min({depth * 0.5f, radius * 0.8f});
    return slab(s);
}

Mesh dome(float diameter, float height) {
    Slab s;
    s.outline = circle(diameter, 6);
    s.depth = height;
    // Rounds nearly the whole height, yet stays below half the diameter so the front never closes
    // to a point: 0.003 by 0.0009 gives 0.00081.
    s.frontRound = std::min(height * 0.9f, diameter * 0.45f);
    return slab(s);
}

Mesh ringLight(float outerDiameter, float innerDiameter, float height) {
    // Outside `symbol` this name means the outline description taken by `frame`, not the canvas
    // scale above.
    Frame f;
    f.outer = circle(outerDiameter, 10);
    f.inner = circle(innerDiameter, 10);
    f.depth = height;
    return frame(f);
}

Mesh holes(float diameter, int columns, int rows, glm::vec2 pitch) {
    Grille g;
    g.hole.outline = circle(diameter, 3);
    g.hole.depth = 0.0002f;
    g.columns = columns;
    g.rows = rows;
    g.pitch = pitch;
    return grille(g);
}

Mesh slots(float length, float width, int columns, int rows, glm::vec2 pitch) {
    Grille g;
    // Half the shorter side as corner radius gives fully rounded ends, whichever of the two is
    // longer.
    g.hole.outline = rectangle(length, width, std::min(length, width) / 2.0f, 3);
    g.hole.depth = 0.0002f;
    g.columns = columns;
    g.rows = rows;
    g.pitch = pitch;
    return grille(g);
}

Mesh housing(float width, float height, float depth, float corner, float round) {
    Slab s;
    s.outline = rectangle(width, height, corner, 8);
    s.depth = depth;
    // Used as given, without the limits the key shapes apply, so the caller must pick a value that
    // suits the depth and corner.
    s.frontRound = round;
    return slab(s);
}

Mesh surround(float width, float height, float corner, float innerWidth, float innerHeight,
              float innerCorner, float depth, float round, glm::vec2 innerCentre) {
    Frame f;
    f.outer = rectangle(width, height, corner, 8);
    f.inner = rectangle(innerWidth, innerHeight, innerCorner, 8);
    f.innerCentre = innerCentre;
    f.depth = depth;
    f.frontRound = round;
    return frame(f);
}

// Leaves `m` as it was, so one mesh can be placed several times.
Mesh moved(const Mesh& m, glm::vec3 by) {
    Mesh out;
    out.append(m, by);
    return out;
}

void brushed(Picture& p, glm::vec3 colour) {
    // A fixed local seed makes every call paint the same streaks.
    std::uint32_t seed = 12345u;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // Unsigned overflow wraps by definition. Dropping the low 8 bits discards the least random
        // part and leaves 24, which a float holds exactly, so the result stays below 1.
        return float(seed >> 8) / float(1u << 24);
    };
    for (int y = 0; y < p.height(); ++y) {
        float shade = 0.94f + 0.1f * next();
        // `shade` runs from 0.94 up to 1.04, so a light colour could pass 1 without the clamp.
        glm::vec3 c = glm::clamp(colour * shade, 0.0f, 1.0f);
        p.box({0.0f, float(y)}, {float(p.width()), float(y + 1)}, 0.0f, c);
    }
}

} // namespace models
