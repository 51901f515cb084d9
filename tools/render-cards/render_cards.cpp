// Renders the picture of every product of the menu from its model (content/models/<id>.glb)
// into content/textures/cards/<id>.png, and the gallery of all of them with their names.
//
//   render_cards [--content DIR] [--cards DIR] [--gallery FILE] [--stand-ins] [ID...]
//
// Without IDs every product is drawn. A product whose model is missing is an error, unless
// --stand-ins is given: then a few boxes of about its size and colours stand in for it, and
// a line says so.

#include "CardPictures.h"

#include "backends/desktop/PngEncoder.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The products in the menu's order: the identifiers BalizaRA_QEX ... BalizaRA_IXO, lower-cased.
const char* const kProducts[] = {"qex", "ivra",  "brim",    "brimphone",      "paven7",
                                 "ozu", "kesta", "kelvara", "kelvaradigital", "kelvaraplus",
                                 "ixo"};

// The lambda takes unsigned char because std::toupper is undefined for negative values, which a
// plain char can hold for non-ASCII bytes. The conversion works byte by byte, which is enough for
// the ASCII identifiers in kProducts.
std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

// The products' English names (fichaTitulo<ID>), for the gallery's labels.
std::string englishName(const std::filesystem::path& content, const std::string& id) {
    pugi::xml_document doc;
    const auto file = content / "translations" / "localizacion_en_US.xml";
    // A file that is missing or doesn't parse is no error: the label falls back to the identifier
    // in capitals, for example "QEX". The file is parsed again on each call, which is once per
    // gallery item.
    if (doc.load_file(file.c_str())) {
        const std::string key = "fichaTitulo" + upper(id);
        for (auto t : doc.child("translation").children("translations")) {
            if (key == t.attribute("key").value()) {
                // The first entry with the key wins. An entry without text gives an empty label,
                // not the fallback.
                return t.text().get();
            }
        }
    }
    return upper(id);
}

// [SECTION] Stand-ins: boxes of about a product's size, until its model exists.

struct Part {
    glm::vec3 centre; // metres; the front faces -Z, the back at z = 0
    glm::vec3 size;
    glm::vec3 colour;
};

struct StandIn {
    const char* id;
    std::vector<Part> parts;
};

constexpr glm::vec3 kWhite{0.93f, 0.93f, 0.92f};
constexpr glm::vec3 kBlack{0.12f, 0.12f, 0.13f};
constexpr glm::vec3 kSilver{0.72f, 0.74f, 0.76f};
constexpr glm::vec3 kScreen{0.08f, 0.10f, 0.14f};
constexpr glm::vec3 kKey{0.55f, 0.57f, 0.6f};
constexpr glm::vec3 kLamp{0.3f, 0.75f, 0.4f};

// A housing w x h x d with a screen on its front, its centre offset by (sx, sy).
std::vector<Part> monitor(float w, float h, float d, glm::vec3 body, float sw, float sh, float sx,
                          float sy) {
    // The housing spans z = -d to 0. The screen is 2 mm thick and centred 1 mm in front of the
    // housing, so its back lies on the front face: with d = 0.02 it runs from -0.022 to -0.020.
    return {{{0, 0, -d / 2}, {w, h, d}, body}, {{sx, sy, -d - 0.001f}, {sw, sh, 0.002f}, kScreen}};
}

std::vector<Part> withKeys(std::vector<Part> parts, float x, float y0, float step, int n,
                           float depth, glm::vec3 colour = kKey, float side = 0.014f) {
    for (int i = 0; i < n; ++i) {
        parts.push_back({{x, y0 - step * float(i), -depth - 0.002f}, {side, side, 0.004f}, colour});
    }
    return parts;
}

