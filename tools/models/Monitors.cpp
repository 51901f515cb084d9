// The indoor monitors and the handset.
#include "Builders.h"
#include "Kit.h"

namespace models {

namespace {

const glm::vec3 kWhiteInk = hex(0xf6f7f8);

// A housing with a rounded front edge, its back at `z`.
Mesh housing(float width, float height, float depth, float corner, float round) {
    Slab s;
    s.outline = rectangle(width, height, corner, 8);
    s.depth = depth;
    s.frontRound = round;
    return slab(s);
}

Mesh moved(Mesh m, glm::vec3 by) {
    Mesh out;
    out.append(m, by);
    return out;
}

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
