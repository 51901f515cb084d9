// Parts shared by the devices: the materials of each kind of surface, keys with printed
// symbols, lamps, grilles and screens behind glass.
#pragma once

#include "Document.h"
#include "Picture.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace models {

struct Plastic {
    glm::vec3 colour;
    float roughness = 0.4f;
};

class Kit {
public:
    explicit Kit(Document& doc) : doc_(doc) {}

    Document& doc() { return doc_; }

    // One material per kind of surface, made on first use and found by name afterwards.
    int plastic(const std::string& name, glm::vec3 colour, float roughness = 0.4f);
    int metal(const std::string& name, glm::vec3 colour, float roughness = 0.35f);
    int glass(const std::string& name);
    int screenOff(const std::string& name = "PantallaApagada");
    int lamp(const std::string& name, glm::vec3 colour);
    int rubber(const std::string& name = "Goma");
    int grilleMaterial(const std::string& name = "Rejilla");
    // A textured metal: the picture drawn by `draw` on a square canvas of `size` pixels.
    int printedMetal(const std::string& name, int size, const std::function<void(Picture&)>& draw,
                     float roughness = 0.35f) {
        return printed(name, size, glm::vec3(0.0f), draw, roughness, 1.0f);
    }
    // A material whose colour is a picture drawn on a square canvas of `size` pixels.
    int printed(const std::string& name, int size, glm::vec3 background,
                const std::function<void(Picture&)>& draw, float roughness = 0.35f,
                float metallic = 0.0f) {
        return printed(name, size, size, background, draw, roughness, metallic);
    }
    // A material whose colour is a picture already drawn.
    int pictured(const std::string& name, const Picture& picture, float roughness = 0.35f,
                 float metallic = 0.0f);
    int printed(const std::string& name, int width, int height, glm::vec3 background,
                const std::function<void(Picture&)>& draw, float roughness, float metallic);

private:
    int find(const std::string& name) const;

    Document& doc_;
    std::map<std::string, int> byName_;
};

// Symbols drawn on a key face, ink on the key's colour, on a square canvas.
namespace symbol {
void doorKey(Picture& p, glm::vec3 ink);
void menu(Picture& p, glm::vec3 ink);
void power(Picture& p, glm::vec3 ink);
void bell(Picture& p, glm::vec3 ink);
void handset(Picture& p, glm::vec3 ink);
void camera(Picture& p, glm::vec3 ink);
void arrowLeft(Picture& p, glm::vec3 ink);
void arrowRight(Picture& p, glm::vec3 ink);
void arrowUp(Picture& p, glm::vec3 ink);
void arrowDown(Picture& p, glm::vec3 ink);
void back(Picture& p, glm::vec3 ink);
void check(Picture& p, glm::vec3 ink);
void erase(Picture& p, glm::vec3 ink);
void book(Picture& p, glm::vec3 ink);
void house(Picture& p, glm::vec3 ink);
void star(Picture& p, glm::vec3 ink);
void label(Picture& p, const std::string& text, glm::vec3 ink);
} // namespace symbol

// A row or column of keys under one parent node: each key its own node at `at`, drawn with
// `shape` and a material of its own name showing `draw` in `ink` on `face`.
struct Key {
    std::string node;
    glm::vec2 at;
    std::function<void(Picture&, glm::vec3)> draw;
};
// Symbols are drawn on a square canvas; a wider key shows it in the middle of its face.
void addKeys(Kit& kit, int parent, const std::vector<Key>& keys, const Mesh& shape, glm::vec3 face,
             glm::vec3 ink, float roughness = 0.35f, float metallic = 0.0f,
             glm::ivec2 canvas = {128, 128});

// Solids sized in metres, their back at z = 0.
Mesh roundKey(float diameter, float height);
Mesh squareKey(float width, float height, float depth, float radius);
Mesh dome(float diameter, float height);
Mesh ringLight(float outerDiameter, float innerDiameter, float height);
Mesh holes(float diameter, int columns, int rows, glm::vec2 pitch);
Mesh slots(float length, float width, int columns, int rows, glm::vec2 pitch);
// A housing with a rounded front edge.
Mesh housing(float width, float height, float depth, float corner, float round);
// A plate or ring that surrounds a part of `innerWidth` x `innerHeight` (corner `innerCorner`),
// `depth` thick: trim frames, surface boxes round a body.
Mesh surround(float width, float height, float corner, float innerWidth, float innerHeight,
              float innerCorner, float depth, float round, glm::vec2 innerCentre = {});
// `m` moved by `by`.
Mesh moved(const Mesh& m, glm::vec3 by);
// Brushed metal: fine horizontal streaks round `colour`, the same every time.
void brushed(Picture& p, glm::vec3 colour);

} // namespace models
