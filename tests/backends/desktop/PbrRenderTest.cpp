// The physically based renderer drawn offscreen (llvmpipe) and judged by its pixels: finishes
// that read as different materials, the environment's highlight sharpening as roughness falls,
// the contact shadow, anti-aliased edges, and glTF files with every kind of texture, node
// references and the turn into the engine's left-handed frame. The glTF fixtures are written
// by the tests with tinygltf's writer.

#include "backends/desktop/DesktopBackend.h"
#include "backends/desktop/Environment.h"
#include "backends/desktop/GlRenderer.h"
#include "backends/desktop/MeshData.h"
#include "backends/desktop/PngEncoder.h"
#include "backends/desktop/RenderTarget.h"
#include "platform/content/AssetDatabase.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ContactShadow.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

#include "backends/desktop/TinyGltf.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Renders small scenes into a 96 by 72 picture and checks the pixels read back, using glTF files
// that the tests build in memory and write to a temporary content folder. A drawing test calls
// start() through START_OR_SKIP, places a camera, adds mesh objects and then calls screen(), which
// draws a frame and returns it. The helpers for cameras, objects and materials use the engine that
// start() creates, so they must come after it. Checks that only load a file can stand before it
// and then run without a GL context. The Environment tests work on decoded data alone.
constexpr int kW = 96;
constexpr int kH = 72;

// ---- glTF fixtures -----------------------------------------------------------------------

// A picture of one colour as PNG bytes.
std::vector<std::uint8_t> pngOf(glm::u8vec4 c, std::uint32_t side = 4) {
    std::vector<std::uint8_t> rgba(side * side * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        // Copies red, green, blue and alpha in one go, since a u8vec4 is four bytes in that order;
        // the default side of 4 gives 64 bytes, so 16 copies.
        std::memcpy(&rgba[i], &c, 4);
    }
    auto bytes = rt::PngEncoder::encode(rt::Texture("p", "", side, side, std::move(rgba)));
    // A failed encoding is only reported here: the empty bytes are still returned and the calling
    // test goes on.
    EXPECT_FALSE(bytes.empty());
    return bytes;
}

// Builds a glTF model in memory: buffers grow as accessors and images are added.
struct GltfBuilder {
    tinygltf::Model model;

    // view() writes to buffers[0] without checking that it exists, so the one buffer is made
    // before anything can be added.
    GltfBuilder() {
        model.asset.version = "2.0";
        model.buffers.emplace_back();
    }

    int view(const void* data, std::size_t size, int target) {
        auto& b = model.buffers[0].data;
        // glTF wants an accessor's data aligned to its component size, 4 bytes for floats, while
        // PNG data can have any length. The zeros go in before byteOffset is taken and belong to
        // no view: after 75 bytes one zero is added and the new view starts at 76.
        while (b.size() % 4 != 0) {
            b.push_back(0);
        }
        tinygltf::BufferView v;
        v.buffer = 0;
        v.byteOffset = b.size();
        v.byteLength = size;
        v.target = target;
        const auto* p = static_cast<const unsigned char*>(data);
        b.insert(b.end(), p, p + size);
        model.bufferViews.push_back(v);
        return int(model.bufferViews.size() - 1);
    }

    int floats(const std::vector<float>& values, int type, int components) {
        tinygltf::Accessor a;
        a.bufferView =
            view(values.data(), values.size() * sizeof(float), TINYGLTF_TARGET_ARRAY_BUFFER);
        a.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
        // The number of values must be a multiple of components: 12 floats of 3 components are 4
        // vertices, and a remainder would be dropped silently.
        a.count = values.size() / std::size_t(components);
        a.type = type;
        // glTF requires the bounds for positions. They are worked out for every VEC3 accessor, so
        // normals get them too, which the format allows.
        if (type == TINYGLTF_TYPE_VEC3) {
            // The bounds start inverted so that the first value on each axis replaces both. The
            // axis is i % 3: value 7 is the y of the third vertex.
            a.minValues = {1e9, 1e9, 1e9};
            a.maxValues = {-1e9, -1e9, -1e9};
            for (std::size_t i = 0; i < values.size(); ++i) {
                a.minValues[i % 3] = std::min(a.minValues[i % 3], double(values[i]));
                a.maxValues[i % 3] = std::max(a.maxValues[i % 3], double(values[i]));
            }
        }
        model.accessors.push_back(a);
        return int(model.accessors.size() - 1);
    }

