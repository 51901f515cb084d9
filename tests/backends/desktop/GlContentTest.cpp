// Content through the desktop backend, drawn offscreen and checked pixel by pixel: glTF
// meshes and PNG/JPEG textures from a content folder written by the test, 3D text labels,
// and interface elements placed by their RectTransforms.

#include "backends/desktop/DesktopBackend.h"
#include "backends/desktop/GlRenderer.h"
#include "backends/desktop/PngEncoder.h"
#include "backends/desktop/RenderTarget.h"
#include "platform/content/AssetDatabase.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/text/TextLabel3D.h"
#include "platform/text/UIText.h"
#include "platform/ui/Image.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/layout/ScrollRect.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace {

namespace fs = std::filesystem;

// Runs content loading, text labels and interface layout through the offscreen desktop backend and
// judges them by the pixels read back. Tests that need files write them into a temporary content
// folder first; start() then builds the engine and backend on that folder, and cameras and objects
// come after it. screen() draws one frame and returns its picture, so a change to the scene shows
// in the next call of screen(). Without a GL ES 3 context the tests are skipped, not failed.
constexpr int kW = 64;
constexpr int kH = 48;

// With lighting off the drawn pixel is the colour given here, so tests can compare exactly: {1, 0,
// 0, 1} reads back as 255, 0, 0, 255.
std::shared_ptr<rt::Material> unlit(glm::vec4 color) {
    auto m = std::make_shared<rt::Material>("m");
    m->setColor(color);
    m->setLit(false);
    return m;
}

void writeBytes(const fs::path& file, const void* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary);
    out.write(static_cast<const char*>(data), std::streamsize(size));
}

// A baseline JPEG of one colour, written with libjpeg.
void writeJpeg(const fs::path& file, int w, int h, glm::u8vec3 color) {
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    // The error handler must be in place before jpeg_create_compress, which can already report
    // through it.
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    // libjpeg allocates this buffer and may replace it as it grows, so bytes and size are final
    // only after jpeg_finish_compress.
    jpeg_mem_dest(&info, &bytes, &size);
    info.image_width = JDIMENSION(w);
    info.image_height = JDIMENSION(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults are chosen from in_color_space, so that is set before; the quality comes after,
    // or the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(std::size_t(w) * 3);
    for (int x = 0; x < w; ++x) {
        row[std::size_t(x) * 3 + 0] = color.r;
        row[std::size_t(x) * 3 + 1] = color.g;
        row[std::size_t(x) * 3 + 2] = color.b;
    }
    // jpeg_write_scanlines advances next_scanline itself; the same row is handed over until all h
    // rows are written.
    while (info.next_scanline < info.image_height) {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    writeBytes(file, bytes, size);
    // Destroying the compressor does not release the output buffer, which belongs to the caller
    // and is freed separately.
    jpeg_destroy_compress(&info);
    std::free(bytes);
}

// One triangle, x from -0.4 to 0.9 and y from -1 to 1, moved 0.6 along x by its node.
void writeGltfTriangle(const fs::path& folder) {
    const float positions[] = {-0.4f, -1.0f, 0.0f, 0.9f, -1.0f, 0.0f, -0.4f, 1.0f, 0.0f};
    // The triangle uses three indices. The fourth pads the file to 36 + 8 = 44 bytes, a multiple
    // of four, and is left out by the accessor's count of 3 and the view's 6 bytes.
    const std::uint16_t indices[] = {0, 1, 2, 0};
    std::vector<unsigned char> bin(sizeof positions + sizeof indices);
    std::memcpy(bin.data(), positions, sizeof positions);
    std::memcpy(bin.data() + sizeof positions, indices, sizeof indices);
    writeBytes(folder / "tri.bin", bin.data(), bin.size());
    std::ofstream(folder / "tri.gltf") << R"({
  "asset": {"version": "2.0"},
  "scene": 0,
  "scenes": [{"nodes": [0]}],
  "nodes": [{"mesh": 0, "translation": [0.6, 0, 0]}],
  "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],
  "buffers": [{"uri": "tri.bin", "byteLength": 44}],
  "bufferViews": [
    {"buffer": 0, "byteOffset": 0, "byteLength": 36, "target": 34962},
    {"buffer": 0, "byteOffset": 36, "byteLength": 6, "target": 34963}],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
     "min": [-0.4, -1, 0], "max": [0.9, 1, 0]},
    {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}]
})";
}

