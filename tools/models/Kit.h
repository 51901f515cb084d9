// Parts shared by the devices: the materials of each kind of surface, keys with printed
// symbols, lamps, grilles and screens behind glass.
#pragma once

#include "Document.h"
#include "Picture.h"

#include <functional>
#include <map>
#include <string>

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
    // A material whose colour is a picture drawn on a square canvas of `size` pixels.
    int printed(const std::string& name, int size, glm::vec3 background,
                const std::function<void(Picture&)>& draw, float roughness = 0.35f,
                float metallic = 0.0f);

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
void person(Picture& p, glm::vec3 ink);
void label(Picture& p, const std::string& text, glm::vec3 ink);
} // namespace symbol

// Solids sized in metres, their back at z = 0.
Mesh roundKey(float diameter, float height);
Mesh squareKey(float width, float height, float depth, float radius);
Mesh dome(float diameter, float height);
Mesh ringLight(float outerDiameter, float innerDiameter, float height);
Mesh holes(float diameter, int columns, int rows, glm::vec2 pitch);
Mesh slots(float length, float width, int columns, int rows, glm::vec2 pitch);

} // namespace models
