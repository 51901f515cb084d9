// Offscreen rendering of small scenes through the desktop backend (SDL2's offscreen driver,
// llvmpipe without a GPU), checked pixel by pixel.

#include "backends/desktop/GlRenderer.h"
#include "backends/desktop/DesktopBackend.h"
#include "backends/desktop/RenderTarget.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Collider.h"
#include "platform/input/PointerHandler.h"
#include "platform/input/PointerRouter.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/text/Font.h"
#include "platform/text/UIText.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/layout/RectTransform.h"

#include <gtest/gtest.h>

namespace {

// Builds small scenes on the offscreen desktop backend and checks the pixels of cameras, layers,
// materials, text, group opacity and viewports, and the presses that reach drawn objects. Tests
// place objects with camera() and quad(), and screen() then draws and reads the picture back. The
// press tests find the button on that picture, press and release there through the backend's
// pointer, and run engine.step() before they read the count, so drawing and hit testing are held
// to the same projection.
constexpr int kW = 64;
constexpr int kH = 48;

// Counts the presses that reach its object, so a test can tell a delivered press from one stopped
// on the way, which leaves the count as it was.
class PressProbe : public rt::Component, public rt::PointerHandler {
public:
    static constexpr const char* kClassName = "PressProbe";
    static void describe(rt::ClassBuilder<PressProbe>&) {}
    int downs = 0;
    void onPointerDown() override { ++downs; }
};

// Lighting is off so that pure colours arrive unchanged; the equality checks and redBox(), which
// looks for exactly 255, 0, 0, depend on it.
std::shared_ptr<rt::Material> unlit(glm::vec4 color) {
    auto m = std::make_shared<rt::Material>("m");
    m->setColor(color);
    m->setLit(false);
    return m;
}

class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::DesktopOptions o;
        o.window = {kW, kH, false, true, false, "test"};
        o.renderEveryFrame = false;
        o.audio = false;
        std::string problem;
        backend = rt::installDesktop(engine, o, problem);
        // GoogleTest does not run the test body after a skip in SetUp(), so the tests use the
        // backend without a null check.
        if (!backend) {
            GTEST_SKIP() << "no offscreen GL ES 3 context: " << problem;
        }
        engine.createScene("test");
    }

    // The mask has one bit per layer. The default of -1 has them all set, 1 << 5 shows layer 5
    // alone, and 0 leaves a camera that clears its area but draws no object.
    rt::Camera* camera(glm::vec4 clear, int mask = -1) {
        auto* o = engine.createObject("Camera");
        o->transform().localPosition = {0, 0, -3};
        auto* c = o->addComponent<rt::Camera>();
        c->clearFlags = rt::Camera::ClearFlags::Color;
        c->backgroundColor = clear;
        c->cullingMask = mask;
        return c;
    }

    // The mesh is one unit on a side, so scale is also the quad's size in units. It stands at the
    // origin, on the axis of the default camera, until the caller moves it.
    rt::SceneObject* quad(glm::vec4 color, int layer = 0, glm::vec3 scale = {1, 1, 1}) {
        auto* o = engine.createObject("Quad");
        o->setLayer(layer);
        o->transform().localScale = scale;
        o->addComponent<rt::MeshFilter>()->setMesh("quad");
        o->addComponent<rt::MeshRenderer>()->setSharedMaterial(unlit(color));
        return o;
    }

    // Draws again on each call, so two calls around a change compare the scene before and after
    // it. The read must directly follow the drawing, as it takes whatever framebuffer is bound.
    std::shared_ptr<rt::Texture> screen() {
        backend->drawScreen();
        return rt::RenderTarget::readBound(kW, kH);
    }

    // Declared before the backend, so that on destruction the fixture's hold on the backend goes
    // first and the engine after it.
    rt::Engine engine;
    std::shared_ptr<rt::DesktopBackend> backend;
};