class GlContentTest : public ::testing::Test {
protected:
    // The engine is not made here, because a test still has to write the files that start() lets
    // it index.
    void SetUp() override {
        fs::create_directories(m_content / "meshes");
        fs::create_directories(m_content / "textures");
    }
    void TearDown() override {
        // The backend was installed on the engine, so the fixture gives up its hold on it while
        // the engine still exists. After a skipped test the backend is null and this does nothing.
        backend.reset();
        engine.reset();
    }

    // Makes the engine on the content written so far (the folder is indexed once) and its
    // offscreen backend; false when this machine has no GL ES 3 context.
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

    // From z -3 the camera looks along +Z at the origin. At that distance a 60 degree view is 2 *
    // 3 * tan(30) = 3.46 units high, which gives 48 / 3.46 = 13.9 pixels per unit, the figure the
    // expected positions rest on.
    rt::Camera* camera(glm::vec4 clear) {
        auto* o = engine->createObject("Camera");
        o->transform().localPosition = {0, 0, -3};
        auto* c = o->addComponent<rt::Camera>();
        c->clearFlags = rt::Camera::ClearFlags::Color;
        c->backgroundColor = clear;
        return c;
    }

    // The mesh is given by name, either a path in the content folder or the built-in "quad". The
    // material may be null when the caller sets one before drawing.
    rt::SceneObject* meshObject(const std::string& mesh, std::shared_ptr<rt::Material> material) {
        auto* o = engine->createObject("Mesh");
        o->addComponent<rt::MeshFilter>()->setMesh(mesh);
        o->addComponent<rt::MeshRenderer>()->setSharedMaterial(std::move(material));
        return o;
    }

    // Reads whatever framebuffer is bound, so it must follow the drawing directly. Row 0 of the
    // returned picture is the top of the screen.
    std::shared_ptr<rt::Texture> screen() {
        backend->drawScreen();
        return rt::RenderTarget::readBound(kW, kH);
    }

    // Declared before m_content, which is built from it, and before the engine and backend, so it
    // is destroyed after them.
    testsupport::TempFolder m_folder{"gl-content"};
    fs::path m_content = m_folder / "content";
    std::string m_skip;
    std::unique_ptr<rt::Engine> engine;
    std::shared_ptr<rt::DesktopBackend> backend;
};

// A macro rather than a function, because GTEST_SKIP returns from the function it stands in;
// inside start() it would leave just start() and the test would run on without a backend.
#define START_OR_SKIP()                                                                            \
    if (!start()) {                                                                                \
        GTEST_SKIP() << "no offscreen GL ES 3 context: " << m_skip;                                \
    }

TEST_F(GlContentTest, AGltfTriangleIsDrawnWhereItsVerticesAndItsNodesTranslationPutIt) {
    writeGltfTriangle(m_content / "meshes");
    START_OR_SKIP();
    camera({0, 0, 0, 1});
    meshObject("meshes/tri.gltf", unlit({1, 0, 0, 1}));
    auto s = screen();
    // The camera at z -3 with a 60 degree view shows about 13.9 pixels per unit at z 0:
    // the translated triangle spans x 0.2 .. 1.5, the right of the centre.
    EXPECT_EQ(s->pixel(40, kH / 2), glm::u8vec4(255, 0, 0, 255)) << "inside, x = 0.58";
    // On the middle row the slanted side ends the triangle at x 0.85, so it covers about columns
    // 35 to 43. Without the node's translation it would cover about columns 26 to 34, this one
    // included; mirrored, about columns 20 to 28, which the next check catches.
    EXPECT_EQ(s->pixel(kW / 2 - 2, kH / 2), glm::u8vec4(0, 0, 0, 255)) << "left of x = 0.2";
    EXPECT_EQ(s->pixel(20, kH / 2), glm::u8vec4(0, 0, 0, 255)) << "where an untranslated or "
                                                                  "mirrored triangle would be";
    EXPECT_GT(backend->renderer().stats().drawCalls, 0);
}

