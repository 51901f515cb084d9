// Small solid-modelling kit of the model maker: rounded and bevelled slabs, frames with a
// window, flat panels and grilles, all in metres, +Y up, the front facing +Z.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace models {

struct Mesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;

    std::uint32_t vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv);
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Adds `other` moved by `offset`.
    void append(const Mesh& other, glm::vec3 offset = glm::vec3(0.0f));
    bool empty() const { return indices.empty(); }
};

// A rectangle with rounded corners in the XY plane, centred on the origin. A radius equal
// to both half sides gives a circle, to one of them a stadium.
struct Outline {
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
    float radius = 0.0f;
    int segments = 8; // per corner
};

Outline rectangle(float width, float height, float radius, int segments = 8);
Outline circle(float diameter, int segments = 8);

// The part of the texture a face shows: the mesh's extent in X and Y maps onto it, u to the
// right and v downwards, as glTF reads images.
struct UvRect {
    glm::vec2 min{0.0f, 0.0f};
    glm::vec2 max{1.0f, 1.0f};
};

// A solid: the outline extruded from z = 0 (its back) to z = depth (its front), with the
// front edge rounded or bevelled. The round is smooth; the back and the bevel are hard edges.
struct Slab {
    Outline outline;
    float depth = 0.0f;
    float frontRound = 0.0f;
    float frontBevel = 0.0f; // used when frontRound is 0
    int roundSteps = 5;
    UvRect uv;
};
Mesh slab(const Slab& s);

// A solid frame: the outer outline extruded like a slab, with the inner outline cut through
// it as a window. The inner outline must have as many corner segments as the outer one.
struct Frame {
    Outline outer;
    Outline inner;
    glm::vec2 innerCentre{0.0f, 0.0f};
    float depth = 0.0f;
    float frontRound = 0.0f; // outer front edge
    int roundSteps = 5;
};
Mesh frame(const Frame& f);

// A flat rectangle facing +Z at z = 0, centred on the origin, the whole texture over it.
Mesh panel(float width, float height, UvRect uv = {});

// Rows of identical small solids (slots or holes) laid out on a grid around the origin.
struct Grille {
    Slab hole;
    int columns = 1;
    int rows = 1;
    glm::vec2 pitch{0.0f, 0.0f};
};
Mesh grille(const Grille& g);

} // namespace models
