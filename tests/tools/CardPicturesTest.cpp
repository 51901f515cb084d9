// The pictures of the menu's cards: the camera's framing from a model's bounds, the
// transparency read from drawings over black and white, and whole pictures drawn offscreen
// from stand-in models (boxes of primitives, and a small glTF file written here).

#include "CardPictures.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

#include "backends/desktop/TinyGltf.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

// [SECTION] Framing

struct FramingCase {
    const char* what;
    // Opposite corners of the model's box; the test adds both to an empty Bounds.
    glm::vec3 min, max;
    // Width over height of the picture, so 512 by 368 gives about 1.39.
    float aspect;
};

TEST(CardFraming, TheWholeBoxIsCentredInsideTheMarginAndFillsItInItsLargerDirection) {
    const FramingCase cases[] = {
        {"a wide monitor in a card picture",
         {-0.1f, -0.07f, -0.02f},
         {0.1f, 0.07f, 0},
         512.f / 368.f},
        {"a tall door panel in a card picture",
         {-0.055f, -0.17f, -0.03f},
         {0.055f, 0.17f, 0},
         512.f / 368.f},
        {"a cube away from the origin, square picture", {2, 3, 4}, {3, 4, 5}, 1.0f},
        {"a handset in a tall picture", {-0.04f, -0.11f, -0.06f}, {0.04f, 0.11f, 0}, 0.6f},
    };
    const cards::View view;
    // Projected coordinates are measured from the picture's centre with its edge at 1, so the
    // margin is taken off that 1.
    const float reach = 1.0f - view.margin;
    for (const auto& c : cases) {
        cards::Bounds b;
        b.add(c.min);
        b.add(c.max);
        const cards::Shot shot = cards::frame(b, view, c.aspect);
        // Both start well outside the range of a framed corner and on the wrong side of each
        // other, so the first projected corner replaces both.
        glm::vec2 lo{10.0f};
        glm::vec2 hi{-10.0f};
        for (const auto& corner : b.corners()) {
            const glm::vec2 p = cards::project(shot, c.aspect, corner);
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
            const glm::vec3 toCorner = corner - shot.position;
            // Column 2 of the rotation matrix is the camera's own z axis in world space. The dot
            // product is therefore the corner's distance along the viewing direction, which is
            // what the clip planes limit, not its straight-line distance.
            const float depth = glm::dot(toCorner, glm::mat3_cast(shot.rotation)[2]);
            EXPECT_GT(depth, shot.nearClip) << c.what << ": a corner is before the near plane";
            EXPECT_LT(depth, shot.farClip) << c.what << ": a corner is past the far plane";
        }
        EXPECT_GE(lo.x, -reach - 1e-3f) << c.what;
        EXPECT_GE(lo.y, -reach - 1e-3f) << c.what;
        EXPECT_LE(hi.x, reach + 1e-3f) << c.what;
        EXPECT_LE(hi.y, reach + 1e-3f) << c.what;
        // The lowest and highest values cancel out when the box is centred: -0.8 and 0.8 add up to
        // 0, while -0.8 and 0.7 leave -0.1.
        EXPECT_NEAR(lo.x + hi.x, 0.0f, 1e-3f) << c.what << ": not centred across";
        EXPECT_NEAR(lo.y + hi.y, 0.0f, 1e-3f) << c.what << ": not centred up and down";
        // Only the larger direction has to reach the margin, since the other is limited by the
        // box's shape. Looking at the high side is enough because the sums above have shown both
        // sides to be equal.
        EXPECT_NEAR(std::max(hi.x, hi.y), reach, 1e-3f) << c.what << ": does not fill the margin";
    }
}

TEST(CardFraming, TheCameraStandsInFrontToTheLeftAndAbove) {
    cards::Bounds b;
    b.add({-0.1f, -0.07f, -0.02f});
    b.add({0.1f, 0.07f, 0});
    const cards::Shot shot = cards::frame(b, cards::View{}, 1.4f);
    // Points from the middle of the box to the camera, so the signs of its parts tell on which
    // side the camera stands.
    const glm::vec3 from = shot.position - b.centre();
    EXPECT_LT(from.z, 0.0f) << "models face -Z";
    EXPECT_LT(from.x, 0.0f) << "the viewer's left is -X";
    EXPECT_GT(from.y, 0.0f);
    // Three-quarters, not a side view: more in front than to the side, slightly above.
    EXPECT_GT(-from.z, -from.x);
    // Together with the check before it this orders the offsets: most to the front, less to the
    // left, least upwards.
    EXPECT_GT(-from.x, from.y);
}