// Puts five refused meshes in one scene, then adds a valid one to show that the refusals do not
// stop the drawing.
TEST_F(GlContentTest,
       MeshesThatLeaveTheContentFolderOrDoNotFitTheirBytesAreRefusedAndTheRestDrawn) {
    // A triangle outside the content folder, reached by an absolute name, by "..", by a link
    // and by a glTF buffer's URI; and one inside whose accessor count is 2^62.
    const fs::path outside = m_content.string() + "-outside";
    // The folder is a sibling whose path begins with the content folder's own path, "content"
    // against "content-outside", so comparing the two as plain text would take it for inside. Its
    // triangle is valid, which leaves its place as the reason to refuse it.
    fs::create_directories(outside);
    writeGltfTriangle(outside);
    writeGltfTriangle(m_content / "meshes");
    fs::create_symlink(outside / "tri.gltf", m_content / "meshes/link.gltf");
    fs::create_directories(m_content / "meshes/bad");
    writeGltfTriangle(m_content / "meshes/bad");
    {
        std::ifstream in(m_content / "meshes/bad/tri.gltf");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string count = R"("count": 3, "type": "VEC3")";
        ASSERT_NE(text.find(count), std::string::npos);
        // A VEC3 of floats takes 12 bytes, and 12 * 2^62 is 3 * 2^64, which wraps to 0 in 64 bits.
        // A size check that multiplied without guarding against overflow would find that the
        // accessor fits.
        text.replace(text.find(count), count.size(),
                     R"("count": 4611686018427387904, "type": "VEC3")");
        std::ofstream(m_content / "meshes/bad/tri.gltf") << text;
    }
    {
        std::ifstream in(m_content / "meshes/tri.gltf");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string uri = R"("uri": "tri.bin")";
        // The glTF file itself lies inside the folder; just its buffer leaves it. The URI is
        // relative to meshes, so two steps up reach the parent of the content folder.
        text.replace(text.find(uri), uri.size(),
                     R"("uri": "../../)" + outside.filename().string() + R"(/tri.bin")");
        std::ofstream(m_content / "meshes/buffer-out.gltf") << text;
    }
    struct Case {
        std::string mesh;
        std::string said;
    };
    const Case cases[] = {
        {(outside / "tri.gltf").string(), "absolute paths are not allowed"},
        {"../" + outside.filename().string() + "/tri.gltf", "'..' is not allowed"},
        {"meshes/link.gltf", "outside the content folder"},
        {"meshes/buffer-out.gltf", "outside the content folder"},
        {"meshes/bad/tri.gltf", "accessors[0]: 4611686018427387904 elements"},
    };
    START_OR_SKIP();
    camera({0, 0, 0, 1});
    for (const Case& c : cases) {
        meshObject(c.mesh, unlit({0, 1, 0, 1}));
    }
    {
        // Opened after the objects are made, so the refusals counted below must be logged while
        // the frame is drawn.
        rt::ScopedLogCapture log;
        auto s = screen();
        EXPECT_EQ(s->pixel(40, kH / 2), glm::u8vec4(0, 0, 0, 255)) << "no refused mesh drawn";
        for (const Case& c : cases) {
            std::size_t named = 0;
            // A message counts when it has both the mesh's name and the expected reason, so a
            // refusal for another reason gives 0 and a repeated one gives 2.
            for (const auto& m : log.messages()) {
                named += m.find("the mesh " + c.mesh + " cannot be") != std::string::npos &&
                         m.find(c.said) != std::string::npos;
            }
            EXPECT_EQ(named, 1u) << c.mesh << "\n" << ::testing::PrintToString(log.messages());
        }
    }
    meshObject("meshes/tri.gltf", unlit({1, 0, 0, 1}));
    EXPECT_EQ(screen()->pixel(40, kH / 2), glm::u8vec4(255, 0, 0, 255)) << "the valid one";
    fs::remove_all(outside);
}

