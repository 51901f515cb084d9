// The indoor monitors and the handset.
#include "Builders.h"
#include "Kit.h"

namespace models {

namespace {

const glm::vec3 kWhiteInk = hex(0xf6f7f8);

// A flat plate screwed to the wall behind the monitor, z from 0 to `thickness`.
Mesh wallPlate(float width, float height, float thickness) {
    Slab s;
    s.outline = rectangle(width, height, 0.004f, 4);
    s.depth = thickness;
    s.frontBevel = 0.0005f;
    return slab(s);
}

} // namespace

// QEX: a white monitor, the screen on the left inside a light grey bezel, a column of three
// round keys on the right (door, menu, switch-off), the do-not-disturb lamp above them and a
// speaker grille under the screen. The layout follows the monitor's first box model, at one
// eighth of its size.
void buildQex(Document& doc) {
    struct {
        float width = 0.200f, height = 0.1125f, depth = 0.016f;
        float corner = 0.008f, round = 0.004f;
        float plate = 0.003f; // wall bracket thickness, behind the housing
        glm::vec2 screenCentre{-0.025f, 0.0f};
        glm::vec2 screen{0.125f, 0.0775f}; // 800:496
        glm::vec2 bezel{0.135f, 0.085f};
        float bezelDepth = 0.0012f;
        float keyColumnX = 0.075f, keyPitch = 0.0275f;
        float keyDiameter = 0.014f, keyHeight = 0.002f;
        glm::vec2 lamp{0.075f, 0.0475f};
    } t;
    Kit kit(doc);
    int white = kit.plastic("CarcasaBlanca", hex(0xf0f0ee), 0.4f);
    int bezel = kit.plastic("MarcoGris", hex(0xd9dadd), 0.35f);
    int screenOff = kit.screenOff();
    int glassMat = kit.glass("Cristal");
    int bracketMat = kit.metal("AceroGalvanizado", hex(0xa9adb1), 0.45f);
    int grilleMat = kit.grilleMaterial();
    int ringMat = kit.lamp("LuzAzul", glm::vec3(0.35f, 0.65f, 1.0f));
    int ledMat = kit.lamp("LedRojo", glm::vec3(1.0f, 0.12f, 0.08f));
    int keyOpen = kit.printed("TeclaAbrir", 128, hex(0x2f6db5),
                              [](Picture& p) { symbol::doorKey(p, kWhiteInk); });
    int keyMenu = kit.printed("TeclaMenu", 128, hex(0x70757b),
                              [](Picture& p) { symbol::menu(p, kWhiteInk); });
    int keyOff = kit.printed("TeclaApagar", 128, hex(0xb23a2f),
                             [](Picture& p) { symbol::power(p, kWhiteInk); });

    const float front = t.plate + t.depth; // the housing's front face
    int root = doc.addNode("QEX", {}, {});
    doc.addNode("SoportePared", {}, {{wallPlate(0.16f, 0.09f, t.plate), bracketMat}}, root);
    doc.addNode(
        "Carcasa", {},
        {{moved(housing(t.width, t.height, t.depth, t.corner, t.round), {0, 0, t.plate}), white}},
        root);
    Frame bz;
    bz.outer = rectangle(t.bezel.x, t.bezel.y, 0.002f, 4);
    bz.inner = rectangle(t.screen.x + 0.002f, t.screen.y + 0.002f, 0.0006f, 4);
    bz.depth = t.bezelDepth;
    bz.frontRound = 0.0005f;
    doc.addNode("Marco", {}, {{moved(frame(bz), {t.screenCentre, front}), bezel}}, root);
    doc.addNode("Pantalla", {t.screenCentre, front + 0.0003f},
                {{panel(t.screen.x, t.screen.y), screenOff}}, root);
    Slab glassSlab;
    glassSlab.outline = rectangle(t.screen.x + 0.0018f, t.screen.y + 0.0018f, 0.0005f, 4);
    glassSlab.depth = 0.0007f;
    doc.addNode(
        "Cristal", {},
        {{moved(slab(glassSlab), {t.screenCentre, front + t.bezelDepth - 0.0007f}), glassMat}},
        root);
    int keys = doc.addNode("Teclas", {t.keyColumnX, 0.0f, front}, {}, root);
    Mesh key = roundKey(t.keyDiameter, t.keyHeight);
    int open = doc.addNode("TeclaAbrir", {0.0f, t.keyPitch, 0.0f}, {{key, keyOpen}}, keys);
    doc.addNode("Luz", {},
                {{ringLight(t.keyDiameter + 0.0034f, t.keyDiameter + 0.0012f, 0.0006f), ringMat}},
                open);
    doc.addNode("TeclaMenu", {}, {{key, keyMenu}}, keys);
    doc.addNode("TeclaApagar", {0.0f, -t.keyPitch, 0.0f}, {{key, keyOff}}, keys);
    doc.addNode("LED_noMolestar", {t.lamp, front}, {{dome(0.003f, 0.0009f), ledMat}}, root);
    doc.addNode("Altavoz", {t.screenCentre.x, -0.049f, front},
                {{holes(0.0012f, 16, 2, {0.0035f, 0.0028f}), grilleMat}}, root);
    doc.addNode("Microfono", {t.keyColumnX, -0.048f, front},
                {{holes(0.0012f, 1, 1, {0.0f, 0.0f}), grilleMat}}, root);
}

} // namespace models