    int indices(const std::vector<std::uint16_t>& values) {
        tinygltf::Accessor a;
        // Each index takes two bytes, so a primitive can address vertices up to 65535 at most; the
        // six indices of a quad fill 12 bytes.
        a.bufferView = view(values.data(), values.size() * 2, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        a.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
        a.count = values.size();
        a.type = TINYGLTF_TYPE_SCALAR;
        model.accessors.push_back(a);
        return int(model.accessors.size() - 1);
    }

    // An embedded PNG texture; gives the texture's index.
    int texture(const std::vector<std::uint8_t>& png, const std::string& name) {
        tinygltf::Image image;
        image.name = name;
        image.mimeType = "image/png";
        // The view holds the PNG file's bytes as they are, not decoded pixels. Target 0 stands for
        // none, because glTF's targets are meant for vertex and index data only.
        image.bufferView = view(png.data(), png.size(), 0);
        model.bufferViews.back().target = 0;
        model.images.push_back(image);
        tinygltf::Texture t;
        // A texture points to its picture through source. The image was pushed just before, so the
        // last index is the right one even if images were added to the model by other means.
        t.source = int(model.images.size() - 1);
        model.textures.push_back(t);
        return int(model.textures.size() - 1);
    }

    // A quad of side `side` in the XY plane at depth z, its normal along `nz`, one primitive.
    tinygltf::Primitive quad(float side, float z, float nz, int material) {
        // The corners lie at plus and minus half the side, listed from the lower left
        // counter-clockwise as seen from +Z; the texture coordinates and indices below rely on
        // that order.
        const float h = side / 2;
        tinygltf::Primitive p;
        p.attributes["POSITION"] =
            floats({-h, -h, z, h, -h, z, h, h, z, -h, h, z}, TINYGLTF_TYPE_VEC3, 3);
        p.attributes["NORMAL"] =
            floats({0, 0, nz, 0, 0, nz, 0, 0, nz, 0, 0, nz}, TINYGLTF_TYPE_VEC3, 3);
        // glTF puts the texture's origin at the upper left, so the two lower corners get v = 1 and
        // the two upper ones v = 0.
        p.attributes["TEXCOORD_0"] = floats({0, 1, 1, 1, 1, 0, 0, 0}, TINYGLTF_TYPE_VEC2, 2);
        // glTF front faces are counter-clockwise. Corners 0, 1, 2 run that way seen from +Z; for a
        // normal along -Z each triangle has two corners swapped, so that its front is on the side
        // its normal points to.
        p.indices = nz > 0 ? indices({0, 1, 2, 0, 2, 3}) : indices({0, 2, 1, 0, 3, 2});
        p.material = material;
        p.mode = TINYGLTF_MODE_TRIANGLES;
        return p;
    }

    int mesh(std::vector<tinygltf::Primitive> primitives) {
        tinygltf::Mesh m;
        m.primitives = std::move(primitives);
        model.meshes.push_back(m);
        return int(model.meshes.size() - 1);
    }

    // A mesh of -1 makes a node that has none, and an empty translation leaves the node at its
    // parent's origin. The result is the node's index, which write() takes as a root.
    int node(const std::string& name, int mesh, std::vector<double> translation = {}) {
        tinygltf::Node n;
        n.name = name;
        n.mesh = mesh;
        n.translation = std::move(translation);
        model.nodes.push_back(n);
        return int(model.nodes.size() - 1);
    }

    // A plain colour material, shown as is (KHR_materials_unlit).
    int unlitMaterial(std::vector<double> colour) {
        tinygltf::Material m;
        m.pbrMetallicRoughness.baseColorFactor = std::move(colour);
        // The extension has no settings: an empty object under its name is enough to mark the
        // material as unlit.
        m.extensions["KHR_materials_unlit"] = tinygltf::Value(tinygltf::Value::Object());
        model.materials.push_back(m);
        // glTF wants the extensions in use listed at the top of the file as well. Two unlit
        // materials add the name twice here; write() removes the repeats.
        model.extensionsUsed.push_back("KHR_materials_unlit");
        return int(model.materials.size() - 1);
    }

    // Meant to be the last call on a builder, and made once: a second call would append another
    // scene while the default scene stays at 0, the first one.
    void write(const fs::path& file, std::vector<int> roots) {
        tinygltf::Scene scene;
        scene.nodes = std::move(roots);
        model.scenes.push_back(scene);
        model.defaultScene = 0;
        // std::unique only drops equal neighbours, so the names are sorted first. glTF does not
        // allow the same name twice in this list.
        std::sort(model.extensionsUsed.begin(), model.extensionsUsed.end());
        model.extensionsUsed.erase(
            std::unique(model.extensionsUsed.begin(), model.extensionsUsed.end()),
            model.extensionsUsed.end());
        tinygltf::TinyGLTF writer;
        // The file name alone picks the format: ".glb" gives the binary container, anything else
        // JSON text with the buffer embedded.
        const bool binary = file.extension() == ".glb";
        // A failed ASSERT leaves this function only, so the calling test carries on and fails
        // again when it loads the file.
        ASSERT_TRUE(writer.WriteGltfSceneToFile(&model, file.string(), false, true, false, binary))
            << file;
    }
};

// A quad with a material that uses every kind of texture, each a distinct colour.
void writeEveryTextureKind(const fs::path& file) {
    GltfBuilder g;
    tinygltf::Material m;
    m.name = "allTextures";
    // The factor multiplies the base texture, so the red picture comes out black when drawn (200 ×
    // 0 = 0). What is seen on screen then comes mainly from the emissive texture, while the
    // loading checks can still read the red texels.
    m.pbrMetallicRoughness.baseColorFactor = {0.0, 0.0, 0.0, 1.0};
    m.pbrMetallicRoughness.baseColorTexture.index = g.texture(pngOf({200, 30, 30, 255}), "base");
    // Metallic and roughness differ, so a loader that swapped them would be caught; both have an
    // exact float value. glTF takes roughness from the texture's green channel and metallic from
    // its blue, so with (0, 255, 0) the surface works out at roughness 0.75 and metallic 0.
    m.pbrMetallicRoughness.metallicFactor = 0.25;
    m.pbrMetallicRoughness.roughnessFactor = 0.75;
    m.pbrMetallicRoughness.metallicRoughnessTexture.index =
        g.texture(pngOf({0, 255, 0, 255}), "metalRough");
    // A flat normal map: (128, 128, 255) unpacks to about (0, 0, 1), which leaves the surface
    // normal as it is.
    m.normalTexture.index = g.texture(pngOf({128, 128, 255, 255}), "normal");
    m.normalTexture.scale = 0.5;
    m.occlusionTexture.index = g.texture(pngOf({255, 255, 255, 255}), "occlusion");
    m.occlusionTexture.strength = 0.8;
    m.emissiveTexture.index = g.texture(pngOf({0, 255, 0, 255}), "emissive");
    // The factor is black by default in glTF and multiplies the texture, so without this line the
    // green picture would give no light.
    m.emissiveFactor = {1.0, 1.0, 1.0};
    g.model.materials.push_back(m);
    const int quad = g.mesh({g.quad(2.0f, 0.0f, 1.0f, 0)});
    g.write(file, {g.node("Quad", quad)});
}

// Two nodes: "Left" translated to x -1.5 and "Right" to x +1.5, each a unit quad of its own
// colour; plus "Empty", a node without a mesh.
void writeTwoNodes(const fs::path& file) {
    GltfBuilder g;
    const int red = g.unlitMaterial({1, 0, 0, 1});
    const int green = g.unlitMaterial({0, 1, 0, 1});
    const int left = g.mesh({g.quad(1.0f, 0.0f, 1.0f, red)});
    const int right = g.mesh({g.quad(1.0f, 0.0f, 1.0f, green)});
    // A braced list is evaluated from left to right, so Left becomes node 0, Right node 1 and
    // Empty node 2. All three are roots of the scene.
    g.write(file, {g.node("Left", left, {-1.5, 0, 0}), g.node("Right", right, {1.5, 0, 0}),
                   g.node("Empty", -1)});
}

// A device 0.4 deep as the models are made: its back (red) at z = 0, its front (green) at
// z = 0.4 facing +Z.
void writeFrontAndBack(const fs::path& file) {
    GltfBuilder g;
    const int red = g.unlitMaterial({1, 0, 0, 1});
    const int green = g.unlitMaterial({0, 1, 0, 1});
    // One mesh with two primitives, so each side can have its own material. The front is added
    // last, and the test of handedness counts on that when it takes the last vertex for a front
    // one.
    const int m = g.mesh({g.quad(1.0f, 0.0f, -1.0f, red), g.quad(1.0f, 0.4f, 1.0f, green)});
    g.write(file, {g.node("Device", m)});
}

// ---- the fixture -----------------------------------------------------------------------

class PbrRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Neither copy_file nor writing a file creates missing folders, so the folders are made
        // first.
        fs::create_directories(m_content / "models");
        fs::create_directories(m_content / "environments");
        // The real studio environment and materials, as the catalogue lights them.
        fs::copy_file(fs::path(VELMORA_CONTENT_DIR) / rt::GlRenderer::kEnvironmentFile,
                      m_content / rt::GlRenderer::kEnvironmentFile);
        fs::copy(fs::path(VELMORA_CONTENT_DIR) / "materials", m_content / "materials",
                 fs::copy_options::recursive);
    }
    // This also runs after a skipped test and after one that never reached start(); reset on an
    // empty pointer does nothing. The backend goes before the engine it was installed on.
    void TearDown() override {
        backend.reset();
        engine.reset();
    }

    // Creates the engine, the backend and an empty scene. When no backend can be installed it
    // keeps the reason in m_skip and returns false; the engine exists by then but has no scene, so
    // the test must stop there.
    bool start() {
        rt::EngineOptions o;
        o.contentRoot = m_content;
        engine = std::make_unique<rt::Engine>(o);
        rt::DesktopOptions d;
        d.window = {kW, kH, false, true, false, "test"};
        d.renderEveryFrame = false;
        d.audio = false;
        std::string problem;
        backend = rt::installDesktop(*engine, d, problem);
        if (!backend) {
            m_skip = problem;
            return false;
        }
        engine->createScene("test");
        return true;
    }

    rt::Camera* camera(glm::vec3 at, glm::vec4 clear, glm::vec3 lookAt = {0, 0, 0}) {
        auto* o = engine->createObject("Camera");
        o->transform().localPosition = at;
        // The two points must differ, as normalizing a zero vector gives no direction. A view
        // straight up or down would be parallel to the usual up vector, so z is used as up
        // instead: from (0, 4, 0) to the origin f is (0, -1, 0), and |f.y| = 1 is above 0.99.
        const glm::vec3 f = glm::normalize(lookAt - at);
        // The camera looks along its +Z; quatLookAtLH gives that rotation.
        o->transform().localRotation =
            glm::quatLookAtLH(f, std::abs(f.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0));
        auto* c = o->addComponent<rt::Camera>();
        // A plain clear colour gives the pixels that no object covers a known value, which
        // shadeOf() and the exact pixel comparisons depend on.
        c->clearFlags = rt::Camera::ClearFlags::Color;
        c->backgroundColor = clear;
        return c;
    }

    rt::SceneObject* meshObject(const std::string& mesh, std::shared_ptr<rt::Material> material,
                                rt::SceneObject* parent = nullptr) {
        auto* o = engine->createObject("Mesh", parent);
        o->addComponent<rt::MeshFilter>()->setMesh(mesh);
        auto* r = o->addComponent<rt::MeshRenderer>();
        // A null material leaves the renderer's list unset. For a glTF mesh the materials of the
        // file are then used; the finishes test passes null because it sets a material before each
        // draw.
        if (material) {
            r->setSharedMaterial(std::move(material));
        }
        return o;
    }

    std::shared_ptr<rt::Material> material(const std::string& path) {
        auto m = engine->assets()->load<rt::Material>(path);
        // A material that does not load is reported here and returned as null, and the test goes
        // on with it.
        EXPECT_NE(m, nullptr) << path;
        return m;
    }

    std::shared_ptr<rt::Texture> screen() {
        // Each call draws a new frame and reads it back at once, so a test can change a material
        // or a component between two calls and compare the pictures.
        backend->drawScreen();
        return rt::RenderTarget::readBound(kW, kH);
    }

    // Members are initialized in the order they are declared, and m_content is built from
    // m_folder, so the folder has to stay above it. It is also destroyed after the engine and the
    // backend, which use the files in it.
    testsupport::TempFolder m_folder{"pbr-render"};
    fs::path m_content = m_folder / "content";
    std::string m_skip;
    std::unique_ptr<rt::Engine> engine;
    std::shared_ptr<rt::DesktopBackend> backend;
};

