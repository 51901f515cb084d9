// A glTF 2.0 document under construction: named materials, embedded PNG images and a tree of
// named nodes, each with its own mesh in its own frame. Written as binary glTF (.glb).
#pragma once

#include "Geometry.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace models {

struct Material {
    std::string name;
    glm::vec4 colour{1.0f};
    float metallic = 0.0f;
    float roughness = 0.5f;
    glm::vec3 emissive{0.0f};
    bool blend = false;
    int image = -1; // base colour picture, an index of Document::addImage
};

struct Part {
    Mesh mesh;
    int material = 0;
};

class Document {
public:
    int addMaterial(const Material& m);
    int addImage(const std::string& name, std::vector<std::uint8_t> png);
    // A node placed at `at` in its parent's frame (a root node when parent is -1), drawn with
    // the parts given, one glTF primitive each. Names must be unique in the document.
    int addNode(const std::string& name, glm::vec3 at, std::vector<Part> parts, int parent = -1);

    std::vector<std::uint8_t> glb() const;

private:
    struct Node {
        std::string name;
        glm::vec3 at;
        std::vector<Part> parts;
        std::vector<int> children;
    };
    struct Image {
        std::string name;
        std::vector<std::uint8_t> png;
    };
    std::vector<Material> materials_;
    std::vector<Image> images_;
    std::vector<Node> nodes_;
    std::vector<int> roots_;
};

} // namespace models