TEST_F(GlContentTest, PngAndJpegTexturesBothLoadFromTheContentWithTheDesktopBackend) {
    struct Case {
        const char* path;
        glm::u8vec3 color;
    };
    const Case cases[] = {{"textures/a.png", {40, 200, 60}}, {"textures/b.jpg", {200, 60, 40}}};
    std::vector<std::uint8_t> rgba(8 * 8 * 4);
    // These bytes must stay equal to cases[0].color, which the drawn pixel is compared with.
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = 40;
        rgba[i + 1] = 200;
        rgba[i + 2] = 60;
        rgba[i + 3] = 255;
    }
    std::string problem;
    ASSERT_TRUE(rt::PngEncoder::write(rt::Texture("a", cases[0].path, 8, 8, std::move(rgba)),
                                      m_content / cases[0].path, problem))
        << problem;
    writeJpeg(m_content / cases[1].path, 16, 16, cases[1].color);
    START_OR_SKIP();
    camera({0, 0, 0, 1});
    auto* quad = meshObject("quad", nullptr);
    // Three units are about 42 pixels, so the centre pixel lies well inside the quad.
    quad->transform().localScale = {3, 3, 1};
    for (const Case& k : cases) {
        auto picture = engine->assets()->load<rt::Texture>(k.path);
        ASSERT_NE(picture, nullptr) << k.path;
        // White leaves the picture's own colours unchanged; the tolerance of 4 below takes up the
        // loss of the JPEG.
        auto m = unlit({1, 1, 1, 1});
        m->setMainTexture(picture);
        quad->getComponent<rt::MeshRenderer>()->setSharedMaterial(m);
        glm::ivec4 shown = glm::ivec4(screen()->pixel(kW / 2, kH / 2));
        EXPECT_NEAR(shown.r, k.color.r, 4) << k.path;
        EXPECT_NEAR(shown.g, k.color.g, 4) << k.path;
        EXPECT_NEAR(shown.b, k.color.b, 4) << k.path;
    }
}

TEST_F(GlContentTest, AThreeDTextLabelIsDrawnAroundItsObjectAndNowhereElse) {
    START_OR_SKIP();
    camera({0, 0, 0, 1});
    auto* o = engine->createObject("Label");
    o->transform().localPosition = {1.0f, 0.5f, 0};
    o->addComponent<rt::TextLabel3D>()->setText("MM");
    auto s = screen();
    // The label's centre: x 1 and y 0.5 at ~13.9 px per unit, one unit per line high.
    const float cx = kW / 2.0f + 13.9f;
    // Subtracted because rows count down while y points up: 24 - 6.95 is about row 17. The box
    // below then spans columns 30 to 61 and rows 9 to 24.
    const float cy = kH / 2.0f - 0.5f * 13.9f;
    int near = 0;
    int far = 0;
    for (std::uint32_t y = 0; y < kH; ++y) {
        for (std::uint32_t x = 0; x < kW; ++x) {
            if (s->pixel(x, y).r < 128) {
                continue;
            }
            bool inBox =
                std::abs(float(x) + 0.5f - cx) < 16.0f && std::abs(float(y) + 0.5f - cy) < 8.0f;
            (inBox ? near : far) += 1;
        }
    }
    // Without this lower bound an empty picture would pass, as it has no pixels outside the box
    // either.
    EXPECT_GT(near, 20);
    EXPECT_EQ(far, 0);
}