// This has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper it
// would end the helper and let the test run on without a backend.
#define START_OR_SKIP()                                                                            \
    if (!start()) {                                                                                \
        GTEST_SKIP() << "no offscreen GL ES 3 context: " << m_skip;                                \
    }

float luminance(glm::u8vec4 p) {
    // The Rec. 709 weights add up to 1, so the result stays on the 0 to 255 scale of the pixels:
    // white gives 255 and pure green about 182. They are applied to the stored values without
    // undoing any gamma.
    return 0.2126f * float(p.r) + 0.7152f * float(p.g) + 0.0722f * float(p.b);
}

// Mean and brightest luminance, and mean colour, of the pixels unlike the background.
struct Shade {
    float mean = 0;
    float peak = 0;
    glm::vec3 colour{0.0f};
    int pixels = 0;
};

// The fields hold sums during the loop and become means at the end. The background is matched
// exactly, so smoothed edge pixels count as part of the object, and an object pixel that happens
// to have the background's colour is left out.
Shade shadeOf(const rt::Texture& s, glm::u8vec4 background) {
    Shade out;
    for (std::uint32_t y = 0; y < s.height(); ++y) {
        for (std::uint32_t x = 0; x < s.width(); ++x) {
            const glm::u8vec4 p = s.pixel(x, y);
            if (p == background) {
                continue;
            }
            const float l = luminance(p);
            out.mean += l;
            out.peak = std::max(out.peak, l);
            out.colour += glm::vec3(p.r, p.g, p.b);
            ++out.pixels;
        }
    }
    // When every pixel is background the sums are all zero; skipping the division keeps them zero
    // instead of turning them into NaN.
    if (out.pixels > 0) {
        out.mean /= float(out.pixels);
        out.colour /= float(out.pixels);
    }
    return out;
}