namespace models {

namespace {

const glm::vec3 kInk = hex(0x2a2e33);

std::function<void(Picture&, glm::vec3)> text(const std::string& s) {
    return [s](Picture& p, glm::vec3 ink) {
        symbol::label(p, s, ink);
    };
}

// The screen panel, and the glass over it, centred at `centre` on the surface at `z`.
void screenBehindGlass(Document& doc, Kit& kit, int root, glm::vec2 centre, glm::vec2 size, float z,
                       glm::vec2 glassSize, float glassDepth,
                       const std::string& screenNode = "Pantalla",
                       const std::string& glassNode = "Cristal") {
    doc.addNode(screenNode, {centre, z + 0.0002f}, {{panel(size.x, size.y), kit.screenOff()}},
                root);
    Slab g;
    g.outline = rectangle(glassSize.x, glassSize.y, 0.0008f, 4);
    g.depth = glassDepth;
    doc.addNode(glassNode, {}, {{moved(slab(g), {centre, z + 0.0004f}), kit.glass("Cristal")}},
                root);
}

} // namespace

// IVRA: a 7" touch monitor. White housing, a black glass front with the screen, one round
// button under the screen; speaker and microphone holes at the bottom corners of the front.
void buildIvra(Document& doc) {
    struct {
        float width = 0.196f, height = 0.126f, depth = 0.0145f, corner = 0.007f;
        float plate = 0.003f;
        glm::vec2 screenCentre{0.0f, 0.007f};
        glm::vec2 screen{0.1536f, 0.09f}; // 1024:600
        float front = 0.0015f;            // black glass front
    } t;
    Kit kit(doc);
    int white = kit.plastic("CarcasaBlanca", hex(0xf2f2f0), 0.4f);
    int black = kit.plastic("FrenteNegro", hex(0x121417), 0.1f);
    int bracketMat = kit.metal("AceroGalvanizado", hex(0xa9adb1), 0.45f);
    int grilleMat = kit.grilleMaterial();
    int button = kit.printed("BotonUnico", 128, hex(0x1a1d21), [](Picture& p) {
        p.ring({64, 64}, 44, 7, hex(0x8c939b));
    });

    int root = doc.addNode("IVRA", {}, {});
    doc.addNode("SoportePared", {}, {{wallPlate(0.17f, 0.1f, t.plate), bracketMat}}, root);
    doc.addNode(
        "Carcasa", {},
        {{moved(housing(t.width, t.height, t.depth, t.corner, 0.003f), {0, 0, t.plate}), white}},
        root);
    float base = t.plate + t.depth;
    doc.addNode("Marco", {},
                {{moved(surround(t.width - 0.007f, t.height - 0.007f, 0.004f, t.screen.x + 0.001f,
                                 t.screen.y + 0.001f, 0.0005f, t.front, 0.0007f, t.screenCentre),
                        {0, 0, base}),
                  black}},
                root);
    // The screen sits at the bottom of the front's window; the glass fills the window.
    screenBehindGlass(doc, kit, root, t.screenCentre, t.screen, base, t.screen + 0.0009f,
                      t.front - 0.0004f);
    doc.addNode("BotonUnico", {0.0f, -0.052f, base + t.front},
                {{roundKey(0.009f, 0.0005f), button}}, root);
    doc.addNode("Altavoz", {0.078f, -0.052f, base + t.front},
                {{holes(0.0009f, 6, 2, {0.0024f, 0.0024f}), grilleMat}}, root);
    doc.addNode("Microfono", {-0.085f, -0.052f, base + t.front},
                {{holes(0.0009f, 1, 1, {}), grilleMat}}, root);
}

} // namespace models