TEST_F(GlRendererTest, AColouredQuadShowsItsColourAtTheCentreAndTheClearColourAtTheCorner) {
    camera({0, 0, 1, 1});
    quad({1, 0, 0, 1});
    auto s = screen();
    EXPECT_EQ(s->pixel(kW / 2, kH / 2), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(s->pixel(0, 0), glm::u8vec4(0, 0, 255, 255));
}

TEST_F(GlRendererTest, AnObjectOnALayerTheCameraDoesNotSeeIsNotDrawn) {
    camera({0, 0, 0, 1}, 1 << 5);
    quad({1, 0, 0, 1}, 0);
    EXPECT_EQ(screen()->pixel(kW / 2, kH / 2), glm::u8vec4(0, 0, 0, 255));
    // The second quad shows that the camera does draw its own layer; without it, the black above
    // could also come from a camera that draws nothing.
    quad({0, 1, 0, 1}, 5);
    EXPECT_EQ(screen()->pixel(kW / 2, kH / 2), glm::u8vec4(0, 255, 0, 255));
}

TEST_F(GlRendererTest, SwappingTheMaterialChangesWhatTheNextFrameShows) {
    camera({0, 0, 0, 1});
    auto* q = quad({1, 0, 0, 1});
    // The first drawing matters: anything the renderer kept from the red material would show as a
    // stale colour in the second.
    EXPECT_EQ(screen()->pixel(kW / 2, kH / 2), glm::u8vec4(255, 0, 0, 255));
    q->getComponent<rt::MeshRenderer>()->setSharedMaterial(unlit({0, 1, 0, 1}));
    EXPECT_EQ(screen()->pixel(kW / 2, kH / 2), glm::u8vec4(0, 255, 0, 255));
}

TEST_F(GlRendererTest, APictureDrawnMuchSmallerThanItIsShowsTheAverageOfItsPixels) {
    // A red and blue checkerboard of single pixels, 256 pixels drawn across about 20: the
    // smaller levels of its chain blend it to purple; the full-size picture alone would
    // show red or blue, and an incomplete chain would sample black.
    constexpr std::uint32_t kSide = 256;
    std::vector<std::uint8_t> rgba(kSide * kSide * 4);
    for (std::uint32_t y = 0; y < kSide; ++y) {
        for (std::uint32_t x = 0; x < kSide; ++x) {
            std::uint8_t* p = &rgba[(y * kSide + x) * 4];
            // Neighbouring pixels alternate, so exactly half are red and half blue, and the
            // average of both channels is 127.5. Green is never written and stays 0.
            const bool red = (x + y) % 2 == 0;
            p[0] = red ? 255 : 0;
            p[2] = red ? 0 : 255;
            p[3] = 255;
        }
    }
    auto checker = std::make_shared<rt::Texture>("checker", "", kSide, kSide, std::move(rgba));
    camera({0, 0, 0, 1});
    auto* q = quad({1, 1, 1, 1});
    auto material = unlit({1, 1, 1, 1});
    material->setMainTexture(checker);
    q->getComponent<rt::MeshRenderer>()->setSharedMaterial(material);
    const glm::u8vec4 centre = screen()->pixel(kW / 2, kH / 2);
    EXPECT_NEAR(centre.r, 128, 12);
    EXPECT_NEAR(centre.b, 128, 12);
    EXPECT_EQ(centre.g, 0);
}

TEST_F(GlRendererTest, AnOrthographicCamerasSizeIsHalfTheHeightItShows) {
    struct Case {
        float size;
        bool quarterRowCovered; // a row a quarter of the way down
    };
    auto* c = camera({0, 0, 0, 1});
    c->orthographic = true;
    quad({1, 1, 1, 1}, 0, {2, 2, 1}); // two units high
    for (Case k : {Case{1.0f, true}, Case{2.0f, false}}) {
        c->orthographicSize = k.size;
        auto s = screen();
        // The row is 48 / 4 - 2 = 10. At size 1 the view is two units high and the quad fills all
        // 48 rows; at size 2 it is four units high, 12 pixels a unit, and the quad covers rows 12
        // to 35, just missing row 10.
        EXPECT_EQ(s->pixel(kW / 2, kH / 4 - 2).r == 255, k.quarterRowCovered) << k.size;
        EXPECT_EQ(s->pixel(kW / 2, kH / 2).r, 255) << k.size;
    }
}

TEST_F(GlRendererTest, ARenderTargetReadsBackAtItsOwnSizeWithWhatTheCameraDrew) {
    auto* c = camera({0, 0, 1, 1});
    quad({1, 0, 0, 1});
    // The size and the 2:1 shape differ from the 64 x 48 window, so a read that took the window's
    // size would be noticed.
    rt::RenderTarget target(20, 10);
    ASSERT_TRUE(target.valid());
    backend->renderer().renderCamera(engine, *c, target);
    auto pixels = target.readPixels();
    EXPECT_EQ(pixels->width(), 20u);
    EXPECT_EQ(pixels->height(), 10u);
    EXPECT_EQ(pixels->pixel(10, 5), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(pixels->pixel(0, 0), glm::u8vec4(0, 0, 255, 255));
}

TEST_F(GlRendererTest, TextIsDrawnInsideItsRectangleAndNowhereElse) {
    camera({1, 1, 1, 1});
    auto* canvas = engine.createObject("Canvas");
    auto* label = engine.createObject("Label", canvas);
    auto* text = label->addComponent<rt::UIText>();
    text->setText("Hi");
    text->fontSize = 12;
    text->setColor({0, 0, 0, 1});
    auto s = screen();
    // The rectangle is asked for after drawing, since the renderer's layout is the one of its last
    // render.
    auto r = backend->renderer().layout().rectOf(*label, kW, kH);
    int inside = 0;
    int outside = 0;
    for (std::uint32_t y = 0; y < kH; ++y) {
        for (std::uint32_t x = 0; x < kW; ++x) {
            // The text is black on white, so a pixel counts as ink when it is more than about half
            // covered.
            bool ink = s->pixel(x, y).r < 128;
            (r.contains(float(x) + 0.5f, float(y) + 0.5f) ? inside : outside) += ink ? 1 : 0;
        }
    }
    // Guards against an empty picture, which would pass the check for ink outside.
    EXPECT_GT(inside, 10);
    EXPECT_EQ(outside, 0);
}

TEST_F(GlRendererTest, ATextInAScaledCanvasIsDrawnInTheLinesTheLayoutMeasured) {
    camera({1, 1, 1, 1});
    auto* canvas = engine.createObject("Canvas");
    auto* scaler = canvas->addComponent<rt::Canvas>();
    scaler->referenceSize = {kW * 2, kH * 2}; // half a pixel a unit
    scaler->scaleWithScreenSize = true;
    canvas->addComponent<rt::RectTransform>();
    auto* label = engine.createObject("Label", canvas);
    auto* rect = label->addComponent<rt::RectTransform>();
    // All three at the top left, so {4, -4} moves the label's upper left corner four units right
    // and four down, two pixels each way.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
    rect->anchoredPosition = {4, -4};
    auto* text = label->addComponent<rt::UIText>();
    text->fontSize = 20; // 10 pixels
    text->setText("ab ab ab");
    text->setColor({0, 0, 0, 1});
    // The size on the screen is 20 units * 0.5 = 10 pixels. Widths measured with this font are
    // pixels, so the label's width is doubled to turn it into canvas units, after one pixel of
    // slack is added.
    auto font = rt::Font::get(10);
    ASSERT_NE(font, nullptr);
    // Two words a line at 10 pixels; the unscaled 20-pixel font would take one a line.
    rect->sizeDelta = {(font->measure("ab ab") + 1.0f) * 2.0f, 80};
    engine.step();
    auto s = screen();
    auto r = backend->renderer().layout().rectOf(*label, kW, kH);
    const auto& block = rt::CanvasLayout::textBlock(*text, r.w, r.h);
    // Three words with room for two on a line: "ab ab", then "ab".
    ASSERT_EQ(block.lines.size(), 2u);
    EXPECT_EQ(block.pixelSize, 10);
    // Rows with ink, in bands separated by blank rows: one band a line.
    int bands = 0;
    bool inBand = false;
    int outside = 0;
    for (std::uint32_t y = 0; y < kH; ++y) {
        bool any = false;
        for (std::uint32_t x = 0; x < kW; ++x) {
            // The limit is higher than the half-covered 128, so fainter smoothed edges count too,
            // both for the bands and for ink outside the label.
            const bool ink = s->pixel(x, y).r < 160;
            if (ink && !r.contains(float(x) + 0.5f, float(y) + 0.5f)) {
                ++outside;
            }
            any = any || ink;
        }
        // Counts a band at its first row, where there is ink and the row before had none. The
        // letters a and b have no descenders, so a blank row parts the lines.
        bands += any && !inBand ? 1 : 0;
        inBand = any;
    }
    EXPECT_EQ(bands, 2);
    EXPECT_EQ(outside, 0);
}

TEST_F(GlRendererTest, ACanvasGroupsAlphaScalesTheOpacityOfTheImagesBelowIt) {
    camera({0, 0, 0, 1});
    auto* group = engine.createObject("Group");
    auto* g = group->addComponent<rt::CanvasGroup>();
    engine.createObject("Image", group)->addComponent<rt::Image>();
    // The image is white over a black background, so the red channel reads the opacity directly:
    // 0.5 gives about 127.5.
    for (float alpha : {1.0f, 0.5f, 0.0f}) {
        g->setAlpha(alpha);
        EXPECT_NEAR(screen()->pixel(kW / 2, kH / 2).r, 255.0f * alpha, 2.0f) << alpha;
    }
}

TEST_F(GlRendererTest, APressOnAModelsButtonReachesItUnlessAnInterfaceElementIsInFront) {
    camera({0, 0, 0, 1});
    auto* button = quad({1, 0, 0, 1}, 0, {0.4f, 0.4f, 1});
    // Off the centre, so that the button must be found at its projected place: it spans x 0.3 to
    // 0.7.
    button->transform().localPosition = {0.5f, 0, 0};
    button->addComponent<rt::Collider>();
    auto* probe = button->addComponent<PressProbe>();
    engine.step();
    // Where the button is on the screen: the red pixels' column range on the middle row.
    auto s = screen();
    // Stays -1 when no red is found, which also fails the check that follows.
    int x0 = -1;
    for (int x = 0; x < kW; ++x) {
        if (s->pixel(std::uint32_t(x), kH / 2).r == 255) {
            x0 = x0 < 0 ? x : x0;
        }
    }
    ASSERT_GT(x0, kW / 2) << "the button is drawn to the right of the centre";
    // The centre of the second red column, one pixel in from the button's edge.
    float bx = float(x0) + 1.5f;
    auto& pointer = backend->pointer();
    pointer.press(bx, kH / 2.0f, kW, kH);
    pointer.release(bx, kH / 2.0f, kW, kH);
    engine.step();
    EXPECT_EQ(probe->downs, 1);
    EXPECT_EQ(pointer.colliderAt(4, 4, kW, kH), nullptr);

    auto* panel = engine.createObject("Panel"); // a full-screen interface image
    panel->addComponent<rt::Image>();
    pointer.press(bx, kH / 2.0f, kW, kH);
    pointer.release(bx, kH / 2.0f, kW, kH);
    engine.step();
    // Still 1, because the panel in front took the second press; elementAt names it at the same
    // point.
    EXPECT_EQ(probe->downs, 1);
    EXPECT_EQ(pointer.elementAt(bx, kH / 2.0f, kW, kH), panel);
}

} // namespace

namespace {

// The red pixels' bounding box on a picture: x0, y0 (top left), x1, y1 (exclusive).
glm::ivec4 redBox(const rt::Texture& s) {
    // Starts inside out, so a picture without pure red returns x0 = 64 above x1 = 0. Callers check
    // box.x < box.z before they use the box.
    glm::ivec4 box{kW, kH, 0, 0};
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const glm::u8vec4 p = s.pixel(std::uint32_t(x), std::uint32_t(y));
            // Smoothed edge pixels are not pure red and are left out, so the box can be slightly
            // smaller than the shape; the checks on it allow a pixel.
            if (p.r == 255 && p.g == 0 && p.b == 0) {
                box = {std::min(box.x, x), std::min(box.y, y), std::max(box.z, x + 1),
                       std::max(box.w, y + 1)};
            }
        }
    }
    return box;
}