// ---- materials ---------------------------------------------------------------------------

TEST_F(PbrRenderTest, TheFourQexFinishesGiveFourDifferentPicturesAndTheMetalsShowHighlights) {
    START_OR_SKIP();
    const glm::u8vec4 background{0, 0, 0, 255}; // neutral: smoothed edges keep the hues
    camera({0, 0, -3}, glm::vec4(background) / 255.0f);
    auto* sphere = meshObject("sphere", nullptr);
    sphere->transform().localScale = glm::vec3(1.8f);
    struct Finish {
        const char* material;
        Shade shade;
    };
    Finish finishes[] = {{"materials/qex/carcasaBlanca.material.json", {}},
                         {"materials/qex/carcasaNegra.material.json", {}},
                         {"materials/qex/carcasaPlateada.material.json", {}},
                         {"materials/qex/carcasaDorada.material.json", {}}};
    // The same sphere is drawn four times and only its material changes, so differences between
    // the shades come from the finish and not from shape or position.
    for (auto& f : finishes) {
        sphere->getComponent<rt::MeshRenderer>()->setSharedMaterial(material(f.material));
        f.shade = shadeOf(*screen(), background);
        // At least a sixth of the picture, more than 1152 of 6912 pixels, must be covered. This
        // stops the test before it compares means taken from a few stray pixels or from none.
        ASSERT_GT(f.shade.pixels, kW * kH / 6) << f.material;
    }
    const Shade& white = finishes[0].shade;
    const Shade& black = finishes[1].shade;
    const Shade& silver = finishes[2].shade;
    const Shade& gold = finishes[3].shade;
    EXPECT_GT(white.mean, black.mean + 100.0f) << "white plastic reads far lighter than black";
    EXPECT_LT(black.mean, 60.0f);
    EXPECT_GT(black.peak, black.mean + 60.0f) << "black plastic still mirrors the soft boxes";
    // Metals mirror the studio: their brightest pixels far above their mean.
    EXPECT_GT(silver.peak, silver.mean + 70.0f);
    EXPECT_GT(silver.peak, 220.0f);
    // Silver is neutral, gold is yellow: red above blue by far.
    EXPECT_LT(std::abs(silver.colour.r - silver.colour.b), 25.0f);
    EXPECT_GT(gold.colour.r - gold.colour.b, 45.0f);
    EXPECT_GT(gold.colour.g - gold.colour.b, 25.0f);
    // Starting j at i + 1 compares each of the six pairs once. The distance is between mean
    // colours on the 0 to 255 scale: a difference of 15 in all three channels gives about 26 and
    // passes, 14 gives about 24 and fails.
    for (int i = 0; i < 4; ++i) {
        for (int j = i + 1; j < 4; ++j) {
            const float apart = glm::length(finishes[i].shade.colour - finishes[j].shade.colour);
            EXPECT_GT(apart, 25.0f) << finishes[i].material << " and " << finishes[j].material;
        }
    }
}

TEST_F(PbrRenderTest, TheEnvironmentsHighlightSharpensAsRoughnessFalls) {
    START_OR_SKIP();
    const glm::u8vec4 background{0, 0, 255, 255};
    camera({0, 0, -3}, glm::vec4(background) / 255.0f);
    auto metal = std::make_shared<rt::Material>("metal");
    metal->setColor({0.9f, 0.9f, 0.9f, 1.0f});
    metal->surface().metallic = 1.0f;
    auto* sphere = meshObject("sphere", metal);
    sphere->transform().localScale = glm::vec3(1.8f);
    float previous = 0.0f;
    float first = 0.0f;
    // The values must go from rough to smooth, because each contrast is compared with the one
    // before it. The first only has to be above zero.
    for (float roughness : {0.9f, 0.6f, 0.3f, 0.1f}) {
        metal->surface().roughness = roughness;
        const Shade s = shadeOf(*screen(), background);
        // Dividing the peak by the mean measures how far the highlight stands out, whatever the
        // sphere's overall brightness. The floor of 1 avoids a division by zero if the sphere is
        // black.
        const float contrast = s.peak / std::max(s.mean, 1.0f);
        EXPECT_GT(contrast, previous) << "roughness " << roughness;
        previous = contrast;
        // Takes the contrast of the roughest sphere in the first round and keeps it from then on.
        first = first > 0.0f ? first : contrast;
    }
    // Four tiny steps upwards would pass the loop, so the whole range must also gain 15 percent: a
    // contrast of 2.0 at roughness 0.9 has to end above 2.3.
    EXPECT_GT(previous, first * 1.15f) << "from rough to smooth";
}