std::vector<StandIn> standIns() {
    std::vector<StandIn> s;
    s.push_back({"qex", withKeys(monitor(0.19f, 0.13f, 0.02f, kWhite, 0.13f, 0.08f, -0.02f, 0.0f),
                                 0.072f, 0.03f, 0.03f, 3, 0.02f)});
    s.push_back({"ivra", monitor(0.22f, 0.15f, 0.018f, kWhite, 0.17f, 0.1f, 0, 0.015f)});
    // withKeys only builds columns, so a row of three keys takes three calls with one key each,
    // every call extending the parts of the previous one. The step is irrelevant when n is 1.
    for (float x : {-0.05f, 0.0f, 0.05f}) {
        s.back().parts = withKeys(s.back().parts, x, -0.057f, 0.0f, 1, 0.018f);
    }
    s.push_back({"brim", withKeys(monitor(0.17f, 0.17f, 0.022f, kBlack, 0.12f, 0.09f, 0, 0.03f),
                                  0.0f, -0.05f, 0.0f, 1, 0.022f, kSilver, 0.03f)});
    // The second box reaches from z = -0.07 to -0.04, so it rests on the front of the 4 cm deep
    // body, and its top at y = 0.12 rises 1 cm above the body's.
    s.push_back({"brimphone",
                 {{{0, 0, -0.02f}, {0.09f, 0.22f, 0.04f}, kWhite},
                  {{0, 0.02f, -0.055f}, {0.05f, 0.2f, 0.03f}, kWhite},
                  {{0, -0.075f, -0.0425f}, {0.05f, 0.03f, 0.002f}, kKey}}});
    s.push_back({"paven7", monitor(0.2f, 0.14f, 0.016f, kBlack, 0.155f, 0.095f, 0, 0)});
    s.push_back({"ozu", withKeys(monitor(0.16f, 0.12f, 0.02f, kWhite, 0.1f, 0.065f, -0.02f, 0.005f),
                                 0.058f, 0.025f, 0.025f, 3, 0.02f)});
    s.push_back({"kesta", withKeys(monitor(0.18f, 0.12f, 0.02f, kSilver, 0.12f, 0.075f, -0.015f, 0),
                                   0.068f, 0.02f, 0.02f, 3, 0.02f, kBlack)});
    // The body is always 0.025 deep, so callers that add keys must pass that depth to withKeys.
    // The two details are placed as fractions of h and move with the height: for h = 0.3 they sit
    // at y = 0.108 and 0.075.
    auto panel = [](float w, float h, glm::vec3 body) {
        return std::vector<Part>{{{0, 0, -0.0125f}, {w, h, 0.025f}, body},
                                 {{0, h * 0.36f, -0.026f}, {0.03f, 0.03f, 0.003f}, kBlack},
                                 {{0, h * 0.25f, -0.026f}, {w * 0.6f, 0.012f, 0.002f}, kBlack}};
    };
    s.push_back({"kelvara", withKeys(panel(0.11f, 0.3f, kSilver), 0.0f, 0.0f, 0.055f, 3, 0.025f,
                                     kBlack, 0.04f)});
    // Four rows of three keys, 25 mm apart; top is the centre of the uppermost row, so the lowest
    // is at top - 0.075. The fixed z of -0.027 puts the backs of the 4 mm keys on the front of a
    // panel() body and fits no other depth.
    auto keypad = [](std::vector<Part> parts, float top) {
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 3; ++c) {
                parts.push_back({{-0.025f + 0.025f * float(c), top - 0.025f * float(r), -0.027f},
                                 {0.018f, 0.018f, 0.004f},
                                 kBlack});
            }
        }
        return parts;
    };
    s.push_back({"kelvaradigital", keypad(panel(0.11f, 0.33f, kSilver), 0.0f)});
    // s.back() is the entry just pushed, so this must stay directly after its push_back.
    s.back().parts.push_back({{0, 0.05f, -0.026f}, {0.07f, 0.015f, 0.002f}, kLamp});
    // The keypad starts 2 cm lower here to leave room for the screen added next, whose lower edge
    // is at y = 0.015; the top keys end at -0.011.
    s.push_back({"kelvaraplus", keypad(panel(0.12f, 0.36f, kSilver), -0.02f)});
    s.back().parts.push_back({{0, 0.04f, -0.026f}, {0.08f, 0.05f, 0.002f}, kScreen});
    s.push_back({"ixo", withKeys(panel(0.1f, 0.26f, kBlack), 0.0f, 0.0f, 0.06f, 2, 0.025f, kSilver,
                                 0.045f)});
    return s;
}

rt::SceneObject* placeStandIn(cards::CardRenderer& renderer, const StandIn& standIn) {
    rt::Engine& engine = renderer.engine();
    rt::SceneObject* root = engine.createObject("modelo");
    for (const Part& p : standIn.parts) {
        rt::SceneObject* o = engine.createObject("Pieza", root);
        o->transform().localPosition = p.centre;
        // The size is used directly as the scale, which yields metres only as long as the "cube"
        // mesh has edges of length 1.
        o->transform().localScale = p.size;
        o->addComponent<rt::MeshFilter>()->setMesh("cube");
        auto material = std::make_shared<rt::Material>("standIn");
        material->setColor(glm::vec4(p.colour, 1.0f));
        o->addComponent<rt::MeshRenderer>()->setSharedMaterial(material);
    }
    return root;
}