// [SECTION] Pixels

TEST(CardPixels, CoverageAndColourComeFromTheDrawingsOverBlackAndWhite) {
    struct Case {
        const char* what;
        glm::u8vec4 overBlack, overWhite, expected;
    };
    // A colour c with coverage a gives c * a over black and c * a + 255 * (1 - a) over white, so
    // 255 minus their difference is the alpha. For the red case green differs by 127 - 0, which
    // gives alpha 128, and the red 128 over black divided by that coverage gives 255 again. For
    // the shadow the difference is 191, which gives 64.
    const Case cases[] = {
        {"background", {0, 0, 0, 255}, {255, 255, 255, 255}, {0, 0, 0, 0}},
        {"opaque", {200, 100, 50, 255}, {200, 100, 50, 255}, {200, 100, 50, 255}},
        {"half-covered red", {128, 0, 0, 255}, {255, 127, 127, 255}, {255, 0, 0, 128}},
        {"a quarter of a dark shadow", {0, 0, 0, 255}, {191, 191, 191, 255}, {0, 0, 0, 64}},
    };
    for (const auto& c : cases) {
        auto one = [](glm::u8vec4 p) {
            return rt::Texture("p", "", 1, 1, {p.r, p.g, p.b, p.a});
        };
        // The last argument is the downsampling factor; 1 keeps the single pixel as it is.
        const auto out = cards::fromBlackAndWhite(one(c.overBlack), one(c.overWhite), 1);
        const glm::u8vec4 p = out->pixel(0, 0);
        EXPECT_NEAR(p.a, c.expected.a, 1) << c.what;
        // A pixel with no coverage has no colour that could be worked out from the two drawings,
        // so only its alpha is compared.
        if (c.expected.a > 0) {
            EXPECT_NEAR(p.r, c.expected.r, 2) << c.what;
            EXPECT_NEAR(p.g, c.expected.g, 2) << c.what;
            EXPECT_NEAR(p.b, c.expected.b, 2) << c.what;
        }
    }
}

TEST(CardPixels, ADrawingOverTransparentBlackGivesItsAlphaAndUnpremultipliedColour) {
    // Three pixels in a row: half-covered red stored premultiplied, an empty one, and an opaque
    // one.
    const auto out = cards::fromTransparent(
        rt::Texture("t", "", 3, 1, {128, 0, 0, 128, 0, 0, 0, 0, 10, 20, 30, 255}), 1);
    // The stored red of 128 divided by its alpha of 128 comes back as full 255.
    EXPECT_EQ(out->pixel(0, 0), glm::u8vec4(255, 0, 0, 128));
    // Only the alpha is checked here, as dividing by a coverage of zero gives no colour.
    EXPECT_EQ(out->pixel(1, 0).a, 0);
    EXPECT_EQ(out->pixel(2, 0), glm::u8vec4(10, 20, 30, 255));
}

TEST(CardPixels, DownsamplingAveragesCoverageNotDarkenedColour) {
    // A 2 x 2 block: a column of opaque white beside background; averaged to one pixel, white
    // at half coverage (averaging straight colours with black would give grey).
    const auto out = cards::fromBlackAndWhite(
        rt::Texture("b", "", 2, 2,
                    {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255}),
        rt::Texture(
            "w", "", 2, 2,
            {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255}),
        2);
    ASSERT_EQ(out->width(), 1u);
    // Two of the four samples are covered, so the alpha is 255 * 2 / 4 = 127.5, rounded to 128.
    // The colour is averaged by coverage, so the empty samples add nothing to it and it stays 255.
    EXPECT_EQ(out->pixel(0, 0), glm::u8vec4(255, 255, 255, 128));
}

TEST(CardPixels, TransparentPixelsTakeTheColourOfTheNearestDrawnOnes) {
    // A row of five: red drawn at the left end, blue at the right, the middle transparent.
    std::vector<std::uint8_t> row = {255, 0, 0, 255, 0, 0, 0, 0, 0,   0,
                                     0,   0, 0, 0,   0, 0, 0, 0, 255, 200};
    // Works in place on four bytes per pixel, so pixel i starts at byte 4 * i.
    cards::bleedColour(row, 5, 1);
    EXPECT_EQ(row[4], 255) << "beside the red pixel";
    EXPECT_EQ(row[6], 0);
    // Byte 14 is the blue of pixel 3. Pixel 2 is equally far from both ends, so its colour is left
    // unchecked.
    EXPECT_EQ(row[12 + 2], 255) << "beside the blue pixel";
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(row[std::size_t(i) * 4 + 3], 0) << "alpha stays";
    }
    // The alpha of the blue pixel, at byte 4 * 4 + 3; a drawn pixel keeps its partial coverage
    // too.
    EXPECT_EQ(row[19], 200);
}