TEST_F(PbrRenderTest, AnUnlitMaterialIsShownWithItsExactColourAndALitOneIsNot) {
    START_OR_SKIP();
    camera({0, 0, -3}, {0, 0, 0, 1});
    auto m = std::make_shared<rt::Material>("screen");
    m->setColor({0.2f, 0.6f, 0.4f, 1.0f});
    m->setLit(false);
    auto* q = meshObject("quad", m);
    q->transform().localScale = {3, 3, 1};
    // The colour times 255 gives whole numbers (0.2 → 51, 0.6 → 153, 0.4 → 102), so the pixel can
    // be compared exactly. Lighting, a tone curve or a gamma step on the way would change it.
    EXPECT_EQ(screen()->pixel(kW / 2, kH / 2), glm::u8vec4(51, 153, 102, 255));
    // The same material object is switched between two frames, so the renderer must also notice a
    // change made after it has drawn the material once.
    m->setLit(true);
    EXPECT_NE(screen()->pixel(kW / 2, kH / 2), glm::u8vec4(51, 153, 102, 255));
}

TEST_F(PbrRenderTest, AnEmissiveLampLooksLitEvenWhenItsColourIsDark) {
    START_OR_SKIP();
    camera({0, 0, -3}, {0, 0, 0, 1});
    auto lamp = std::make_shared<rt::Material>("lamp");
    lamp->setColor({0.05f, 0.0f, 0.0f, 1.0f});
    auto* q = meshObject("quad", lamp);
    q->transform().localScale = {3, 3, 1};
    const glm::u8vec4 off = screen()->pixel(kW / 2, kH / 2);
    // The base colour stays as dark as before, so the gain in brightness comes from emission
    // alone. A red of 3.0 is beyond what a pixel can show and must be brought into range without
    // washing out to white.
    lamp->surface().emissive = {3.0f, 0.3f, 0.2f};
    const glm::u8vec4 on = screen()->pixel(kW / 2, kH / 2);
    EXPECT_GT(int(on.r), int(off.r) + 120);
    EXPECT_GT(on.r, 230);
    EXPECT_GT(int(on.r), int(on.g) + 80) << "a red lamp stays red through the tone curve";
}

TEST_F(PbrRenderTest, GlassIsBlendedOverWhatIsBehindItInEitherSceneOrder) {
    START_OR_SKIP();
    camera({0, 0, -3}, {0, 0, 0, 1});
    auto red = std::make_shared<rt::Material>("red");
    red->setColor({1, 0, 0, 1});
    red->setLit(false);
    auto glass = std::make_shared<rt::Material>("glass");
    glass->setColor({0.0f, 0.0f, 1.0f, 0.5f});
    glass->setLit(false);
    auto dark = std::make_shared<rt::Material>("darkGlass");
    dark->setColor({0.0f, 1.0f, 0.0f, 0.5f});
    dark->setLit(false);
    // Two panes in front of a red wall, the nearer one made first: drawn back to front, the
    // nearer (green) pane is blended last and dominates.
    auto* nearPane = meshObject("quad", dark);
    // The camera stands at z = -3 and looks along +Z, so a smaller z is nearer: this pane is 2
    // units away, the other 2.5 and the wall 3.
    nearPane->transform().localPosition = {0, 0, -1};
    auto* farPane = meshObject("quad", glass);
    farPane->transform().localPosition = {0, 0, -0.5f};
    // The opaque wall is made last although it lies behind both panes, so drawing in the order of
    // creation would not give the expected blend.
    auto* wall = meshObject("quad", red);
    wall->transform().localScale = {4, 4, 1};
    const glm::u8vec4 p = screen()->pixel(kW / 2, kH / 2);
    // red 1 → blue pane: (0.5, 0, 0.5) → green pane: (0.25, 0.5, 0.25)
    EXPECT_NEAR(p.r, 64, 6);
    // 0.25 × 255 is about 64 and 0.5 × 255 about 128. With the panes blended the other way round
    // the result would be (64, 64, 128), so green and blue are the channels that tell the order.
    EXPECT_NEAR(p.g, 128, 6);
    EXPECT_NEAR(p.b, 64, 6);
}

// ---- the contact shadow ------------------------------------------------------------------

TEST_F(PbrRenderTest, TheContactShadowDarkensTheFloorUnderTheModelAndNotBesideIt) {
    START_OR_SKIP();
    // Looking down at a white floor with a box standing on it.
    camera({0, 4, 0.0f}, {0, 0, 0, 1}, {0, 0, 0});
    auto floorMat = std::make_shared<rt::Material>("floor");
    floorMat->setColor({0.8f, 0.8f, 0.8f, 1.0f});
    auto* floor = meshObject("quad", floorMat);
    // The quad is seen from -Z in the other tests; a quarter turn about x carries that side to +Y,
    // where this camera is.
    floor->transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    floor->transform().localScale = {6, 6, 1};
    auto* model = engine->createObject("Model");
    auto* box = meshObject("cube", material("materials/qex/carcasaNegra.material.json"), model);
    // Half of the height of 0.5, so the box rests on the floor at y = 0 instead of sinking into
    // it.
    box->transform().localPosition = {0, 0.25f, 0};
    box->transform().localScale = {1.0f, 0.5f, 0.6f};
    // Taken with the box already in place, so the two pictures differ only by the shadow component
    // added next.
    auto before = screen();
    auto* shadow = model->addComponent<rt::ContactShadow>();
    shadow->opacity = 0.8f;
    auto after = screen();
    // Along the image's x through the centre: the box covers about ±0.5 units (±7.8 px at
    // 15.6 px per unit 4 units away); just beside it the floor darkens, far away not.
    const std::uint32_t cy = kH / 2;
    // The top of the box is only 3.5 units from the camera and so looks larger than its base:
    // about 17.8 px per unit, or 8.9 px from the centre. Nine pixels out is therefore the first
    // column that shows floor.
    const std::uint32_t nearX = kW / 2 + 9;
    // Column 93 is about 2.9 units from the centre, still on the floor, which ends at 3 units. A
    // column further out could show the background, which is black in both pictures and would
    // prove nothing.
    const std::uint32_t farX = kW - 3;
    EXPECT_LT(luminance(after->pixel(nearX, cy)), luminance(before->pixel(nearX, cy)) - 25.0f)
        << "the floor next to the box is in its shadow";
    EXPECT_NEAR(luminance(after->pixel(farX, cy)), luminance(before->pixel(farX, cy)), 3.0f)
        << "the floor far from the box is not";
    // Fading outwards: darker nearer the footprint.
    EXPECT_LT(luminance(after->pixel(nearX, cy)), luminance(after->pixel(nearX + 2, cy)) - 5.0f);
    // A camera that does not see the model's layer does not draw its shadow.
    engine->findByPath("Camera")->getComponent<rt::Camera>()->cullingMask = 1 << 3;
    // The mask 1 << 3 lets through layer 3 only, so the floor is still drawn while the model's
    // layer 0 is not. Beside the box the floor must then be back at its value without a shadow.
    model->setLayer(0);
    floor->setLayer(3);
    auto unseen = screen();
    EXPECT_NEAR(luminance(unseen->pixel(nearX, cy)), luminance(before->pixel(nearX, cy)), 3.0f);
}