namespace models {

// BRIM: a boxy monitor with a bevelled front edge, a 4.3" screen in a dark bezel on the left,
// a column of five square keys on the right (answer, door, camera, F1, menu) under the pilot
// lamp, and a slotted speaker grille under the screen.
void buildBrim(Document& doc) {
    struct {
        float width = 0.172f, height = 0.124f, depth = 0.019f, corner = 0.005f;
        float bevel = 0.0025f;
        float plate = 0.003f;
        glm::vec2 screenCentre{-0.026f, 0.01f};
        glm::vec2 screen{0.0952f, 0.054f}; // 480:272
        glm::vec2 bezel{0.106f, 0.066f};
        float keyX = 0.058f, keyPitch = 0.0175f;
        glm::vec2 key{0.018f, 0.0125f};
    } t;
    Kit kit(doc);
    int white = kit.plastic("CarcasaBlanca", hex(0xeeefed), 0.45f);
    int bezel = kit.plastic("MarcoNegro", hex(0x1e2125), 0.3f);
    int bracketMat = kit.metal("AceroGalvanizado", hex(0xa9adb1), 0.45f);
    int grilleMat = kit.grilleMaterial();
    int pilot = kit.lamp("LedVerde", glm::vec3(0.2f, 1.0f, 0.3f));

    int root = doc.addNode("BRIM", {}, {});
    doc.addNode("SoportePared", {}, {{wallPlate(0.15f, 0.1f, t.plate), bracketMat}}, root);
    Slab body;
    body.outline = rectangle(t.width, t.height, t.corner, 8);
    body.depth = t.depth;
    body.frontBevel = t.bevel;
    doc.addNode("Carcasa", {}, {{moved(slab(body), {0, 0, t.plate}), white}}, root);
    float front = t.plate + t.depth;
    doc.addNode("Marco", {},
                {{moved(surround(t.bezel.x, t.bezel.y, 0.0015f, t.screen.x + 0.001f,
                                 t.screen.y + 0.001f, 0.0004f, 0.0012f, 0.0004f),
                        {t.screenCentre, front}),
                  bezel}},
                root);
    screenBehindGlass(doc, kit, root, t.screenCentre, t.screen, front, t.screen + 0.0009f, 0.0007f);
    int keys = doc.addNode("Teclas", {t.keyX, 0.0f, front}, {}, root);
    addKeys(kit, keys,
            {{"TeclaContestar", {0.0f, 2.0f * t.keyPitch}, symbol::handset},
             {"TeclaAbrir", {0.0f, t.keyPitch}, symbol::doorKey},
             {"TeclaCamara", {0.0f, 0.0f}, symbol::camera},
             {"TeclaF1", {0.0f, -t.keyPitch}, text("F1")},
             {"TeclaMenu", {0.0f, -2.0f * t.keyPitch}, symbol::menu}},
            squareKey(t.key.x, t.key.y, 0.0022f, 0.002f), hex(0xe2e4e6), kInk);
    doc.addNode("pilotoON", {t.keyX, 0.05f, front}, {{dome(0.0028f, 0.0009f), pilot}}, root);
    doc.addNode("Altavoz", {t.screenCentre.x, -0.043f, front},
                {{slots(0.008f, 0.0013f, 8, 2, {0.0105f, 0.0035f}), grilleMat}}, root);
    doc.addNode("Microfono", {t.keyX, -0.05f, front}, {{holes(0.0012f, 1, 1, {}), grilleMat}},
                root);
}

// OZU: a 7" monitor with a brushed aluminium face on a black housing; the screen on the left,
// five round keys in a column on the right, the pilot and Wi-Fi lamps above them.
void buildOzu(Document& doc) {
    struct {
        float width = 0.212f, height = 0.128f, depth = 0.0165f, corner = 0.006f;
        float plate = 0.003f;
        glm::vec2 screenCentre{-0.021f, 0.0f};
        glm::vec2 screen{0.15f, 0.09f}; // 800:480
        float faceDepth = 0.0012f;
        float keyX = 0.08f, keyPitch = 0.0185f;
    } t;
    Kit kit(doc);
    int black = kit.plastic("CarcasaNegra", hex(0x1b1d20), 0.45f);
    int alu =
        kit.printedMetal("AluminioCepillado", 256, [](Picture& p) { brushed(p, hex(0xc9ccd0)); });
    int bracketMat = kit.metal("AceroGalvanizado", hex(0xa9adb1), 0.45f);
    int grilleMat = kit.grilleMaterial();
    int pilot = kit.lamp("LedVerde", glm::vec3(0.2f, 1.0f, 0.3f));
    int wifi = kit.lamp("LedAzul", glm::vec3(0.15f, 0.45f, 1.0f));

    int root = doc.addNode("OZU", {}, {});
    doc.addNode("SoportePared", {}, {{wallPlate(0.18f, 0.1f, t.plate), bracketMat}}, root);
    doc.addNode(
        "Carcasa", {},
        {{moved(housing(t.width, t.height, t.depth, t.corner, 0.0025f), {0, 0, t.plate}), black}},
        root);
    float base = t.plate + t.depth;
    doc.addNode(
        "Frente", {},
        {{moved(surround(t.width - 0.006f, t.height - 0.006f, 0.0035f, t.screen.x + 0.001f,
                         t.screen.y + 0.001f, 0.0005f, t.faceDepth, 0.0005f, t.screenCentre),
                {0, 0, base}),
          alu}},
        root);
    screenBehindGlass(doc, kit, root, t.screenCentre, t.screen, base, t.screen + 0.0009f,
                      t.faceDepth - 0.0004f);
    float front = base + t.faceDepth;
    int keys = doc.addNode("Teclas", {t.keyX, -0.006f, front}, {}, root);
    addKeys(kit, keys,
            {{"TeclaContestar", {0.0f, 2.0f * t.keyPitch}, symbol::handset},
             {"TeclaAbrir", {0.0f, t.keyPitch}, symbol::doorKey},
             {"TeclaCamara", {0.0f, 0.0f}, symbol::camera},
             {"TeclaF1", {0.0f, -t.keyPitch}, text("F1")},
             {"TeclaMenu", {0.0f, -2.0f * t.keyPitch}, symbol::menu}},
            roundKey(0.0115f, 0.0015f), hex(0x2b2e33), hex(0xe8eaec), 0.3f);
    doc.addNode("pilotoON", {t.keyX - 0.005f, 0.05f, front}, {{dome(0.0026f, 0.0008f), pilot}},
                root);
    doc.addNode("led_wifi", {t.keyX + 0.005f, 0.05f, front}, {{dome(0.0026f, 0.0008f), wifi}},
                root);
    doc.addNode("Altavoz", {t.screenCentre.x, -0.054f, front},
                {{holes(0.001f, 24, 1, {0.003f, 0.0f}), grilleMat}}, root);
    doc.addNode("Microfono", {t.keyX, -0.054f, front}, {{holes(0.001f, 1, 1, {}), grilleMat}},
                root);
}

// KESTA: a slim flush-mounted monitor in four housings (white, gold, black, silver: one shown
// at a time), a 4.3" screen on the left, three flat keys on the right, with its surface box
// and its trim frame, both round the housing on the wall.
void buildKesta(Document& doc) {
    struct {
        float width = 0.164f, height = 0.116f, depth = 0.0125f, corner = 0.004f;
        glm::vec2 screenCentre{-0.022f, 0.006f};
        glm::vec2 screen{0.0952f, 0.054f}; // 480:272
        float keyX = 0.055f, keyPitch = 0.022f;
    } t;
    Kit kit(doc);
    int white = kit.plastic("CarcasaBlanca", hex(0xf1f1ef), 0.4f);
    int gold = kit.metal("CarcasaDorada", hex(0xe0bb6a), 0.35f);
    int black = kit.plastic("CarcasaNegra", hex(0x1c1e21), 0.4f);
    int silver = kit.metal("CarcasaPlateada", hex(0xd6d9dc), 0.35f);
    int box = kit.plastic("CajaSuperficie", hex(0xe6e6e3), 0.5f);
    int trim = kit.plastic("MarcoEmbellecedor", hex(0xdedfe0), 0.35f);
    int bezel = kit.plastic("MarcoNegro", hex(0x1e2125), 0.3f);
    int grilleMat = kit.grilleMaterial();

    int root = doc.addNode("KESTA", {}, {});
    Mesh body = housing(t.width, t.height, t.depth, t.corner, 0.002f);
    doc.addNode("CarcasaBlanca", {}, {{body, white}}, root);
    doc.addNode("CarcasaDorada", {}, {{body, gold}}, root);
    doc.addNode("CarcasaNegra", {}, {{body, black}}, root);
    doc.addNode("CarcasaPlateada", {}, {{body, silver}}, root);
    doc.addNode(
        "Superficie", {},
        {{surround(t.width + 0.008f, t.height + 0.008f, t.corner + 0.004f, t.width + 0.0006f,
                   t.height + 0.0006f, t.corner + 0.0003f, t.depth - 0.003f, 0.002f),
          box}},
        root);
    doc.addNode("MarcoEmbellecedor", {},
                {{surround(t.width + 0.036f, t.height + 0.036f, 0.008f, t.width + 0.0006f,
                           t.height + 0.0006f, t.corner + 0.0003f, 0.003f, 0.0012f),
                  trim}},
                root);
    float front = t.depth;
    doc.addNode(
        "Marco", {},
        {{moved(surround(t.screen.x + 0.008f, t.screen.y + 0.008f, 0.0015f, t.screen.x + 0.001f,
                         t.screen.y + 0.001f, 0.0004f, 0.001f, 0.0003f),
                {t.screenCentre, front}),
          bezel}},
        root);
    screenBehindGlass(doc, kit, root, t.screenCentre, t.screen, front, t.screen + 0.0009f, 0.0006f);
    int keys = doc.addNode("Teclas", {t.keyX, t.screenCentre.y, front}, {}, root);
    addKeys(kit, keys,
            {{"TeclaContestar", {0.0f, t.keyPitch}, symbol::handset},
             {"TeclaAbrir", {0.0f, 0.0f}, symbol::doorKey},
             {"TeclaMenu", {0.0f, -t.keyPitch}, symbol::menu}},
            squareKey(0.024f, 0.014f, 0.0012f, 0.0025f), hex(0xd4d6d9), kInk, 0.35f);
    doc.addNode("Altavoz", {t.screenCentre.x, -0.04f, front},
                {{slots(0.05f, 0.0011f, 1, 3, {0.0f, 0.0028f}), grilleMat}}, root);
    doc.addNode("Microfono", {t.keyX, -0.04f, front}, {{holes(0.0011f, 1, 1, {}), grilleMat}},
                root);
}

} // namespace models