TEST_F(GlRendererTest, ACameraDrawsAndClearsOnlyInsideItsViewportWithItsOwnAspect) {
    struct Case {
        glm::vec4 viewport;  // fractions of the screen from the lower left
        glm::ivec4 expected; // that viewport in pixels: x0, y0 from the top, x1, y1
    };
    // Fractions count up from the bottom and pixel rows down from the top. For the third case y0
    // is 48 * (1 - 0.5 - 0.5) = 0 and y1 is 48 * (1 - 0.5) = 24.
    const Case cases[] = {
        {{0.5f, 0.0f, 0.5f, 1.0f}, {32, 0, 64, 48}},   // the right half
        {{0.0f, 0.0f, 0.5f, 0.5f}, {0, 24, 32, 48}},   // the lower left quarter
        {{0.25f, 0.5f, 0.75f, 0.5f}, {16, 0, 64, 24}}, // the upper right, wide
        {{0.0f, 0.0f, 1.0f, 1.0f}, {0, 0, kW, kH}},    // the whole screen
    };
    auto* background = camera({0, 0, 1, 1}); // blue, the whole screen
    // Sees no layer, so any red comes from the second camera and blue marks what that camera left
    // untouched.
    background->cullingMask = 0;
    auto* c = camera({0, 1, 0, 1}); // green inside its viewport
    // Drawn after the background camera; the other way round, the blue clear would cover the
    // viewport.
    c->depth = 1;
    quad({1, 0, 0, 1}, 0, {0.5f, 0.5f, 1});
    for (const Case& k : cases) {
        c->viewport = k.viewport;
        auto s = screen();
        const glm::ivec4 e = k.expected;
        const std::string what = "viewport " + std::to_string(e.x) + "," + std::to_string(e.y) +
                                 " to " + std::to_string(e.z) + "," + std::to_string(e.w);
        // Cleared inside, untouched outside.
        EXPECT_EQ(s->pixel(std::uint32_t(e.x), std::uint32_t(e.y)), glm::u8vec4(0, 255, 0, 255))
            << what;
        EXPECT_EQ(s->pixel(std::uint32_t(e.z - 1), std::uint32_t(e.w - 1)),
                  glm::u8vec4(0, 255, 0, 255))
            << what;
        // A viewport that starts at the left edge has no column outside it to check; the same
        // holds for the bottom edge below.
        if (e.x > 0) {
            EXPECT_EQ(s->pixel(std::uint32_t(e.x - 1), std::uint32_t(e.y)),
                      glm::u8vec4(0, 0, 255, 255))
                << what;
        }
        if (e.w < kH) {
            EXPECT_EQ(s->pixel(std::uint32_t(e.x), std::uint32_t(e.w)), glm::u8vec4(0, 0, 255, 255))
                << what;
        }
        // The quad on the camera's axis sits at the viewport's centre and stays square.
        const glm::ivec4 box = redBox(*s);
        ASSERT_LT(box.x, box.z) << what << ": the quad is not drawn";
        EXPECT_NEAR((box.x + box.z) * 0.5f, (e.x + e.z) * 0.5f, 1.0f) << what;
        EXPECT_NEAR((box.y + box.w) * 0.5f, (e.y + e.w) * 0.5f, 1.0f) << what;
        // A projection that used the window's 4:3 shape in the right half, which is 2:3, would
        // draw the quad half as wide as it is high.
        EXPECT_NEAR(box.z - box.x, box.w - box.y, 1) << what << ": the quad is not square";
    }
}