TEST(CardGallery, LaysThePicturesOutInColumnsOnALightGroundWithEachNameUnderItsPicture) {
    // Makes a 40 by 30 picture of one colour; the offsets of 40 and 30 further down are this size.
    auto solid = [](glm::u8vec4 c) {
        std::vector<std::uint8_t> rgba;
        for (int i = 0; i < 40 * 30; ++i) {
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
        return std::make_shared<rt::Texture>("p", "", 40, 30, std::move(rgba));
    };
    const auto g = cards::gallery({{solid({200, 0, 0, 255}), "Rojo"},
                                   {solid({0, 0, 200, 255}), "Azul"},
                                   {solid({0, 150, 0, 255}), "Verde"}},
                                  2);
    ASSERT_TRUE(g);
    // Two columns, two rows: the third picture starts the second row.
    EXPECT_GT(g->width(), 80u);
    EXPECT_GT(g->height(), 60u);
    const auto ground = g->pixel(1, 1);
    // The three channels must average more than 230 at a point in the gallery's corner, outside
    // the pictures.
    EXPECT_GT(int(ground.r) + ground.g + ground.b, 3 * 230) << "a light background";
    // Scans row by row from the top, so the first hit in a solid picture is its top left corner.
    // The match is exact, so it relies on the pictures being laid out with their colours
    // unchanged. A missing colour gives -1, which the assertions below catch before the positions
    // are used.
    auto find = [&](glm::u8vec4 colour) {
        for (std::uint32_t y = 0; y < g->height(); ++y) {
            for (std::uint32_t x = 0; x < g->width(); ++x) {
                if (g->pixel(x, y) == colour) {
                    return glm::ivec2(int(x), int(y));
                }
            }
        }
        return glm::ivec2(-1);
    };
    const glm::ivec2 red = find({200, 0, 0, 255});
    const glm::ivec2 blue = find({0, 0, 200, 255});
    const glm::ivec2 green = find({0, 150, 0, 255});
    ASSERT_GE(red.x, 0);
    ASSERT_GE(blue.x, 0);
    ASSERT_GE(green.x, 0);
    EXPECT_EQ(red.y, blue.y);
    // More than one picture width apart, so there is a gap between the columns.
    EXPECT_GT(blue.x, red.x + 40);
    EXPECT_EQ(green.x, red.x);
    EXPECT_GT(green.y, red.y + 30);
    // Dark ink under each picture of the first row, between it and the next row.
    for (const glm::ivec2 at : {red, blue}) {
        int ink = 0;
        // Starts on the first row below the 30 rows of the picture and stops where the second row
        // of pictures begins.
        for (int y = at.y + 30; y < green.y; ++y) {
            // Ten pixels wider than the picture on both sides, for a name that is broader than its
            // picture.
            for (int x = at.x - 10; x < at.x + 50; ++x) {
                const auto p = g->pixel(std::uint32_t(x), std::uint32_t(y));
                // Adds 1 for a pixel whose channels average less than 120, dark enough to be
                // lettering and not the light ground.
                ink += int(p.r) + p.g + p.b < 3 * 120;
            }
        }
        EXPECT_GT(ink, 20) << "no name under the picture at " << at.x;
    }
}

// [SECTION] Whole pictures, drawn offscreen

// A glTF file of two boxes (a housing and a key on its front), one material, written into a
// content folder of its own.
void writeBoxesGlb(const std::filesystem::path& file) {
    // Positions and normals hold three floats per vertex. Faces don't share vertices, because each
    // corner needs the normal of its own face: two boxes of six faces give 48 vertices and 72
    // indices.
    std::vector<float> positions;
    std::vector<float> normals;
    std::vector<std::uint32_t> indices;
    auto box = [&](glm::vec3 lo, glm::vec3 hi) {
        const glm::vec3 n[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
        for (const auto& axis : n) {
            // Four corners of the face whose outward normal is `axis`.
            const int k = axis.x != 0 ? 0 : axis.y != 0 ? 1 : 2;
            // The other two axes follow k in cyclic order, so u, v and k form a right-handed set;
            // for k = 1 they are u = 2 and v = 0. The winding below depends on this order.
            const int u = (k + 1) % 3;
            const int v = (k + 2) % 3;
            // The number of vertices already stored, so the indices of later faces and of the
            // second box point to their own corners.
            const auto base = std::uint32_t(positions.size() / 3);
            // The corners go round the face as (lo, lo), (hi, lo), (hi, hi), (lo, hi) in u and v.
            for (int corner = 0; corner < 4; ++corner) {
                glm::vec3 p;
                p[k] = axis[k] > 0 ? hi[k] : lo[k];
                p[u] = (corner == 1 || corner == 2) ? hi[u] : lo[u];
                p[v] = (corner >= 2) ? hi[v] : lo[v];
                positions.insert(positions.end(), {p.x, p.y, p.z});
                normals.insert(normals.end(), {axis.x, axis.y, axis.z});
            }
            // Going from u to v is counter-clockwise when seen from the positive side. Faces on
            // the negative side swap the last two indices of each triangle, so that they too are
            // counter-clockwise from outside, which glTF takes as the front.
            if (axis[k] > 0) {
                indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            } else {
                indices.insert(indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
            }
        }
    };
    box({-0.1f, -0.07f, 0}, {0.1f, 0.07f, 0.02f});
    // The key begins at z = 0.02, exactly where the housing ends, and rises 0.006 above it.
    box({0.06f, -0.01f, 0.02f}, {0.08f, 0.01f, 0.026f});

    tinygltf::Model m;
    tinygltf::Buffer buffer;
    // Adds the bytes at the end of the shared buffer and returns where they start. All three
    // arrays have four-byte elements, so each offset keeps the alignment glTF asks for: positions
    // at 0, normals at 576, indices at 1152.
    auto append = [&](const void* data, std::size_t bytes) {
        const std::size_t at = buffer.data.size();
        buffer.data.resize(at + bytes);
        std::memcpy(buffer.data.data() + at, data, bytes);
        return at;
    };
    const std::size_t pAt = append(positions.data(), positions.size() * sizeof(float));
    const std::size_t nAt = append(normals.data(), normals.size() * sizeof(float));
    const std::size_t iAt = append(indices.data(), indices.size() * sizeof(std::uint32_t));
    // This stores a copy, so it has to come after the last append.
    m.buffers.push_back(buffer);
    // Returns the position of the new view in the model's list, since glTF objects refer to each
    // other by index; the accessor helper does the same.
    auto view = [&](std::size_t at, std::size_t bytes, int target) {
        tinygltf::BufferView v;
        v.buffer = 0;
        v.byteOffset = at;
        v.byteLength = bytes;
        v.target = target;
        m.bufferViews.push_back(v);
        return int(m.bufferViews.size() - 1);
    };
    auto accessor = [&](int bufferView, int componentType, std::size_t count, int type) {
        tinygltf::Accessor a;
        a.bufferView = bufferView;
        a.componentType = componentType;
        a.count = count;
        a.type = type;
        m.accessors.push_back(a);
        return int(m.accessors.size() - 1);
    };
    const std::size_t vertices = positions.size() / 3;
    const int pos = accessor(view(pAt, positions.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER),
                             TINYGLTF_COMPONENT_TYPE_FLOAT, vertices, TINYGLTF_TYPE_VEC3);
    // glTF requires the bounds on the position accessor. They must cover both boxes, hence the
    // key's 0.026 as the largest z; they are written by hand and have to follow any change to the
    // boxes.
    m.accessors[std::size_t(pos)].minValues = {-0.1, -0.07, 0};
    m.accessors[std::size_t(pos)].maxValues = {0.1, 0.07, 0.026};
    const int nor = accessor(view(nAt, normals.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER),
                             TINYGLTF_COMPONENT_TYPE_FLOAT, vertices, TINYGLTF_TYPE_VEC3);
    const int idx =
        accessor(view(iAt, indices.size() * 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER),
                 TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, indices.size(), TINYGLTF_TYPE_SCALAR);
    tinygltf::Material material;
    material.name = "Plastico";
    material.pbrMetallicRoughness.baseColorFactor = {0.8, 0.3, 0.2, 1.0};
    m.materials.push_back(material);
    tinygltf::Primitive prim;
    prim.attributes["POSITION"] = pos;
    prim.attributes["NORMAL"] = nor;
    prim.indices = idx;
    prim.material = 0;
    prim.mode = TINYGLTF_MODE_TRIANGLES;
    tinygltf::Mesh mesh;
    mesh.primitives.push_back(prim);
    m.meshes.push_back(mesh);
    tinygltf::Node node;
    node.name = "Carcasa";
    // The zeros here and below point to the first and only entry of each list: the scene holds the
    // node, the node the mesh, and its primitive the material.
    node.mesh = 0;
    m.nodes.push_back(node);
    tinygltf::Scene scene;
    scene.nodes.push_back(0);
    m.scenes.push_back(scene);
    m.defaultScene = 0;
    m.asset.version = "2.0";
    std::filesystem::create_directories(file.parent_path());
    tinygltf::TinyGLTF writer;
    // The flags embed images and buffers, turn off pretty printing and write the binary form, so
    // the .glb needs no other file beside it. A failed assertion leaves only this helper, not the
    // calling test.
    ASSERT_TRUE(writer.WriteGltfSceneToFile(&m, file.string(), true, true, false, true));
}

// Gives each test its own content folder, model file and renderer. Where no renderer can be
// created the tests are skipped with the reason instead of failing.
class CardPicture : public ::testing::Test {
protected:
    void SetUp() override {
        writeBoxesGlb(content / "models" / "cajas.glb");
        std::string problem;
        renderer = cards::CardRenderer::create(content, problem);
        if (!renderer) {
            GTEST_SKIP() << "no offscreen GL ES 3 context: " << problem;
        }
    }

    // Lets go of the renderer while the content folder still exists; the folder is removed later,
    // when the fixture is destroyed.
    void TearDown() override { renderer.reset(); }

    // Adds a coloured cube under root, stretched to the given size and placed by its centre.
    rt::SceneObject* plate(rt::SceneObject* root, glm::vec3 centre, glm::vec3 size,
                           glm::vec3 colour) {
        rt::SceneObject* o = renderer->engine().createObject("Placa", root);
        o->transform().localPosition = centre;
        o->transform().localScale = size;
        o->addComponent<rt::MeshFilter>()->setMesh("cube");
        auto m = std::make_shared<rt::Material>("placa");
        m->setColor(glm::vec4(colour, 1.0f));
        // Without lighting the plate is drawn in its plain colour, which the colour counts rely
        // on.
        m->setLit(false);
        o->addComponent<rt::MeshRenderer>()->setSharedMaterial(m);
        return o;
    }

    // A folder of this test's own: ctest runs the tests of this file side by side.
    testsupport::TempFolder m_folder{"velmora-card-pictures"};
    // Initialised from m_folder, so it must stay declared after it.
    std::filesystem::path content = m_folder.path();
    std::unique_ptr<cards::CardRenderer> renderer;
};

// The drawn pixels' box in the picture.
struct Drawn {
    // The starting values are beyond any pixel, so the first drawn one sets all four sides; in an
    // empty picture left stays greater than right.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};
Drawn drawnBox(const rt::Texture& p) {
    Drawn d;
    for (std::uint32_t y = 0; y < p.height(); ++y) {
        for (std::uint32_t x = 0; x < p.width(); ++x) {
            // Any coverage counts, so smoothed edge pixels belong to the box as well.
            if (p.pixel(x, y).a > 0) {
                d.left = std::min(d.left, int(x));
                d.right = std::max(d.right, int(x));
                d.top = std::min(d.top, int(y));
                d.bottom = std::max(d.bottom, int(y));
            }
        }
    }
    return d;
}

TEST_F(CardPicture, AGltfModelFitsInsideATransparentMarginWithAnOpaqueMiddle) {
    // Without a shadow, whose soft edge lies outside the model's bounds by design.
    rt::SceneObject* model = renderer->placeModel("models/cajas.glb", false);
    cards::PictureOptions o;
    o.width = 160;
    o.height = 115;
    std::string problem;
    auto picture = renderer->render(*model, o, problem);
    ASSERT_TRUE(picture) << problem;
    ASSERT_EQ(picture->width(), 160u);
    ASSERT_EQ(picture->height(), 115u);
    for (auto [x, y] : {std::pair{0, 0}, {159, 0}, {0, 114}, {159, 114}}) {
        EXPECT_EQ(picture->pixel(std::uint32_t(x), std::uint32_t(y)).a, 0) << x << "," << y;
    }
    EXPECT_EQ(picture->pixel(80, 57).a, 255) << "the middle shows the model";
    EXPECT_FALSE(cards::touchesEdge(*picture, 3)) << "the model reaches the picture's edge";
    // Centred, and as large as the margin lets it be in one direction or the other.
    const Drawn d = drawnBox(*picture);
    // Compares the empty columns on the left with those on the right; column 159 is the last one.
    // Three pixels of difference are allowed.
    EXPECT_NEAR(d.left, 159 - d.right, 3);
    EXPECT_NEAR(d.top, 114 - d.bottom, 3);
    // Both end columns are drawn, hence the + 1.
    const float wide = float(d.right - d.left + 1) / 160.0f;
    const float high = float(d.bottom - d.top + 1) / 115.0f;
    EXPECT_GT(std::max(wide, high), 0.82f);
    // Edge pixels keep the model's colour (straight alpha), not a darkened one.
    double edgeSum = 0, solidSum = 0;
    int edges = 0, solids = 0;
    for (std::uint32_t y = 0; y < picture->height(); ++y) {
        for (std::uint32_t x = 0; x < picture->width(); ++x) {
            const glm::u8vec4 p = picture->pixel(x, y);
            // The brightest channel stands for the pixel's brightness, which allows edge and solid
            // pixels to be compared whatever the material's hue.
            const int bright = std::max({p.r, p.g, p.b});
            if (p.a == 255) {
                solidSum += bright;
                ++solids;
            } else if (p.a > 40 && p.a < 215) {
                edgeSum += bright;
                ++edges;
            }
        }
    }
    // Stops the test before the division below when there are no edge pixels to average.
    ASSERT_GT(edges, 10) << "edges are smoothed";
    // Colours darkened by their coverage would average roughly half of the solid ones and fall
    // below this bound, while lighting differences between faces have some room.
    EXPECT_GT(edgeSum / edges, 0.75 * solidSum / solids);
    renderer->remove(model);
}

TEST_F(CardPicture, ShowsTheFrontTheLeftSideAndTheTopButNotTheRightSideOrTheBack) {
    // A box of plates of distinct colours, the front at z = -0.02 (models face -Z).
    rt::SceneObject* root = renderer->engine().createObject("modelo");
    plate(root, {0, 0, -0.02f}, {0.2f, 0.14f, 0.001f}, {1, 0, 0});      // front: red
    plate(root, {-0.1f, 0, -0.01f}, {0.001f, 0.14f, 0.02f}, {0, 1, 0}); // left: green
    plate(root, {0, 0.07f, -0.01f}, {0.2f, 0.001f, 0.02f}, {0, 0, 1});  // top: blue
    plate(root, {0.1f, 0, -0.01f}, {0.001f, 0.14f, 0.02f}, {1, 1, 0});  // right: yellow
    plate(root, {0, -0.07f, -0.01f}, {0.2f, 0.001f, 0.02f}, {0, 1, 1}); // bottom: cyan
    cards::PictureOptions o;
    o.width = 128;
    o.height = 92;
    std::string problem;
    auto picture = renderer->render(*root, o, problem);
    ASSERT_TRUE(picture) << problem;
    int red = 0, green = 0, blue = 0, yellow = 0, cyan = 0;
    for (std::uint32_t y = 0; y < picture->height(); ++y) {
        for (std::uint32_t x = 0; x < picture->width(); ++x) {
            const glm::u8vec4 p = picture->pixel(x, y);
            // Leaves out the smoothed outline, so only pixels that are practically fully covered
            // are counted.
            if (p.a < 250) {
                continue;
            }
            // The high threshold keeps blends out: an even mix of red and green at a shared edge
            // has about 128 in each and isn't taken for yellow.
            const bool r = p.r > 200, g = p.g > 200, b = p.b > 200;
            red += r && !g && !b;
            green += g && !r && !b;
            blue += b && !r && !g;
            yellow += r && g && !b;
            cyan += g && b && !r;
        }
    }
    // The picture has 128 * 92 = 11776 pixels, so the front must fill at least about a sixth of
    // it; the narrow sides only have to be visible.
    EXPECT_GT(red, 2000) << "the front";
    EXPECT_GT(green, 50) << "the left side";
    EXPECT_GT(blue, 50) << "the top";
    EXPECT_EQ(yellow, 0) << "the right side is turned away";
    EXPECT_EQ(cyan, 0) << "the bottom is turned away";
    renderer->remove(root);
}

} // namespace