namespace models {

// BRIM phone: a wall handset. A tall white base whose lower face (a part of its own, the
// version's face) carries the answer and door buttons and, in the extended version, a row of
// four extra buttons; the handset lies in the upper part, earpiece and mouthpiece grilles on it.
void buildBrimPhone(Document& doc) {
    struct {
        float width = 0.092f, height = 0.205f, depth = 0.02f, corner = 0.018f;
        float plate = 0.003f;
        glm::vec2 handset{0.068f, 0.118f};
        float handsetY = 0.034f, handsetDepth = 0.015f;
        glm::vec2 face{0.074f, 0.072f};
        float faceY = -0.062f;
    } t;
    Kit kit(doc);
    int white = kit.plastic("CarcasaBlanca", hex(0xf1f1ee), 0.4f);
    int face = kit.plastic("CaraSimple", hex(0xdcdedf), 0.35f);
    int bracketMat = kit.metal("AceroGalvanizado", hex(0xa9adb1), 0.45f);
    int grilleMat = kit.grilleMaterial();
    int handsetMat = kit.plastic("Auricular", hex(0xf7f7f5), 0.35f);

    int root = doc.addNode("BRIMphone", {}, {});
    doc.addNode("SoportePared", {}, {{wallPlate(0.07f, 0.17f, t.plate), bracketMat}}, root);
    float base = t.plate + t.depth;
    Slab faceSlab;
    faceSlab.outline = rectangle(t.face.x, t.face.y, 0.008f, 8);
    faceSlab.depth = 0.0008f;
    faceSlab.frontRound = 0.0004f;
    doc.addNode(
        "Carcasa", {},
        {{moved(housing(t.width, t.height, t.depth, t.corner, 0.005f), {0, 0, t.plate}), white},
         {moved(slab(faceSlab), {0.0f, t.faceY, base}), face}},
        root);
    // The handset: a rounded bar with its two grilles, its node at its back's centre.
    int handset = doc.addNode(
        "Auricular", {0.0f, t.handsetY, base},
        {{housing(t.handset.x, t.handset.y, t.handsetDepth, 0.03f, 0.006f), handsetMat}}, root);
    doc.addNode("Auricular_Altavoz", {0.0f, 0.04f, t.handsetDepth},
                {{holes(0.0016f, 5, 3, {0.0042f, 0.0042f}), grilleMat}}, handset);
    doc.addNode("Auricular_Microfono", {0.0f, -0.044f, t.handsetDepth},
                {{holes(0.0016f, 3, 2, {0.0042f, 0.0042f}), grilleMat}}, handset);
    float faceFront = base + 0.0008f;
    int buttons = doc.addNode("Botones", {0.0f, 0.0f, faceFront}, {}, root);
    addKeys(kit, buttons,
            {{"BotonContestar", {0.0f, -0.038f}, symbol::handset},
             {"BotonAbrir", {0.0f, -0.058f}, symbol::doorKey}},
            squareKey(0.05f, 0.0145f, 0.0025f, 0.005f), hex(0xc2603a), hex(0xfbf4ef), 0.35f);
    int extra = doc.addNode("BotonesExtra", {0.0f, -0.08f, 0.0f}, {}, buttons);
    addKeys(kit, extra,
            {{"BotonExtra1", {-0.0225f, 0.0f}, symbol::camera},
             {"BotonExtra2", {-0.0075f, 0.0f}, symbol::house},
             {"BotonExtra3", {0.0075f, 0.0f}, symbol::star},
             {"BotonExtra4", {0.0225f, 0.0f}, symbol::bell}},
            roundKey(0.011f, 0.0018f), hex(0xe9eaec), kInk, 0.35f);
    doc.addNode("Altavoz", {0.0f, -0.0925f, base},
                {{holes(0.0012f, 7, 1, {0.0026f, 0.0f}), grilleMat}}, root);
}

namespace {

// The keys of the PAVEN 7" in the order of the cells of their picture, row by row.
struct PavenCell {
    std::string node;
    void (*draw)(Picture&, glm::vec3);
    glm::vec3 ink; // of the coloured picture
    glm::vec2 at;
};

const std::vector<PavenCell>& pavenCells() {
    const float columnX = 0.0815f, rowY = -0.0495f;
    const glm::vec3 grey = hex(0x4a4f56);
    static const std::vector<PavenCell> cells = {
        {"botonContestarLED", symbol::handset, hex(0x2f9a4a), {-0.06f, rowY}},
        {"BotonAbrir", symbol::doorKey, hex(0x2f6db5), {-0.03f, rowY}},
        {"BotonMenuRapido", symbol::star, grey, {0.0f, rowY}},
        {"botonMenu", symbol::menu, grey, {0.03f, rowY}},
        {"BotonWildcard", symbol::house, grey, {0.06f, rowY}},
        {"Tecla0", symbol::back, grey, {columnX, 0.036f}},
        {"Tecla1", symbol::arrowUp, grey, {columnX, 0.014f}},
        {"Tecla2", symbol::arrowDown, grey, {columnX, -0.008f}},
        {"Tecla3", symbol::check, grey, {columnX, -0.03f}},
    };
    return cells;
}

// The keys' picture, 384 x 384: a 3 x 3 grid of 128 px cells. Coloured symbols on a white face,
// or (monochrome) light grey symbols on a dark face; while talking the answer key's cell is lit
// green with a white symbol.
Picture pavenKeys(bool monochrome, bool talking) {
    const glm::vec3 face = monochrome ? hex(0x1d1f23) : hex(0xf7f7f5);
    Picture p(384, 384, face);
    const auto& cells = pavenCells();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        bool lit = talking && i == 0;
        glm::vec3 background = lit ? hex(0x35c05a) : face;
        glm::vec3 ink = lit ? hex(0xffffff) : monochrome ? hex(0xd8dbde) : cells[i].ink;
        Picture one(128, 128, background);
        cells[i].draw(one, ink);
        p.blit(one, {float(i % 3) * 128.0f, float(i / 3) * 128.0f});
    }
    return p;
}

} // namespace