bool write(const rt::Texture& picture, const std::filesystem::path& file) {
    std::string problem;
    if (!rt::PngEncoder::write(picture, file, problem)) {
        std::fprintf(stderr, "render_cards: cannot write %s: %s\n", file.c_str(), problem.c_str());
        return false;
    }
    std::printf("render_cards: wrote %s (%u x %u)\n", file.c_str(), picture.width(),
                picture.height());
    return true;
}

} // namespace

// Returns 2 for bad arguments, 1 if there is no renderer or anything failed, and 0 otherwise. A
// failing product is counted and the loop goes on, so one run reports all the products with
// problems.
int main(int argc, char** argv) {
    std::filesystem::path content = "content";
    std::filesystem::path cardsDir;
    std::filesystem::path galleryFile = "docs/screenshots/models.png";
    bool allowStandIns = false;
    std::vector<std::string> ids;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option given last, without its value, fails the i + 1 test and ends in the usage
        // message below.
        if ((a == "--content" || a == "--cards" || a == "--gallery") && i + 1 < argc) {
            (a == "--content" ? content : a == "--cards" ? cardsDir : galleryFile) = argv[++i];
        } else if (a == "--stand-ins") {
            allowStandIns = true;
        } else if (std::find(std::begin(kProducts), std::end(kProducts), a) !=
                   std::end(kProducts)) {
            ids.push_back(a);
        } else {
            std::fprintf(stderr,
                         "usage: render_cards [--content DIR] [--cards DIR] [--gallery FILE] "
                         "[--stand-ins] [ID...]\n(\"%s\" is not an option nor a product)\n",
                         a.c_str());
            return 2;
        }
    }
    // Set only after all arguments are read, so the default follows --content wherever it stands
    // on the command line.
    if (cardsDir.empty()) {
        cardsDir = content / "textures" / "cards";
    }
    if (ids.empty()) {
        ids.assign(std::begin(kProducts), std::end(kProducts));
    }

    std::string problem;
    auto renderer = cards::CardRenderer::create(content, problem);
    if (!renderer) {
        std::fprintf(stderr, "render_cards: no offscreen GL ES 3 context: %s\n", problem.c_str());
        return 1;
    }
    const auto stand = standIns();
    std::vector<cards::GalleryItem> items;
    int failures = 0;
    for (const std::string& id : ids) {
        const std::string mesh = "models/" + id + ".glb";
        rt::SceneObject* model = nullptr;
        if (std::filesystem::exists(content / mesh)) {
            model = renderer->placeModel(mesh);
        } else if (allowStandIns) {
            std::printf(
                "render_cards: %s has no model (content/%s); a STAND-IN of boxes is drawn\n",
                id.c_str(), mesh.c_str());
            model = placeStandIn(*renderer,
                                 *std::find_if(stand.begin(), stand.end(),
                                               [&](const StandIn& s) { return s.id == id; }));
        } else {
            std::fprintf(stderr,
                         "render_cards: %s has no model (content/%s); make the models first, or "
                         "pass --stand-ins for placeholder pictures\n",
                         id.c_str(), mesh.c_str());
            ++failures;
            continue;
        }
        cards::PictureOptions card;
        auto picture = renderer->render(*model, card, problem);
        cards::PictureOptions cell;
        cell.width = 384;
        cell.height = 276;
        // The gallery gets its own smaller render of the same model. It is skipped when the first
        // render failed, so problem still holds that first message.
        auto small = picture ? renderer->render(*model, cell, problem) : nullptr;
        // Removed before the results are checked, so that a failed product doesn't stay in the
        // scene for the next picture.
        renderer->remove(model);
        if (!picture || !small) {
            std::fprintf(stderr, "render_cards: %s: %s\n", id.c_str(), problem.c_str());
            ++failures;
            continue;
        }
        // write returns true on success, so the negation adds 1 for each failure. The gallery item
        // is added either way, since it uses the picture in memory and not the file.
        failures += !write(*picture, cardsDir / (id + ".png"));
        items.push_back({small, englishName(content, id)});
    }
    // A run for a few chosen products leaves the existing gallery file alone. The test counts the
    // requested ids, not the drawn items, so a full run with some failures still writes a gallery
    // of the rest.
    if (!items.empty() && ids.size() == std::size(kProducts)) {
        failures += !write(*cards::gallery(items, 4), galleryFile);
    }
    return failures == 0 ? 0 : 1;
}