// ---- anti-aliasing -----------------------------------------------------------------------

int intermediatePixels(const rt::Texture& s) {
    int n = 0;
    for (std::uint32_t y = 0; y < s.height(); ++y) {
        for (std::uint32_t x = 0; x < s.width(); ++x) {
            const auto p = s.pixel(x, y);
            // Fits pure red on black only: a partly covered pixel has some red and no green or
            // blue. The limits leave out nearly full and nearly empty pixels; with four samples,
            // one to three covered ones give about 64, 128 and 191, which all count.
            if (p.r > 40 && p.r < 215 && p.g == 0 && p.b == 0) {
                ++n;
            }
        }
    }
    return n;
}

TEST_F(PbrRenderTest, ASlantedEdgeIsAntiAliasedOnTheScreenAndInARenderTarget) {
    START_OR_SKIP();
    auto* cam = camera({0, 0, -3}, {0, 0, 0, 1});
    auto red = std::make_shared<rt::Material>("red");
    red->setColor({1, 0, 0, 1});
    red->setLit(false);
    auto* q = meshObject("quad", red);
    // At 17 degrees no edge runs along the pixel rows or columns, so each one cuts through many
    // pixels.
    q->transform().localRotation = glm::angleAxis(glm::radians(17.0f), glm::vec3(0, 0, 1));
    q->transform().localScale = {2, 2, 1};
    // Four edges some 30 px long each: without multisampling every pixel is red or black.
    EXPECT_GT(intermediatePixels(*screen()), 40);
    // The target has the size of the window, so the same scene should give a similar number of
    // edge pixels and the same limit of 40 can be used.
    rt::RenderTarget target(kW, kH);
    ASSERT_TRUE(target.valid());
    EXPECT_GT(target.samples(), 1);
    // Draws the one camera straight into the target, without going through drawScreen().
    backend->renderer().renderCamera(*engine, *cam, target);
    EXPECT_GT(intermediatePixels(*target.readPixels()), 40);
}

// ---- glTF --------------------------------------------------------------------------------

TEST_F(PbrRenderTest, AGltfMaterialWithEveryTextureKindLoadsAndDrawsWithItsOwnMaterial) {
    writeEveryTextureKind(m_content / "models/all.glb");
    std::string problem;
    // The empty node name asks for the whole file, and the last argument is the content folder
    // that the file's pictures must lie in.
    auto data = rt::MeshData::loadGltf(m_content / "models/all.glb", problem, {}, m_content);
    ASSERT_TRUE(data) << problem;
    ASSERT_EQ(data->subMeshes.size(), 1u);
    ASSERT_EQ(data->subMeshes[0].material, 0);
    const auto& m = *data->materials[0];
    EXPECT_EQ(m.name(), "allTextures");
    ASSERT_TRUE(m.mainTexture());
    EXPECT_EQ(m.mainTexture()->pixel(0, 0), glm::u8vec4(200, 30, 30, 255));
    const auto& s = m.surface();
    EXPECT_FLOAT_EQ(s.metallic, 0.25f);
    EXPECT_FLOAT_EQ(s.roughness, 0.75f);
    EXPECT_FLOAT_EQ(s.normalScale, 0.5f);
    EXPECT_FLOAT_EQ(s.occlusionStrength, 0.8f);
    EXPECT_EQ(s.emissive, glm::vec3(1.0f));
    ASSERT_TRUE(s.metallicRoughnessTexture && s.normalTexture && s.occlusionTexture &&
                s.emissiveTexture);
    EXPECT_EQ(s.normalTexture->pixel(0, 0), glm::u8vec4(128, 128, 255, 255));
    EXPECT_EQ(s.emissiveTexture->pixel(0, 0), glm::u8vec4(0, 255, 0, 255));
    // Tangents were computed: along +u, across the normal.
    const auto& v = data->vertices[0];
    // In the fixture u grows from 0 to 1 as x goes from -1 to 1, so the tangent must point along
    // +x.
    EXPECT_NEAR(v.tangent[0], 1.0f, 1e-4f);
    // The dot product of normal and tangent is zero when they are at right angles.
    EXPECT_NEAR(v.normal[0] * v.tangent[0] + v.normal[1] * v.tangent[1] +
                    v.normal[2] * v.tangent[2],
                0.0f, 1e-4f);

    START_OR_SKIP();
    camera({0, 0, -3}, {0, 0, 0, 1});
    meshObject("models/all.glb", nullptr); // no materials listed: the file's own
    const glm::u8vec4 p = screen()->pixel(kW / 2, kH / 2);
    // Black base and a green emissive texture: green, not the magenta of a missing material.
    EXPECT_GT(p.g, 200);
    EXPECT_LT(p.r, 90);
    EXPECT_LT(p.b, 90);
}