TEST_F(GlContentTest, AnElementWithARectTransformIsPlacedByItAndOneWithoutFillsItsParent) {
    START_OR_SKIP();
    camera({0, 0, 0, 1});
    auto* root = engine->createObject("Canvas");
    root->addComponent<rt::Canvas>()->referenceSize = {640, 480}; // a tenth of a pixel each
    root->addComponent<rt::RectTransform>();
    auto* panel = engine->createObject("Panel", root);
    auto* rt = panel->addComponent<rt::RectTransform>();
    // Anchors and pivot at the lower left make the position an offset of that corner. At a tenth
    // of a pixel per unit the panel is 20 x 10 pixels, 10 from the left and 5 from the bottom, so
    // its top row is 48 - 5 - 10 = 33.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {100, 50};
    rt->sizeDelta = {200, 100};
    panel->addComponent<rt::Image>()->setColor({0, 0, 1, 1});
    auto* fill = engine->createObject("Fill", panel); // no RectTransform: fills the panel
    auto* stretched = engine->createObject("Stretched", root);
    auto* srt = stretched->addComponent<rt::RectTransform>();
    // With no sizeDelta the rectangle is exactly the span between the anchors: from the centre to
    // the upper right corner, or columns 32 to 63 and rows 0 to 23.
    srt->anchorMin = {0.5f, 0.5f};
    srt->anchorMax = {1, 1};
    srt->sizeDelta = {0, 0};
    stretched->addComponent<rt::Image>()->setColor({1, 0, 0, 1});
    fill->addComponent<rt::Image>()->setColor({0, 1, 0, 1});

    using Rect = rt::CanvasLayout::Rect;
    struct Case {
        rt::SceneObject* object;
        Rect expected;
    };
    // The renderer's layout is the one of its last render: draw first.
    auto s = screen();
    // Canvas units count y up from the bottom; screen rows count down from the top.
    for (const Case& k : {Case{panel, {10, 33, 20, 10}}, Case{fill, {10, 33, 20, 10}},
                          Case{stretched, {32, 0, 32, 24}}}) {
        Rect r = backend->renderer().layout().rectOf(*k.object, kW, kH);
        EXPECT_FLOAT_EQ(r.x, k.expected.x) << k.object->name();
        EXPECT_FLOAT_EQ(r.y, k.expected.y) << k.object->name();
        EXPECT_FLOAT_EQ(r.w, k.expected.w) << k.object->name();
        EXPECT_FLOAT_EQ(r.h, k.expected.h) << k.object->name();
    }
    EXPECT_EQ(s->pixel(20, 38), glm::u8vec4(0, 255, 0, 255)) << "the fill over the panel";
    EXPECT_EQ(s->pixel(20, 30), glm::u8vec4(0, 0, 0, 255)) << "above the panel";
    EXPECT_EQ(s->pixel(48, 12), glm::u8vec4(255, 0, 0, 255)) << "the upper right quarter";
    EXPECT_EQ(s->pixel(48, 30), glm::u8vec4(0, 0, 0, 255)) << "below it";
}

TEST_F(GlContentTest, AScrollViewShowsItsContentOnlyInsideItsViewport) {
    START_OR_SKIP();
    camera({0, 0, 0, 1});
    auto* root = engine->createObject("Canvas");
    root->addComponent<rt::Canvas>()->referenceSize = {kW, kH};
    // Pins a rectangle by its lower left corner, so that "at" and "size" read directly as position
    // and extent in canvas units, here one pixel each.
    auto corner = [](rt::RectTransform* r, glm::vec2 at, glm::vec2 size) {
        r->anchorMin = {0, 0};
        r->anchorMax = {0, 0};
        r->pivot = {0, 0};
        r->anchoredPosition = at;
        r->sizeDelta = size;
    };
    // The lower left quarter of the screen, holding content as large as the screen.
    auto* view = engine->createObject("Scroll", root);
    corner(view->addComponent<rt::RectTransform>(), {0, 0}, {kW / 2, kH / 2});
    auto* scroll = view->addComponent<rt::ScrollRect>();
    auto* content = engine->createObject("Content", view);
    corner(content->addComponent<rt::RectTransform>(), {0, 0}, {kW, kH});
    content->addComponent<rt::Image>()->setColor({0, 1, 0, 1});
    auto* label = engine->createObject("Label", content); // fills the content, clipped too
    // Both images are green, so either one leaking out of the viewport fails the checks.
    label->addComponent<rt::Image>()->setColor({0, 1, 0, 1});
    struct Case {
        int x, y;
        bool shown;
    };
    // The viewport covers columns 0 to 31 and rows 24 to 47. The points lie well inside, near its
    // inner corner, above it, to its right, and beyond it both ways.
    const Case cases[] = {
        {10, 40, true}, {30, 26, true}, {10, 20, false}, {40, 40, false}, {50, 10, false}};
    auto s = screen();
    for (const Case& k : cases) {
        EXPECT_EQ(s->pixel(std::uint32_t(k.x), std::uint32_t(k.y)).g == 255, k.shown)
            << k.x << "," << k.y;
    }
    scroll->setEnabled(false); // a disabled scroll view clips nothing
    // This point was hidden above, so green here shows that the clipping, not the layout, had kept
    // it dark.
    EXPECT_EQ(screen()->pixel(50, 10).g, 255);
}

} // namespace