TEST_F(GlRendererTest, ACameraWhoseViewportHasNoAreaDrawsAndClearsNothing) {
    camera({0, 0, 1, 1})->cullingMask = 0;
    auto* c = camera({0, 1, 0, 1});
    c->depth = 1;
    quad({1, 0, 0, 1});
    // The first viewport has no width; the second starts beyond the right edge, so none of it is
    // on the screen.
    for (glm::vec4 v : {glm::vec4(0.5f, 0.0f, 0.0f, 1.0f), glm::vec4(1.2f, 0.0f, 0.5f, 1.0f)}) {
        c->viewport = v;
        auto s = screen();
        EXPECT_EQ(s->pixel(kW / 2, kH / 2), glm::u8vec4(0, 0, 255, 255));
        EXPECT_EQ(s->pixel(kW - 1, kH - 1), glm::u8vec4(0, 0, 255, 255));
    }
}

TEST_F(GlRendererTest, AModelsButtonDrawnInAViewportIsPressedWhereItIsDrawn) {
    camera({0, 0, 0, 1})->cullingMask = 0;
    auto* c = camera({0, 0, 0, 1});
    c->depth = 1;
    // In pixels this is columns 32 to 63 and rows 0 to 35, as y counts up from the bottom.
    c->viewport = {0.5f, 0.25f, 0.5f, 0.75f}; // right half, below a top band
    auto* button = quad({1, 0, 0, 1}, 0, {0.4f, 0.4f, 1});
    // Off the viewport's centre in both directions, so a mix-up in either axis moves the press off
    // the button.
    button->transform().localPosition = {0.3f, 0.2f, 0};
    button->addComponent<rt::Collider>();
    auto* probe = button->addComponent<PressProbe>();
    engine.step();
    const glm::ivec4 box = redBox(*screen());
    ASSERT_LT(box.x, box.z) << "the button is drawn";
    ASSERT_GE(box.x, kW / 2) << "the button is drawn inside the viewport";
    auto& pointer = backend->pointer();
    // The point the scripts tap for the button lies on its drawn pixels.
    std::string why;
    const auto p = pointer.screenPointOf(*button, kW, kH, why);
    ASSERT_TRUE(p.has_value()) << why;
    EXPECT_GE(p->x, float(box.x));
    EXPECT_LE(p->x, float(box.z));
    EXPECT_GE(p->y, float(box.y));
    EXPECT_LE(p->y, float(box.w));
    const float bx = (box.x + box.z) * 0.5f;
    const float by = (box.y + box.w) * 0.5f;
    pointer.press(bx, by, kW, kH);
    pointer.release(bx, by, kW, kH);
    engine.step();
    EXPECT_EQ(probe->downs, 1);
    // Where the full-screen ray would have met the button, the viewport shows nothing.
    const float fx = (bx - kW / 2.0f) * 2.0f;
    // The line above stretches the right half over the full width: a button centred at column 51
    // gives (51 - 32) * 2 = 38, which lies off its drawn pixels, so a hit there would mean the ray
    // ignored the viewport.
    EXPECT_EQ(pointer.colliderAt(fx, by, kW, kH), nullptr);
}

} // namespace