TEST_F(PbrRenderTest, ANodeReferenceDrawsThatNodeOnlyInItsOwnFrame) {
    writeTwoNodes(m_content / "models/two.glb");
    {
        // References to one file share its materials (and pictures): read once.
        std::string problem;
        auto left =
            rt::MeshData::loadGltf(m_content / "models/two.glb", problem, "Left", m_content);
        auto whole = rt::MeshData::loadGltf(m_content / "models/two.glb", problem, {}, m_content);
        ASSERT_TRUE(left && whole) << problem;
        EXPECT_EQ(left->subMeshes.size(), 1u);
        EXPECT_EQ(whole->subMeshes.size(), 2u);
        // This compares addresses, not contents: both results must hold the very same material
        // object.
        EXPECT_EQ(left->materials[0].get(), whole->materials[0].get());
    }
    START_OR_SKIP();
    camera({0, 0, -3}, {0, 0, 0, 1});
    auto* o = meshObject("models/two.glb#Right", nullptr);
    auto s = screen();
    // The Right node's quad at the origin (its translation not applied), in its own green.
    EXPECT_EQ(s->pixel(kW / 2, kH / 2), glm::u8vec4(0, 255, 0, 255));
    // Neither node where the whole scene puts them (x ±1.5 at about 20 px per unit).
    EXPECT_EQ(s->pixel(kW / 2 + 31, kH / 2), glm::u8vec4(0, 0, 0, 255));
    // At a distance of 3 a unit is about 20.8 px, so 1.5 units are 31 px, the centre of where a
    // quad would be.
    EXPECT_EQ(s->pixel(kW / 2 - 31, kH / 2), glm::u8vec4(0, 0, 0, 255));
    // Switching the mesh of an object that has been drawn already also checks that the renderer
    // follows the change.
    o->getComponent<rt::MeshFilter>()->setMesh("models/two.glb");
    s = screen();
    // The quads are one unit wide and centred at -1.5 and +1.5, which leaves x from -1 to 1 empty.
    EXPECT_EQ(s->pixel(kW / 2, kH / 2), glm::u8vec4(0, 0, 0, 255));
    EXPECT_EQ(s->pixel(kW / 2 - 31, kH / 2), glm::u8vec4(255, 0, 0, 255)) << "Left, at x -1.5";
    EXPECT_EQ(s->pixel(kW / 2 + 31, kH / 2), glm::u8vec4(0, 255, 0, 255)) << "Right, at x +1.5";
}

TEST_F(PbrRenderTest, AnUnknownNodeOrANodeWithoutMeshIsRefusedNamingTheFileAndTheNode) {
    writeTwoNodes(m_content / "models/two.glb");
    START_OR_SKIP();
    camera({0, 0, -3}, {0, 0, 0, 1});
    // Two different faults: no node is called Middle, while Empty exists but has no mesh.
    for (const char* node : {"Middle", "Empty"}) {
        // A new capture in each round keeps the messages of one node out of the counts for the
        // next.
        rt::ScopedLogCapture log;
        meshObject(std::string("models/two.glb#") + node, nullptr);
        auto s = screen();
        EXPECT_EQ(log.count(rt::LogLevel::Error, std::string("models/two.glb#") + node), 1u)
            << ::testing::PrintToString(log.messages());
        EXPECT_EQ(log.count(rt::LogLevel::Error, std::string("\"") + node + "\""), 1u);
        EXPECT_EQ(s->pixel(kW / 2, kH / 2), glm::u8vec4(0, 0, 0, 255));
    }
}

TEST_F(PbrRenderTest, AModelsFrontFacesTheCameraAndItsBackLiesAtZeroAfterTheTurnOfHandedness) {
    writeFrontAndBack(m_content / "models/device.glb");
    std::string problem;
    auto data = rt::MeshData::loadGltf(m_content / "models/device.glb", problem, {}, m_content);
    ASSERT_TRUE(data) << problem;
    // The change of handedness negates z, so the front at 0.4 moves to -0.4 while the back stays
    // at 0. Without it the bounds would run from 0 to 0.4 and the camera at z = -3 would see the
    // red back.
    EXPECT_NEAR(data->boundsMin[2], -0.4f, 1e-5f);
    EXPECT_NEAR(data->boundsMax[2], 0.0f, 1e-5f);
    // The front's normal points to -Z, towards a camera in front of it.
    EXPECT_NEAR(data->vertices.back().normal[2], -1.0f, 1e-5f);
    START_OR_SKIP();
    camera({0, 0, -3}, {0, 0, 0, 1});
    meshObject("models/device.glb", nullptr);
    EXPECT_EQ(screen()->pixel(kW / 2, kH / 2), glm::u8vec4(0, 255, 0, 255)) << "the green front";
}

