// Pictures the model maker draws for key symbols and printed faces: anti-aliased strokes,
// discs and filled shapes on a square canvas, written as 8-bit RGB PNG without time stamps,
// so that drawing again gives the same bytes.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace models {

// Colours are sRGB, 0 to 1.
glm::vec3 hex(std::uint32_t rgb);

class Picture {
public:
    Picture(int width, int height, glm::vec3 background);

    int width() const { return width_; }
    int height() const { return height_; }

    // Shapes in canvas units: x to the right, y downwards, 0 to width or height.
    void stroke(const std::vector<glm::vec2>& polyline, float thickness, glm::vec3 colour);
    void disc(glm::vec2 centre, float radius, glm::vec3 colour);
    void ring(glm::vec2 centre, float radius, float thickness, glm::vec3 colour);
    void box(glm::vec2 lo, glm::vec2 hi, float radius, glm::vec3 colour);
    // A convex polygon, its corners in either order.
    void polygon(const std::vector<glm::vec2>& corners, glm::vec3 colour);
    // Text of the key face alphabet (the digits and F), centred on `centre`,
    // `height` tall, drawn with strokes.
    void text(const std::string& s, glm::vec2 centre, float height, float thickness,
              glm::vec3 colour);

    // Copies `other` with its top left corner at `at` (whole pixels).
    void blit(const Picture& other, glm::vec2 at);

    std::vector<std::uint8_t> png() const;

private:
    template <class Distance> void paint(glm::vec2 lo, glm::vec2 hi, glm::vec3 colour, Distance d);

    int width_;
    int height_;
    std::vector<glm::vec3> pixels_;
};

// Points along an elliptic arc, angles in degrees, counter-clockwise on screen (y down: 0 is
// to the right, 90 is up).
std::vector<glm::vec2> arc(glm::vec2 centre, glm::vec2 radii, float fromDeg, float toDeg,
                           int steps = 24);

} // namespace models
