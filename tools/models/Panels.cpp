// The door panels: KELVARA with call buttons, KELVARA Digital with a keypad and a line of LED
// text, KELVARA Plus with a keypad and a small screen, and IXO with a glass front.
#include "Builders.h"
#include "Kit.h"

#include <stdexcept>

namespace models {

namespace {

struct PanelSize {
    float width, height, depth, corner;
};

std::function<void(Picture&, glm::vec3)> text(const std::string& s) {
    return [s](Picture& p, glm::vec3 ink) {
        symbol::label(p, s, ink);
    };
}

// The panel's housing: the body (material 0) and the face plate on its front (material 1),
// one node with two primitives, as the finishes colour the one and texture the other.
float addHousing(Kit& kit, int root, const PanelSize& s, int bodyMat, int faceMat) {
    Slab face;
    face.outline = rectangle(s.width - 0.007f, s.height - 0.007f, s.corner - 0.0025f, 8);
    face.depth = 0.0015f;
    face.frontBevel = 0.0006f;
    kit.doc().addNode("Carcasa", {},
                      {{housing(s.width, s.height, s.depth, s.corner, 0.003f), bodyMat},
                       {moved(slab(face), {0, 0, s.depth}), faceMat}},
                      root);
    // The rubber seal that keeps the rain from behind the face plate shows as a thin dark line
    // round it.
    kit.doc().addNode(
        "Junta", {},
        {{moved(surround(s.width - 0.005f, s.height - 0.005f, s.corner - 0.0015f, s.width - 0.007f,
                         s.height - 0.007f, s.corner - 0.0025f, 0.001f, 0.0004f),
                {0, 0, s.depth}),
          kit.rubber()}},
        root);
    return s.depth + 0.0015f;
}

// The mounting accessories round the housing, on the wall: a surface box, a corner piece, a
// rain visor, a decorative trim frame and a simple frame.
void addAccessories(Kit& kit, int root, const PanelSize& s, int metalMat) {
    int box = kit.plastic("CajaSuperficie", hex(0x8e9499), 0.45f);
    int plain = kit.plastic("MarcoSimple", hex(0x5d6268), 0.4f);
    float w = s.width + 0.0006f, h = s.height + 0.0006f, c = s.corner + 0.0003f;
    auto& doc = kit.doc();
    doc.addNode("Superficie", {},
                {{surround(s.width + 0.01f, s.height + 0.01f, s.corner + 0.005f, w, h, c,
                           s.depth - 0.005f, 0.003f),
                  box}},
                root);
    // The corner piece: a wide, well rounded collar that stands the panel off a corner.
    doc.addNode("Esquinera", {},
                {{surround(s.width + 0.018f, s.height + 0.018f, s.corner + 0.009f, w, h, c,
                           s.depth - 0.008f, 0.006f),
                  box}},
                root);
    Mesh visor;
    float reach = s.depth + 0.026f;
    Slab roof;
    roof.outline = rectangle(s.width + 0.012f, 0.003f, 0.0012f, 3);
    roof.depth = reach;
    roof.frontRound = 0.001f;
    visor.append(slab(roof), {0.0f, s.height / 2.0f + 0.0018f, 0.0f});
    Slab cheek;
    cheek.outline = rectangle(0.003f, 0.05f, 0.0012f, 3);
    cheek.depth = reach - 0.004f;
    cheek.frontRound = 0.001f;
    for (float side : {-1.0f, 1.0f})
        visor.append(slab(cheek),
                     {side * (s.width / 2.0f + 0.0045f), s.height / 2.0f - 0.025f, 0.0f});
    doc.addNode("Visera", {}, {{visor, metalMat}}, root);
    doc.addNode(
        "MarcoEmbellecedor", {},
        {{surround(s.width + 0.04f, s.height + 0.04f, 0.01f, w, h, c, 0.004f, 0.0015f), metalMat}},
        root);
    doc.addNode("MarcoSimple", {},
                {{surround(s.width + 0.016f, s.height + 0.016f, s.corner + 0.004f, w, h, c, 0.003f,
                           0.0006f),
                  plain}},
                root);
}

// The camera: a black bezel with its lens, centred on its node; the light ring round the
// lens is a child node named `light` (and, when `dark` is given, a dark ring of that name
// in the same place, for the camera's look while off).
int addCamera(Kit& kit, int root, glm::vec3 at, float diameter, const std::string& light,
              const std::string& dark = "") {
    int bezel = kit.plastic("CamaraNegro", hex(0x121316), 0.2f);
    int lens = kit.plastic("Lente", hex(0x050608), 0.05f);
    Mesh bezelMesh = roundKey(diameter, 0.002f);
    Mesh lensMesh = moved(dome(diameter * 0.36f, 0.0018f), {0, 0, 0.002f});
    int camera = kit.doc().addNode("Camara", at, {{bezelMesh, bezel}, {lensMesh, lens}}, root);
    Mesh ring = moved(ringLight(diameter * 0.78f, diameter * 0.56f, 0.0003f), {0, 0, 0.002f});
    kit.doc().addNode(light, {}, {{ring, kit.lamp("LuzCamara", glm::vec3(1.0f, 0.97f, 0.9f))}},
                      camera);
    if (!dark.empty())
        kit.doc().addNode(dark, {0.0f, 0.0f, -0.0001f},
                          {{ring, kit.plastic("AnilloApagado", hex(0x2a2c30), 0.3f)}}, camera);
    return camera;
}

// The digit keys of a 3 x 4 keypad, ten digits and the two keys either side of 0.
std::vector<Key> keypad(glm::vec2 topLeft, glm::vec2 pitch, const Key& left, const Key& right) {
    std::vector<Key> keys;
    const char* digits = "123456789";
    for (int i = 0; i < 9; ++i)
        keys.push_back({std::string("Tecla") + digits[i],
                        topLeft + glm::vec2(float(i % 3) * pitch.x, -float(i / 3) * pitch.y),
                        text(std::string(1, digits[i]))});
    glm::vec2 bottom = topLeft + glm::vec2(0.0f, -3.0f * pitch.y);
    keys.push_back({left.node, bottom, left.draw});
    keys.push_back({"Tecla0", bottom + glm::vec2(pitch.x, 0.0f), text("0")});
    keys.push_back({right.node, bottom + glm::vec2(2.0f * pitch.x, 0.0f), right.draw});
    return keys;
}

void logo(Picture& p, glm::vec3 ink) {
    float h = float(p.height()), w = float(p.width());
    p.ring({w * 0.2f, h * 0.5f}, h * 0.26f, h * 0.09f, ink);
    p.disc({w * 0.2f, h * 0.5f}, h * 0.09f, ink);
    for (int i = 0; i < 4; ++i)
        p.box({w * (0.34f + 0.14f * float(i)), h * 0.36f},
              {w * (0.44f + 0.14f * float(i)), h * 0.64f}, h * 0.06f, ink);
}

// The finishes of the KELVARA panels: the face plate's and the button module's picture.
struct Finish {
    std::string name;
    glm::vec3 colour;
    glm::vec3 logoInk;
};

const std::vector<Finish>& finishes() {
    static const std::vector<Finish> list = {
        {"dorada", hex(0xd9b46a), hex(0x3a3f45)}, {"blanca", hex(0xeeeeec), hex(0x3a3f45)},
        {"negra", hex(0x2a2c30), hex(0xdfe2e5)},  {"azul", hex(0x2f5f9a), hex(0xeef1f4)},
        {"roja", hex(0xa8322c), hex(0xf4eeee)},   {"acero", hex(0xc9ccd0), hex(0x3a3f45)},
    };
    return list;
}

const Finish& finish(const std::string& name) {
    for (const auto& f : finishes())
        if (f.name == name)
            return f;
    throw std::invalid_argument("no finish " + name);
}

Picture facePicture(const Finish& f) {
    Picture p(256, 256, f.colour);
    brushed(p, f.colour);
    return p;
}

// The module's logo strip shows the band of rows 96 to 160 of this picture.
Picture logoPicture(const Finish& f) {
    Picture p = facePicture(f);
    Picture mark(256, 64, f.colour);
    logo(mark, f.logoInk);
    p.blit(mark, {0.0f, 96.0f});
    return p;
}

} // namespace

std::vector<PictureFile> kelvaraPictures() {
    std::vector<PictureFile> files;
    for (const auto& f : finishes())
        files.push_back({"textures/kelvara/" + f.name + ".png", facePicture(f).png()});
    for (const auto& f : finishes())
        files.push_back({"textures/kelvara/logo_" + f.name + ".png", logoPicture(f).png()});
    return files;
}

// KELVARA: an aluminium panel with the camera at the top, the speaker and a name card under
// it, and a button module with three call buttons and the maker's logo.
void buildKelvara(Document& doc) {
    const PanelSize size{0.11f, 0.29f, 0.024f, 0.006f};
    Kit kit(doc);
    int body = kit.metal("CuerpoPlaca", hex(0xb9bec3), 0.35f);
    int face = kit.pictured("FrentePlaca", facePicture(finish("acero")), 0.35f, 1.0f);
    int grilleMat = kit.grilleMaterial();
    int root = doc.addNode("KELVARA", {}, {});
    float front = addHousing(kit, root, size, body, face);
    addAccessories(kit, root, size, body);
    addCamera(kit, root, {0.0f, 0.105f, front}, 0.032f, "luzCamara");
    doc.addNode("Altavoz", {-0.012f, 0.072f, front},
                {{slots(0.04f, 0.0014f, 1, 4, {0.0f, 0.0034f}), grilleMat}}, root);
    doc.addNode("Microfono", {0.03f, 0.072f, front}, {{holes(0.0012f, 1, 1, {}), grilleMat}}, root);
    int card = kit.printed(
        "Tarjetero", 256, 64, hex(0xf3f1e8),
        [](Picture& p) {
            p.stroke({{24, 40}, {232, 40}}, 2, hex(0x9a9ea3));
        },
        0.3f, 0.0f);
    Slab cardSlab;
    cardSlab.outline = rectangle(0.07f, 0.018f, 0.0015f, 4);
    cardSlab.depth = 0.0008f;
    doc.addNode("Tarjetero", {0.0f, 0.046f, front}, {{slab(cardSlab), card}}, root);

    // The button module: its logo strip (material 0) and its face (material 1).
    int logoMat = kit.pictured("LogoModulo", logoPicture(finish("acero")), 0.35f, 1.0f);
    int moduleFace = kit.pictured("FrenteModulo", facePicture(finish("acero")), 0.35f, 1.0f);
    Slab strip, plate;
    strip.outline = rectangle(0.06f, 0.015f, 0.002f, 4);
    strip.depth = 0.0006f;
    strip.uv = {{0.0f, 0.375f}, {1.0f, 0.625f}};
    plate.outline = rectangle(0.09f, 0.155f, 0.004f, 6);
    plate.depth = 0.0012f;
    plate.frontBevel = 0.0005f;
    int module = doc.addNode(
        "ModuloBotones", {0.0f, -0.048f, front},
        {{moved(slab(strip), {0.0f, -0.064f, 0.0012f}), logoMat}, {slab(plate), moduleFace}}, root);
    int buttons = doc.addNode("Botones", {0.0f, 0.0f, 0.0012f}, {}, module);
    auto bellAndName = [](Picture& p, glm::vec3 ink) {
        symbol::bell(p, ink);
    };
    addKeys(kit, buttons,
            {{"Boton1", {0.0f, 0.046f}, bellAndName},
             {"Boton2", {0.0f, 0.008f}, bellAndName},
             {"Boton3", {0.0f, -0.03f}, bellAndName}},
            squareKey(0.07f, 0.028f, 0.003f, 0.004f), hex(0x3c4a5a), hex(0xeef1f4), 0.35f, 0.0f,
            {256, 102});
}

// KELVARA Digital: the camera, a two-line LED text display behind glass, a keypad of
// stainless keys with the bell key under it, and the speaker at the bottom.
void buildKelvaraDigital(Document& doc) {
    const PanelSize size{0.11f, 0.3f, 0.024f, 0.006f};
    Kit kit(doc);
    int body = kit.metal("CuerpoPlaca", hex(0xb9bec3), 0.35f);
    int face = kit.pictured("FrentePlaca", facePicture(finish("acero")), 0.35f, 1.0f);
    int grilleMat = kit.grilleMaterial();
    int display = kit.plastic("PantallaLED", hex(0x07120a), 0.08f);
    int root = doc.addNode("KELVARADIGITAL", {}, {});
    float front = addHousing(kit, root, size, body, face);
    addAccessories(kit, root, size, body);
    addCamera(kit, root, {0.0f, 0.112f, front}, 0.03f, "luzCamara");
    doc.addNode("PantallaLED", {0.0f, 0.07f, front + 0.0002f}, {{panel(0.072f, 0.02f), display}},
                root);
    Slab glass;
    glass.outline = rectangle(0.078f, 0.026f, 0.002f, 4);
    glass.depth = 0.0008f;
    doc.addNode("Cristal", {},
                {{moved(slab(glass), {0.0f, 0.07f, front + 0.0004f}), kit.glass("Cristal")}}, root);
    int keys = doc.addNode("Teclado", {0.0f, 0.0f, front}, {}, root);
    const glm::vec3 steel = hex(0xc4c8cc), ink = hex(0x23272c);
    addKeys(kit, keys,
            keypad({-0.026f, 0.032f}, {0.026f, 0.024f}, {"TeclaAtras", {}, symbol::arrowLeft},
                   {"TeclaAdelante", {}, symbol::arrowRight}),
            squareKey(0.021f, 0.018f, 0.0022f, 0.0025f), steel, ink, 0.35f, 1.0f);
    addKeys(kit, keys, {{"TeclaCampana", {0.0f, -0.072f}, symbol::bell}},
            squareKey(0.073f, 0.016f, 0.0022f, 0.0025f), hex(0x2a7a4a), hex(0xf2f5f3), 0.35f, 0.0f,
            {256, 56});
    doc.addNode("Altavoz", {0.0f, -0.1f, front},
                {{slots(0.05f, 0.0014f, 1, 4, {0.0f, 0.0034f}), grilleMat}}, root);
    doc.addNode("Microfono", {0.0f, -0.121f, front}, {{holes(0.0012f, 1, 1, {}), grilleMat}}, root);
}

// KELVARA Plus: stainless steel, the camera, a small colour screen behind glass, round keypad
// keys and a round bell key, the speaker at the bottom.
void buildKelvaraPlus(Document& doc) {
    const PanelSize size{0.116f, 0.31f, 0.025f, 0.008f};
    Kit kit(doc);
    int body = kit.metal("CuerpoPlaca", hex(0xaeb3b8), 0.3f);
    int face = kit.pictured("FrentePlaca", facePicture(finish("acero")), 0.3f, 1.0f);
    int grilleMat = kit.grilleMaterial();
    int bezel = kit.plastic("MarcoNegro", hex(0x16181b), 0.25f);
    int root = doc.addNode("KELVARAPLUS", {}, {});
    float front = addHousing(kit, root, size, body, face);
    addAccessories(kit, root, size, body);
    addCamera(kit, root, {0.0f, 0.118f, front}, 0.03f, "luzCamara");
    const glm::vec2 screen{0.052f, 0.039f}; // 320:240
    const glm::vec2 screenAt{0.0f, 0.068f};
    doc.addNode("Marco", {},
                {{moved(surround(screen.x + 0.01f, screen.y + 0.01f, 0.002f, screen.x + 0.001f,
                                 screen.y + 0.001f, 0.0004f, 0.0012f, 0.0004f),
                        {screenAt, front}),
                  bezel}},
                root);
    doc.addNode("Pantalla", {screenAt, front + 0.0002f},
                {{panel(screen.x, screen.y), kit.screenOff()}}, root);
    Slab glass;
    glass.outline = rectangle(screen.x + 0.0009f, screen.y + 0.0009f, 0.0004f, 4);
    glass.depth = 0.0007f;
    doc.addNode("Cristal", {},
                {{moved(slab(glass), {screenAt, front + 0.0004f}), kit.glass("Cristal")}}, root);
    int keys = doc.addNode("Teclado", {0.0f, 0.0f, front}, {}, root);
    addKeys(kit, keys,
            keypad({-0.027f, 0.024f}, {0.027f, 0.025f}, {"TeclaAtras", {}, symbol::arrowLeft},
                   {"TeclaAdelante", {}, symbol::arrowRight}),
            roundKey(0.019f, 0.0025f), hex(0xd0d3d6), hex(0x23272c), 0.3f, 1.0f);
    addKeys(kit, keys, {{"TeclaCampana", {0.0f, -0.08f}, symbol::bell}}, roundKey(0.024f, 0.003f),
            hex(0x16a085), hex(0xf2f7f5), 0.35f);
    doc.addNode("Altavoz", {0.0f, -0.112f, front},
                {{holes(0.0014f, 7, 3, {0.004f, 0.004f}), grilleMat}}, root);
    doc.addNode("Microfono", {0.045f, -0.13f, front}, {{holes(0.0012f, 1, 1, {}), grilleMat}},
                root);
}

// IXO: a black glass panel on a dark aluminium body; the camera with its lit and unlit rings,
// a small screen, the dial and directory keys, a keypad with delete and call keys, the speaker.
void buildIxo(Document& doc) {
    const PanelSize size{0.112f, 0.33f, 0.021f, 0.01f};
    Kit kit(doc);
    int body = kit.metal("CuerpoPlaca", hex(0x3a3d42), 0.4f);
    int face = kit.plastic("FrenteCristalNegro", hex(0x0c0d0f), 0.06f);
    int grilleMat = kit.grilleMaterial();
    int root = doc.addNode("IXO", {}, {});
    float front = addHousing(kit, root, size, body, face);
    addAccessories(kit, root, size, body);
    addCamera(kit, root, {0.0f, 0.13f, front}, 0.03f, "camaraEncendida", "camaraApagada");
    const glm::vec2 screen{0.056f, 0.042f}; // 320:240
    const glm::vec2 screenAt{0.0f, 0.078f};
    doc.addNode("Pantalla", {screenAt, front + 0.0002f},
                {{panel(screen.x, screen.y), kit.screenOff()}}, root);
    Slab glass;
    glass.outline = rectangle(screen.x + 0.004f, screen.y + 0.004f, 0.001f, 4);
    glass.depth = 0.0005f;
    doc.addNode("Cristal", {},
                {{moved(slab(glass), {screenAt, front + 0.0004f}), kit.glass("Cristal")}}, root);
    int keys = doc.addNode("Teclado", {0.0f, 0.0f, front}, {}, root);
    const glm::vec3 glassBlack = hex(0x141518), white = hex(0xe9ecef);
    Mesh flat = roundKey(0.019f, 0.0006f);
    addKeys(kit, keys,
            {{"TeclaMarcar", {-0.022f, 0.038f}, symbol::handset},
             {"TeclaAgenda", {0.022f, 0.038f}, symbol::book}},
            flat, glassBlack, white, 0.1f);
    auto k = keypad({-0.027f, 0.01f}, {0.027f, 0.027f}, {"TeclaBorrar", {}, symbol::erase},
                    {"TeclaLlamar", {}, symbol::bell});
    addKeys(kit, keys, k, flat, glassBlack, white, 0.1f);
    doc.addNode("Altavoz", {0.0f, -0.12f, front},
                {{holes(0.0012f, 9, 3, {0.0034f, 0.0034f}), grilleMat}}, root);
    doc.addNode("Microfono", {0.0f, -0.142f, front}, {{holes(0.0012f, 1, 1, {}), grilleMat}}, root);
}

} // namespace models