TEST_F(PbrRenderTest, AnImageFileBesideTheModelLoadsAndOneOutsideTheContentFolderIsRefused) {
    const auto png = pngOf({1, 2, 3, 255});
    auto writePng = [&](const fs::path& file) {
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    };
    // Beside the content folder, one level above it.
    const fs::path outside = m_content.parent_path() / (m_content.filename().string() + "-x.png");
    // The file really exists, so a refusal is due to where it lies and not to a failed read. Its
    // path, ending in "content-x.png", also begins with the content folder's path as text, so a
    // check that only compared the start of the strings would let it through.
    writePng(outside);
    writePng(m_content / "models/beside.png");
    struct Case {
        std::string uri;
        bool loads;
    };
    // The model lies in models, so the first step up reaches the content folder and the second its
    // parent, where the outside picture is.
    const Case cases[] = {{"beside.png", true}, {"../../" + outside.filename().string(), false}};
    for (const Case& k : cases) {
        GltfBuilder g;
        tinygltf::Image image;
        // The image has only a uri and no buffer view, so the loader has to read the picture from
        // a separate file.
        image.uri = k.uri;
        g.model.images.push_back(image);
        tinygltf::Texture t;
        t.source = 0;
        g.model.textures.push_back(t);
        tinygltf::Material m;
        m.pbrMetallicRoughness.baseColorTexture.index = 0;
        g.model.materials.push_back(m);
        const int quad = g.mesh({g.quad(1.0f, 0.0f, 1.0f, 0)});
        g.write(m_content / "models/quad.gltf", {g.node("Quad", quad)});
        std::string problem;
        auto data = rt::MeshData::loadGltf(m_content / "models/quad.gltf", problem, {}, m_content);
        if (k.loads) {
            ASSERT_TRUE(data) << problem;
            ASSERT_TRUE(data->materials[0]->mainTexture());
            EXPECT_EQ(data->materials[0]->mainTexture()->pixel(0, 0), glm::u8vec4(1, 2, 3, 255));
        } else {
            EXPECT_FALSE(data) << k.uri;
            EXPECT_NE(problem.find("outside the content folder"), std::string::npos) << problem;
        }
    }
    fs::remove(outside);
}

// ---- the environment ---------------------------------------------------------------------

TEST(Environment, TheStudioFileDecodesAndItsPrefilteredLevelsHalveAndSmoothOut) {
    std::ifstream in(fs::path(VELMORA_CONTENT_DIR) / rt::GlRenderer::kEnvironmentFile,
                     std::ios::binary);
    ASSERT_TRUE(in);
    // The extra parentheses around the first argument are needed: without them the line would
    // declare a function instead of a vector.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    std::string problem;
    auto image = rt::HdrImage::decodeRgbe(bytes, problem);
    ASSERT_TRUE(image) << problem;
    EXPECT_EQ(image->width, 512);
    EXPECT_EQ(image->height, 256);
    // Soft boxes over a grey room: overhead far brighter than the floor, which is grey.
    const glm::vec3 up = image->sample(rt::equirectUv({0, 1, 0}));
    const glm::vec3 down = image->sample(rt::equirectUv({0, -1, 0}));
    // A value above 1 can only come from a picture with high dynamic range; ordinary 8-bit colours
    // end at 1.
    EXPECT_GT(up.g, 2.0f);
    EXPECT_GT(down.g, 0.1f);
    EXPECT_LT(down.g, 0.5f);
    EXPECT_NEAR(down.r, down.b, 0.05f);

    auto env = rt::PrefilteredEnvironment::build(*image, 64, 4);
    ASSERT_EQ(env.specular.size(), 4u);
    auto spread = [](const rt::HdrImage& l) {
        float lo = 1e9f;
        float hi = 0.0f;
        // The values are stored as red, green, blue in turn, so starting at 1 and stepping by 3
        // visits the green ones only.
        for (std::size_t i = 1; i < l.rgb.size(); i += 3) {
            lo = std::min(lo, l.rgb[i]);
            hi = std::max(hi, l.rgb[i]);
        }
        return hi - lo;
    };
    // Each level is compared with the one before it, so the loop starts at 1. Blurring pulls the
    // extremes together, which makes the gap between highest and lowest green shrink.
    for (std::size_t i = 1; i < env.specular.size(); ++i) {
        EXPECT_EQ(env.specular[i].width, env.specular[i - 1].width / 2);
        EXPECT_LT(spread(env.specular[i]), spread(env.specular[i - 1])) << "level " << i;
    }
    // The diffuse light from above beats the light from below.
    auto irradiance = [&](glm::vec3 d) {
        // The nine spherical harmonics up to the second band, in the order the coefficients in
        // env.sh must have. The direction must have length 1. Straight up only four terms are not
        // zero: 0.282, 0.489, -0.315 and -0.546.
        const float b[9] = {0.282095f,
                            0.488603f * d.y,
                            0.488603f * d.z,
                            0.488603f * d.x,
                            1.092548f * d.x * d.y,
                            1.092548f * d.y * d.z,
                            0.315392f * (3.0f * d.z * d.z - 1.0f),
                            1.092548f * d.x * d.z,
                            0.546274f * (d.x * d.x - d.y * d.y)};
        glm::vec3 e(0.0f);
        for (int i = 0; i < 9; ++i) {
            e += env.sh[std::size_t(i)] * b[i];
        }
        return e;
    };
    EXPECT_GT(irradiance({0, 1, 0}).g, 2.0f * irradiance({0, -1, 0}).g);
    // Nine terms are only an approximation and can dip below zero opposite a strong light, so the
    // dark side is checked as well.
    EXPECT_GT(irradiance({0, -1, 0}).g, 0.0f);
}

TEST(Environment, ACutShortOrForeignFileIsRefusedSayingWhy) {
    struct Case {
        std::string bytes;
        // A part of the message that names the reason, so an input refused by some other check
        // does not pass.
        const char* says;
    };
    const Case cases[] = {
        {"P6\n2 2\n255\n", "not a Radiance HDR file"},
        {"#?RADIANCE\nFORMAT=32-bit_rle_xyze\n\n-Y 1 +X 1\n\x80\x80\x80\x81", "FORMAT"},
        {"#?RADIANCE\n\n+Y 2 +X 2\n", "rows from the top"},
        {"#?RADIANCE\n\n-Y 2 +X 8\n\x02\x02\x00\x08\x88", "scanline 0"},
        {"#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n", "header does not end"},
    };
    for (const auto& k : cases) {
        std::string problem;
        std::vector<std::uint8_t> bytes(k.bytes.begin(), k.bytes.end());
        EXPECT_FALSE(rt::HdrImage::decodeRgbe(bytes, problem)) << k.says;
        EXPECT_NE(problem.find(k.says), std::string::npos) << problem;
    }
}

} // namespace