std::vector<PictureFile> paven7Pictures() {
    return {{"textures/paven7/texBotones.png", pavenKeys(false, false).png()},
            {"textures/paven7/texBotonesHablando.png", pavenKeys(false, true).png()},
            {"textures/paven7/texBotonesMonocromo.png", pavenKeys(true, false).png()},
            {"textures/paven7/texBotonesMonocromoHablando.png", pavenKeys(true, true).png()}};
}

// PAVEN 7": a 7" monitor. The body (`Armazon`) carries the front plate (`Aplique`) with the
// screen, a column of four page keys at its right and a row of five keys under it, printed on
// one picture; the surface-mount housing (`Superficie`) is a shell round the body on the wall.
void buildPaven7(Document& doc) {
    struct {
        float width = 0.19f, height = 0.125f, depth = 0.0155f, corner = 0.006f;
        glm::vec2 screenCentre{-0.01f, 0.008f};
        glm::vec2 screen{0.1536f, 0.09f}; // 1024:600
        float plateDepth = 0.0012f;
        glm::vec2 key{0.011f, 0.0085f};
    } t;
    Kit kit(doc);
    int body = kit.plastic("ArmazonBlanco", hex(0xefefec), 0.45f);
    int plate = kit.plastic("ApliqueBlanco", hex(0xf7f7f5), 0.3f);
    int box = kit.plastic("CarcasaBlanca", hex(0xe9e9e6), 0.45f);
    int grilleMat = kit.grilleMaterial();

    const auto& cells = pavenCells();
    int keysMat = kit.pictured("Botones", pavenKeys(false, false));
    auto keyIn = [&](std::size_t i) {
        Slab s;
        s.outline = rectangle(t.key.x, t.key.y, 0.0015f, 6);
        s.depth = 0.0012f;
        s.frontRound = 0.0005f;
        glm::vec2 lo(float(i % 3) / 3.0f, float(i / 3) / 3.0f);
        // The face shows the middle of its cell, so that the key's edge keeps the face colour.
        s.uv = {lo + glm::vec2(0.02f), lo + glm::vec2(1.0f / 3.0f - 0.02f)};
        return slab(s);
    };

    int root = doc.addNode("PAVEN7", {}, {});
    doc.addNode(
        "Superficie", {},
        {{surround(t.width + 0.008f, t.height + 0.008f, t.corner + 0.004f, t.width + 0.0006f,
                   t.height + 0.0006f, t.corner + 0.0003f, t.depth - 0.004f, 0.002f),
          box}},
        root);
    doc.addNode("Armazon", {}, {{housing(t.width, t.height, t.depth, t.corner, 0.002f), body}},
                root);
    doc.addNode("Aplique", {},
                {{moved(surround(t.width - 0.004f, t.height - 0.004f, t.corner - 0.002f,
                                 t.screen.x + 0.001f, t.screen.y + 0.001f, 0.0005f, t.plateDepth,
                                 0.0005f, t.screenCentre),
                        {0, 0, t.depth}),
                  plate}},
                root);
    screenBehindGlass(doc, kit, root, t.screenCentre, t.screen, t.depth, t.screen + 0.0009f,
                      t.plateDepth - 0.0004f);
    float front = t.depth + t.plateDepth;
    // `Botones` draws the keys that no behaviour hides or lights; the menu key and the answer
    // key's lamp are nodes of their own. Every key has a node at its centre.
    Mesh merged;
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i].node != "botonMenu" && cells[i].node != "botonContestarLED")
            merged.append(keyIn(i), {cells[i].at, 0.0f});
    int buttons = doc.addNode("Botones", {0.0f, 0.0f, front}, {{merged, keysMat}}, root);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        std::vector<Part> parts;
        if (cells[i].node == "botonMenu" || cells[i].node == "botonContestarLED")
            parts.push_back({keyIn(i), keysMat});
        doc.addNode(cells[i].node, {cells[i].at, 0.0f}, std::move(parts), buttons);
    }
    doc.addNode("Altavoz", {-0.086f, -0.0495f, front},
                {{holes(0.0009f, 3, 3, {0.0022f, 0.0022f}), grilleMat}}, root);
}

} // namespace models
