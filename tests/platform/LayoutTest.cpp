// The interface toolkit's layout: rectangles from anchors, offsets and pivot; row and column
// groups; content-size and aspect-ratio fitters; a text's preferred height at a width; and
// toggle groups. Every tree hangs from a 1000 x 500 canvas, laid out as the late per-frame
// step lays it out.

#include "platform/core/Engine.h"
#include "platform/reflect/Messages.h"
#include "platform/system/Screen.h"
#include "platform/text/Font.h"
#include "platform/text/UIText.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerClick.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/layout/ContentSizeFitter.h"
#include "platform/ui/layout/GridLayoutGroup.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/LayoutSystem.h"
#include "platform/ui/layout/ProportionFitter.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/layout/Toggle.h"
#include "platform/ui/layout/ToggleGroup.h"
#include "platform/ui/layout/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rt {
// Rectangles print as {x, y, width, height} in failure messages.
inline void PrintTo(const UiRect& r, std::ostream* os) {
    *os << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}
} // namespace rt

namespace {

// Base fixture for the tests below. The canvas reference size equals the screen size set in SetUp,
// so the expected rectangles can be read as pixels. googletest builds a new fixture for each test,
// so no test sees another's elements.
struct Layout : ::testing::Test {
    rt::Engine engine;
    rt::SceneObject* canvas = nullptr;
    void SetUp() override {
        // A screen of the canvas's own size: one interface unit is one pixel.
        rt::Screen::of(engine).setSize(1000, 500);
        canvas = engine.createObject("Canvas");
        canvas->addComponent<rt::Canvas>()->referenceSize = {1000.0f, 500.0f};
    }
    // Creates a child with a RectTransform and leaves its anchors, pivot and position at their
    // defaults. The size goes into sizeDelta, which is the element's size only while both anchors
    // coincide; between stretched anchors it is the difference from the anchored span.
    rt::RectTransform* element(const std::string& name, rt::SceneObject* parent,
                               glm::vec2 size = {100.0f, 100.0f}) {
        auto* rect = engine.createObject(name, parent)->addComponent<rt::RectTransform>();
        rect->sizeDelta = size;
        return rect;
    }
    // One engine step runs the layout pass. Tests that change a group or fitter property must call
    // this again before they read sizes, since groups and fitters write their results during the
    // pass.
    void layout() { engine.step(); }
};

// One placement: the five inputs of a RectTransform and the resulting rectangle in canvas units,
// with x and y at its lower left corner and y growing upwards.
struct RectCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    rt::UiRect expected;
};

TEST_F(Layout, ARectangleIsPlacedByItsAnchorsPivotAndOffsetsInTheParent) {
    // The pivot sits at the anchor point plus anchoredPosition. For "top left" that is (0, 500) +
    // (10, -20) = (10, 480), and as the pivot is the element's top edge, the rectangle starts at
    // 480 - 50 = 430. With stretched anchors the size is span plus sizeDelta: the quarter case
    // spans x from 250 to 750 and y from 0 to 500, giving 500 + 0 by 500 - 100.
    const RectCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {450, 225, 100, 50}},
        {"top left", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {10, 430, 100, 50}},
        {"pivot at the lower right", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {100, 50}, {895, 5, 100, 50}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -10},
         {10, 5, 980, 490}},
        {"stretched across a quarter",
         {0.25f, 0},
         {0.75f, 1},
         {0, 0},
         {0, 0},
         {0, -100},
         {250, 0, 500, 400}},
    };
    // The elements pile up on one canvas without disturbing each other, as no layout group
    // arranges them. No layout() is needed: the rectangle is computed from the current fields when
    // it is asked for.
    for (const RectCase& c : cases) {
        rt::RectTransform* r = element(c.name, canvas);
        r->anchorMin = c.anchorMin;
        r->anchorMax = c.anchorMax;
        r->pivot = c.pivot;
        r->anchoredPosition = c.anchoredPosition;
        r->sizeDelta = c.sizeDelta;
        EXPECT_EQ(r->canvasRect(), c.expected) << c.name;
        // rect() is relative to the element's own pivot, so its left edge lies pivot.x widths to
        // the left of zero: -100 for the lower right pivot, -50 for the centred one.
        EXPECT_EQ(r->rect().x, -c.pivot.x * c.expected.width) << c.name;
    }
}

TEST_F(Layout, AChildIsPlacedInsideItsParentsRectangle) {
    rt::RectTransform* panel = element("panel", canvas, {400, 200});
    // With anchors and pivot at the parent's lower left corner, anchoredPosition is directly the
    // lower left corner of the panel, here (100, 50).
    panel->anchorMin = panel->anchorMax = panel->pivot = {0, 0};
    panel->anchoredPosition = {100, 50};
    rt::RectTransform* inner = element("inner", &panel->object());
    inner->anchorMin = {0, 0};
    inner->anchorMax = {1, 1};
    // The inner element is 400 - 40 by 200 - 40. It keeps the default pivot and position, and the
    // expected corner (100 + 20, 50 + 20) depends on these being the centre and zero, which split
    // the 40 evenly between opposite sides.
    inner->sizeDelta = {-40, -40};
    EXPECT_EQ(inner->canvasRect(), (rt::UiRect{120, 70, 360, 160}));
}

TEST_F(Layout, SettingOneOffsetKeepsTheOtherCornerInPlace) {
    rt::RectTransform* r = element("r", canvas);
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    // With an off-centre pivot, a change of size alone moves both corners by unequal amounts. Each
    // offset setter therefore has to adjust position and size together to hold the opposite corner
    // still.
    r->pivot = {0.25f, 0.75f};
    // offsetMin runs from the lower anchor to the lower left corner, offsetMax from the upper
    // anchor to the upper right corner. The width is 1000 - 10 - 30 = 960 and the height 500 - 20
    // - 40 = 440.
    r->setOffsetMin({10, 20});
    r->setOffsetMax({-30, -40});
    EXPECT_EQ(r->offsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(r->offsetMax(), glm::vec2(-30, -40));
    EXPECT_EQ(r->canvasRect(), (rt::UiRect{10, 20, 960, 440}));
    // The upper right corner stays at (970, 460), so moving the lower left corner to the origin
    // makes the rectangle exactly that large.
    r->setOffsetMin({0, 0});
    EXPECT_EQ(r->canvasRect(), (rt::UiRect{0, 0, 970, 460}));
}

// A 300 x 400 column with padding 10 on every side and three children.
struct Column : Layout {
    rt::RectTransform* column = nullptr;
    rt::VerticalLayoutGroup* group = nullptr;
    std::vector<rt::RectTransform*> kids;
    void SetUp() override {
        // The base SetUp must come first, because it creates the canvas that the column hangs
        // from.
        Layout::SetUp();
        column = element("column", canvas, {300, 400});
        // Puts the column's lower left corner on the canvas origin, so that a child's canvas
        // rectangle also reads as its place within the column.
        column->anchorMin = column->anchorMax = column->pivot = {0, 0};
        group = column->object().addComponent<rt::VerticalLayoutGroup>();
        group->padding = {10, 10, 10, 10};
        group->spacing = 5;
        // The group stacks children in the order they were created, so kid 0 is the topmost. Each
        // is 80 wide; the heights 50, 30 and 20 differ so that each position below depends on the
        // sizes of the ones above it.
        for (float h : {50.0f, 30.0f, 20.0f}) {
            kids.push_back(
                element("kid" + std::to_string(kids.size()), &column->object(), {80, h}));
        }
    }
    rt::UiRect at(int i) const { return kids[static_cast<std::size_t>(i)]->canvasRect(); }
};

TEST_F(Column, WithoutControlChildrenKeepTheirSizesAndStackDownFromThePadding) {
    // Without control the group moves the children but leaves their sizes alone. From the top: 400
    // - 10 - 50 = 340, then 340 - 5 - 30 = 305, then 305 - 5 - 20 = 280.
    group->childControlWidth = group->childControlHeight = false;
    layout();
    EXPECT_EQ(at(0), (rt::UiRect{10, 340, 80, 50}));
    EXPECT_EQ(at(1), (rt::UiRect{10, 305, 80, 30}));
    EXPECT_EQ(at(2), (rt::UiRect{10, 280, 80, 20}));
}

TEST_F(Column, ControlledHeightsArePreferredSizesAndForceExpandSharesTheSpareSpace) {
    // Under height control the preferred 40 replaces the 50, 30 and 20 the children were created
    // with.
    for (auto* k : kids) {
        k->object().addComponent<rt::LayoutElement>()->preferredHeight = 40;
    }
    kids[2]->object().getComponent<rt::LayoutElement>()->flexibleHeight = 2;
    group->childControlHeight = true;
    group->childForceExpandHeight = false;
    layout();
    // 380 inside, 3 x 40 + 2 x 5 used: the one flexible child takes the 250 left.
    EXPECT_EQ(at(0).height, 40.0f);
    EXPECT_EQ(at(1).height, 40.0f);
    EXPECT_EQ(at(2).height, 290.0f);
    // Force expand counts a child without flexibility as 1 and leaves the 2 as it is. One share is
    // 250 / 4 = 62.5, so the children get 40 + 62.5 = 102.5 and 40 + 125 = 165. The second pass
    // starts again from the preferred sizes, not from the 290 of the first.
    group->childForceExpandHeight = true;
    layout();
    // Flexibilities 1, 1 and 2 share the 250.
    EXPECT_FLOAT_EQ(at(0).height, 102.5f);
    EXPECT_FLOAT_EQ(at(2).height, 165.0f);
    // y grows upwards, so the next child's lower edge lies below its predecessor's by the spacing
    // and its own height.
    EXPECT_FLOAT_EQ(at(1).y, at(0).y - 5.0f - at(1).height);
}

TEST_F(Column, ControlledWidthsFillTheColumnWhenExpandedAndArePreferredOtherwise) {
    kids[0]->object().addComponent<rt::LayoutElement>()->preferredWidth = 120;
    group->childControlHeight = false;
    group->childControlWidth = true;
    // Across the column's direction there is nothing to share: each child gets the full inner
    // width, 300 - 10 - 10 = 280, whatever it prefers.
    group->childForceExpandWidth = true;
    layout();
    EXPECT_EQ(at(0).width, 280.0f);
    EXPECT_EQ(at(1).width, 280.0f);
    // Now each child gets its preferred width. Kid 1 has no LayoutElement, and the 80 in its
    // sizeDelta does not count as a preference once the group controls the width, so it collapses
    // to 0.
    group->childForceExpandWidth = false;
    layout();
    EXPECT_EQ(at(0).width, 120.0f);
    EXPECT_EQ(at(1).width, 0.0f) << "no preferred width of its own";
}

TEST_F(Column, InactiveAndIgnoringChildrenTakeNoPlace) {
    group->childControlWidth = group->childControlHeight = false;
    kids[0]->object().setActive(false);
    // An ignoring child stays visible but is left out of the stacking, and the group does not
    // write its position either.
    kids[1]->object().addComponent<rt::LayoutElement>()->ignoreLayout = true;
    kids[1]->anchoredPosition = {7, 7};
    layout();
    // The last child moves up to the top padding, 400 - 10 - 20 = 370. The two skipped children
    // leave no spacing behind.
    EXPECT_EQ(at(2), (rt::UiRect{10, 370, 80, 20}));
    EXPECT_EQ(kids[1]->anchoredPosition, glm::vec2(7, 7));
}

TEST_F(Column, AContentSizeFitterSizesTheColumnToItsChildrenAndPadding) {
    // Without control the children's own sizes count as the group's preferred content, which is
    // what the fitter reads.
    group->childControlWidth = group->childControlHeight = false;
    auto* fitter = column->object().addComponent<rt::ContentSizeFitter>();
    fitter->verticalFit = rt::ContentSizeFitter::FitMode::PreferredSize;
    fitter->horizontalFit = rt::ContentSizeFitter::FitMode::PreferredSize;
    layout();
    // Across the column the widest child counts, 80 plus padding; along it the heights, two gaps
    // and the padding add up to 130. The 300 x 400 the column was created with is overwritten.
    EXPECT_EQ(column->size(), glm::vec2(10 + 80 + 10, 10 + 50 + 5 + 30 + 5 + 20 + 10));
    // Removing the middle child takes away its 30 and one of the two gaps, so the height falls
    // from 130 to 95.
    kids[1]->object().setActive(false);
    layout();
    EXPECT_EQ(column->size().y, 10 + 50 + 5 + 20 + 10.0f);
}

TEST_F(Layout, ARowPlacesItsChildrenLeftToRightWithSpacing) {
    rt::RectTransform* row = element("row", canvas, {500, 100});
    row->anchorMin = row->anchorMax = row->pivot = {0, 0};
    auto* group = row->object().addComponent<rt::HorizontalLayoutGroup>();
    group->spacing = 10;
    // The first padding value is the left one; the grid test below shows that right and top
    // follow.
    group->padding = {5, 0, 0, 0};
    group->childControlWidth = true;
    group->childForceExpandWidth = false;
    group->childControlHeight = true;
    group->childForceExpandHeight = true;
    std::vector<rt::RectTransform*> kids;
    for (float w : {100.0f, 60.0f}) {
        // The 1 x 1 size does not survive the pass, because the row controls both axes: widths
        // come from the LayoutElement and heights from the expanded row.
        rt::RectTransform* k = element("k", &row->object(), {1, 1});
        k->object().addComponent<rt::LayoutElement>()->preferredWidth = w;
        kids.push_back(k);
    }
    layout();
    EXPECT_EQ(kids[0]->canvasRect(), (rt::UiRect{5, 0, 100, 100}));
    // The second child starts after the left padding, the first child and one gap: 5 + 100 + 10 =
    // 115.
    EXPECT_EQ(kids[1]->canvasRect(), (rt::UiRect{115, 0, 60, 100}));
    // Axis 0 is the width. The preferred width is what the content needs, 175, and not the 500 the
    // row actually has.
    EXPECT_EQ(rt::layout::preferredSize(row->object(), 0), 5 + 100 + 10 + 60.0f);
}

// The element's size before the pass and the size its fitter should leave, for a ratio of width to
// height.
struct AspectCase {
    const char* name;
    rt::ProportionFitter::AspectMode mode;
    float ratio;
    glm::vec2 size;
    glm::vec2 expected;
};

TEST_F(Layout, AnProportionFitterKeepsTheRatioByTheChosenSide) {
    using M = rt::ProportionFitter::AspectMode;
    // Under a controlling side the other one is derived: 300 * 4/3 = 400 wide, or 300 / 2 = 150
    // high. The parent modes drop the element's own size: in the 1000 x 500 canvas a square fits
    // inside at 500 and covers it at 1000. None leaves both sides alone.
    const AspectCase cases[] = {
        {"height controls width", M::HeightControlsWidth, 4.0f / 3.0f, {10, 300}, {400, 300}},
        {"width controls height", M::WidthControlsHeight, 2.0f, {300, 10}, {300, 150}},
        {"fit in a wide parent", M::FitInParent, 1.0f, {10, 10}, {500, 500}},
        {"envelope a wide parent", M::EnvelopeParent, 1.0f, {10, 10}, {1000, 1000}},
        {"none", M::None, 3.0f, {10, 20}, {10, 20}},
    };
    for (const AspectCase& c : cases) {
        rt::RectTransform* r = element(c.name, canvas, c.size);
        auto* fitter = r->object().addComponent<rt::ProportionFitter>();
        fitter->aspectMode = c.mode;
        fitter->aspectRatio = c.ratio;
        layout();
        EXPECT_EQ(r->size(), c.expected) << c.name;
        // The element is removed at once, so the next case starts with an empty canvas.
        engine.destroyImmediate(&r->object());
    }
}

TEST_F(Layout, ARowOfAspectFittedElementsIsPlacedByTheirFittedWidths) {
    rt::RectTransform* row = element("row", canvas, {900, 120});
    row->anchorMin = row->anchorMax = row->pivot = {0, 0};
    auto* group = row->object().addComponent<rt::HorizontalLayoutGroup>();
    group->spacing = 10;
    group->childControlWidth = group->childControlHeight = false;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    std::vector<rt::RectTransform*> kids;
    for (float ratio : {2.0f, 0.5f, 1.0f}) {
        rt::RectTransform* k = element("thumb", &row->object(), {160, 120});
        auto* fitter = k->object().addComponent<rt::ProportionFitter>();
        // At a height of 120 the ratios 2, 0.5 and 1 give widths of 240, 60 and 120 in place of
        // the 160 the elements were created with.
        fitter->aspectMode = rt::ProportionFitter::AspectMode::HeightControlsWidth;
        fitter->aspectRatio = ratio;
        kids.push_back(k);
    }
    // A single pass must settle both steps in order, fitters before the row. Placed by the
    // unfitted widths, the second element would start at 160 + 10 = 170 instead of 250.
    layout();
    EXPECT_EQ(kids[0]->canvasRect().x, 0.0f);
    EXPECT_EQ(kids[1]->canvasRect().x, 240 + 10.0f);
    EXPECT_EQ(kids[2]->canvasRect().x, 240 + 10 + 60 + 10.0f);
}

// --- texts ----------------------------------------------------------------------------

struct TextHeight : Layout {
    // Makes a label directly on the canvas. The given width decides where the text wraps; the
    // height of 10 has no part in the preferred height the tests ask for.
    rt::UIText* label(const std::string& text, float width) {
        rt::RectTransform* r = element("label", canvas, {width, 10});
        auto* t = r->object().addComponent<rt::UIText>();
        t->fontSize = 20;
        t->setText(text);
        return t;
    }
};

TEST_F(TextHeight, IsOneLineHeightPerWrappedLineAtTheLabelsWidth) {
    // The canvas is shown at scale 1, so a font size of 20 units is measured with the 20 pixel
    // font.
    auto font = rt::Font::get(20);
    ASSERT_NE(font, nullptr);
    const float word = font->measure("palabra");
    const float both = font->measure("palabra palabra");
    // The three widths are derived from the font's own measurements instead of fixed numbers. One
    // holds both words, one lies halfway between one word and two and so forces a break, and the
    // last holds a single word per line. The spare unit keeps a word from sitting exactly on the
    // limit.
    rt::UIText* wide = label("palabra palabra", both + 1.0f);
    rt::UIText* narrow = label("palabra palabra", (word + both) / 2.0f);
    rt::UIText* narrower = label("palabra palabra palabra", word + 1.0f);
    EXPECT_EQ(rt::layout::preferredHeight(wide->object()), font->lineHeight());
    EXPECT_EQ(rt::layout::preferredHeight(narrow->object()), 2 * font->lineHeight());
    EXPECT_EQ(rt::layout::preferredHeight(narrower->object()), 3 * font->lineHeight());
    // The width passed in replaces the label's own, so the text that fits on one line in its label
    // needs two here.
    EXPECT_EQ(rt::layout::textPreferredHeight(*wide, word + 1.0f), 2 * font->lineHeight())
        << "the query at another width";
    // The preferred width is that of the text, without the spare unit the label has.
    EXPECT_EQ(rt::layout::preferredSize(wide->object(), 0), both);
}

TEST_F(TextHeight, ALayoutElementsPreferredHeightWinsOverTheText) {
    rt::UIText* t = label("palabra", 500);
    // The element's explicit 77 takes precedence over the height measured from the text on the
    // same object.
    t->object().addComponent<rt::LayoutElement>()->preferredHeight = 77;
    EXPECT_EQ(rt::layout::preferredHeight(t->object()), 77.0f);
}

TEST_F(TextHeight, AColumnControllingHeightsGivesALabelItsWrappedHeight) {
    rt::RectTransform* column = element("column", canvas, {0, 0});
    auto* group = column->object().addComponent<rt::VerticalLayoutGroup>();
    group->childControlWidth = true;
    group->childControlHeight = true;
    group->childForceExpandHeight = false;
    group->childForceExpandWidth = true;
    // The fitter handles the height only, so the column's width stays as it is set by hand below.
    column->object().addComponent<rt::ContentSizeFitter>()->verticalFit =
        rt::ContentSizeFitter::FitMode::PreferredSize;
    auto font = rt::Font::get(20);
    column->sizeDelta.x = font->measure("palabra") + 1.0f;
    // At its initial width of 1000 the label would need one line. The expected two lines appear
    // only if the group has narrowed it to the column before its height is asked for.
    rt::RectTransform* r = element("label", &column->object(), {1000, 1});
    auto* t = r->object().addComponent<rt::UIText>();
    t->fontSize = 20;
    t->setText("palabra palabra");
    layout();
    EXPECT_EQ(r->size().x, column->size().x) << "the width first";
    EXPECT_EQ(r->size().y, 2 * font->lineHeight()) << "then the height at that width";
    EXPECT_EQ(column->size().y, 2 * font->lineHeight());
}

// --- canvas scaling ---------------------------------------------------------------------

struct ScaleCase {
    int w, h;
    float match;
    float scale;
    glm::vec2 size;
};

TEST(CanvasScaler, TheScaleBlendsTheWidthAndHeightRatiosByTheirLogarithms) {
    // The expected values rest on a default reference of 1920 x 1080. A match of 0 takes the width
    // ratio and 1 the height ratio. For 720 x 1280 these are 0.375 and 1.1852; halfway between
    // their logarithms lies the root of their product, 2/3, where a plain average would give 0.78.
    // The canvas is the screen divided by the scale: 720 / (2/3) = 1080 by 1920.
    const ScaleCase cases[] = {
        {1920, 1080, 0.5f, 1.0f, {1920, 1080}},
        {960, 540, 0.0f, 0.5f, {1920, 1080}},
        {2560, 1440, 1.0f, 1440.0f / 1080.0f, {1920, 1080}},
        {720, 1280, 0.0f, 0.375f, {1920, 1280 / 0.375f}},
        {720, 1280, 1.0f, 1280.0f / 1080.0f, {607.5f, 1080}},
        {720, 1280, 0.5f, 2.0f / 3.0f, {1080, 1920}},
        {800, 600, 0.5f, 0.48113f, {1662.77f, 1247.07f}},
    };
    for (const auto& c : cases) {
        rt::Engine engine;
        rt::Screen::of(engine).setSize(c.w, c.h);
        auto* canvas = engine.createObject("Canvas")->addComponent<rt::Canvas>();
        canvas->scaleWithScreenSize = true;
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scale(), c.scale, 1e-4) << c.w << "x" << c.h << " match " << c.match;
        // The tolerance is wider than for the scale because the last case's sizes are rounded to
        // two decimals.
        EXPECT_NEAR(canvas->size().x, c.size.x, 0.05) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas->size().y, c.size.y, 0.05) << c.w << "x" << c.h;
        // A scaled canvas covers the whole screen, so there is no border to centre it in.
        EXPECT_EQ(canvas->offset(), glm::vec2(0.0f));
    }
}

// A scaled canvas on a 720 x 1280 portrait screen with the default match. The expectations below
// follow from a scale of 2/3, that is, a match of 0.5 and a canvas of 1080 x 1920 units.
struct Scaled : ::testing::Test {
    rt::Engine engine;
    rt::SceneObject* root = nullptr;
    rt::Canvas* canvas = nullptr;
    rt::RectTransform* square = nullptr;
    rt::RectTransform* fill = nullptr;
    void SetUp() override {
        rt::Screen::of(engine).setSize(720, 1280);
        root = engine.createObject("Canvas");
        canvas = root->addComponent<rt::Canvas>();
        canvas->scaleWithScreenSize = true;
        root->addComponent<rt::RectTransform>();
        square = engine.createObject("square", root)->addComponent<rt::RectTransform>();
        // The square hangs from the canvas's top left corner, 30 units in and 60 down.
        square->anchorMin = square->anchorMax = square->pivot = {0, 1};
        square->anchoredPosition = {30, -60};
        square->sizeDelta = {300, 300};
        fill = engine.createObject("fill", root)->addComponent<rt::RectTransform>();
        fill->anchorMin = {0, 0};
        fill->anchorMax = {1, 1};
        fill->sizeDelta = {0, 0};
        fill->object().addComponent<rt::Image>();
        square->object().addComponent<rt::Image>();
    }
};

TEST_F(Scaled, RectanglesReachTheScreenByOneScaleBothWays) {
    engine.step();
    auto& layout = rt::CanvasLayout::of(engine);
    // rectOf answers in pixels, with y measured down from the top of the screen. At 2/3 of a pixel
    // a unit the square's 300 becomes 200, and its distances of 30 and 60 become 20 and 40.
    const auto r = layout.rectOf(square->object(), 720, 1280);
    EXPECT_FLOAT_EQ(r.w, r.h) << "a square stays square";
    EXPECT_NEAR(r.w, 200.0f, 1e-3);
    EXPECT_NEAR(r.x, 20.0f, 1e-3);
    EXPECT_NEAR(r.y, 40.0f, 1e-3);
    const auto f = layout.rectOf(fill->object(), 720, 1280);
    EXPECT_NEAR(f.w, 720.0f, 1e-3);
    EXPECT_NEAR(f.h, 1280.0f, 1e-3);
}

TEST_F(Scaled, TheLayoutPassFollowsTheEnginesScreenSize) {
    engine.step();
    EXPECT_NEAR(fill->size().x, 1080.0f, 1e-2);
    EXPECT_NEAR(fill->size().y, 1920.0f, 1e-2);
    // On 1280 x 720 both ratios are 2/3, so the scale stays the same while the canvas turns to
    // 1920 x 1080 units. The stretched element picks this up at the next step.
    rt::Screen::of(engine).setSize(1280, 720);
    engine.step();
    EXPECT_NEAR(fill->size().x, 1920.0f, 1e-2) << "turned to landscape";
    EXPECT_NEAR(fill->size().y, 1080.0f, 1e-2);
}

TEST_F(Scaled, AskingForAnotherScreenSizeLaysTheCanvasOutForItFirst) {
    engine.step();
    // A renderer drawing a window of another size than the last pass's sees rectangles that
    // cover that window, not the old one.
    const auto f = rt::CanvasLayout::of(engine).rectOf(fill->object(), 1920, 1080);
    EXPECT_NEAR(f.w, 1920.0f, 1e-3);
    EXPECT_NEAR(f.h, 1080.0f, 1e-3);
    // The query is not a pure read: it leaves the canvas set to the size that was asked for.
    EXPECT_EQ(canvas->screenSize(), glm::vec2(1920, 1080));
}

TEST_F(Scaled, ATextIsMeasuredWithTheFontOfItsSizeOnTheScreen) {
    auto* t = square->object().addComponent<rt::UIText>();
    t->fontSize = 30; // 20 pixels at 2/3 of a pixel a unit
    t->setText("Simuler un appel");
    engine.step();
    auto font = rt::Font::get(20);
    ASSERT_NE(font, nullptr);
    // The font measures in pixels, and layout works in units, so the measurement is divided by the
    // scale of 2/3, which is the factor 1.5.
    EXPECT_NEAR(rt::layout::preferredSize(square->object(), 0),
                font->measure("Simuler un appel") * 1.5f, 1e-3);
    EXPECT_NEAR(rt::layout::preferredHeight(square->object()), font->lineHeight() * 1.5f, 1e-3);
}

TEST(CanvasWithoutScaling, KeepsItsReferenceSizeShownWholeAndCentred) {
    rt::Engine engine;
    rt::Screen::of(engine).setSize(1000, 1000);
    auto* root = engine.createObject("Canvas");
    auto* canvas = root->addComponent<rt::Canvas>();
    // The reference has the screen's width but half its height, so it fits at scale 1 and leaves
    // 500 pixels over. Half of them, 250, lie above the canvas.
    canvas->referenceSize = {1000, 500};
    auto* fill = engine.createObject("fill", root)->addComponent<rt::RectTransform>();
    fill->anchorMin = {0, 0};
    fill->anchorMax = {1, 1};
    fill->sizeDelta = {0, 0};
    fill->object().addComponent<rt::Image>();
    engine.step();
    EXPECT_EQ(canvas->size(), glm::vec2(1000, 500));
    const auto r = rt::CanvasLayout::of(engine).rectOf(fill->object(), 1000, 1000);
    EXPECT_FLOAT_EQ(r.x, 0);
    EXPECT_FLOAT_EQ(r.y, 250);
    EXPECT_FLOAT_EQ(r.w, 1000);
    EXPECT_FLOAT_EQ(r.h, 500);
}

// --- grids -------------------------------------------------------------------------------

TEST_F(Layout, AGridFillsRowsWithAsManyCellsAsItsWidthHolds) {
    // The column count is the number of 300 unit steps (cell plus gap) in the inner width plus one
    // gap, since the last cell needs none after it. For 620 that is (620 - 40 + 20) / 300 = 2
    // exactly; 619 falls just short and gives 1. At 100 not even one cell fits, and the grid still
    // keeps one column.
    struct Case {
        float width;
        int columns;
    } cases[] = {{1000, 3}, {620, 2}, {619, 1}, {100, 1}};
    for (const auto& c : cases) {
        rt::RectTransform* grid = element("grid", canvas, {c.width, 400});
        grid->pivot = grid->anchorMin = grid->anchorMax = {0, 1};
        auto* g = grid->object().addComponent<rt::GridLayoutGroup>();
        g->cellSize = {280, 100};
        g->spacing = {20, 10};
        // Left 10, right 30, top 5 and bottom 0, as the expected positions and column counts show.
        g->padding = {10, 30, 5, 0};
        std::vector<rt::RectTransform*> cells;
        for (int i = 0; i < 7; ++i) {
            cells.push_back(element("cell" + std::to_string(i), &grid->object(), {1, 1}));
        }
        layout();
        for (int i = 0; i < 7; ++i) {
            const rt::UiRect r = cells[std::size_t(i)]->canvasRect();
            const rt::UiRect p = grid->canvasRect();
            EXPECT_FLOAT_EQ(r.width, 280.0f);
            // Cells fill a row before starting the next one. With 3 columns cell 4 is in column 1
            // of row 1, so it starts 10 + 300 from the left and 5 + 110 from the top. The vertical
            // distance is taken between top edges, because y grows upwards.
            EXPECT_FLOAT_EQ(r.x - p.x, 10.0f + float(i % c.columns) * 300.0f)
                << c.width << " wide, cell " << i;
            EXPECT_FLOAT_EQ(p.y + p.height - (r.y + r.height), 5.0f + float(i / c.columns) * 110.0f)
                << c.width << " wide, cell " << i;
        }
        // Rounds up, so a partly filled last row counts: 7 cells make 3 rows of 3, 4 rows of 2 or
        // 7 rows of 1. Three rows prefer 5 + 300 + 20 = 325 units.
        const int rows = (7 + c.columns - 1) / c.columns;
        EXPECT_FLOAT_EQ(rt::layout::preferredHeight(grid->object()),
                        5.0f + float(rows) * 100.0f + float(rows - 1) * 10.0f);
        engine.destroyImmediate(&grid->object());
    }
}

// --- toggles --------------------------------------------------------------------------

struct Toggles : Layout {
    rt::ToggleGroup* group = nullptr;
    std::vector<rt::Toggle*> toggles;
    std::vector<std::string> changes;
    void SetUp() override {
        Layout::SetUp();
        group = engine.createObject("group", canvas)->addComponent<rt::ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            auto* t = engine.createObject("t" + std::to_string(i), &group->object())
                          ->addComponent<rt::Toggle>();
            // The state is set before joining because a new toggle is on, and one that joins while
            // on switches the other members off. The listener is added last, so changes is empty
            // when a test begins.
            t->setIsOnWithoutNotify(i == 0);
            t->setGroup(group);
            t->onValueChanged.addListener([this, i](const rt::Value& v) {
                changes.push_back(std::to_string(i) + (v.asBool() ? " on" : " off"));
            });
            toggles.push_back(t);
        }
    }
    std::vector<bool> state() const {
        std::vector<bool> on;
        for (auto* t : toggles) {
            on.push_back(t->isOn());
        }
        return on;
    }
};

TEST_F(Toggles, TurningOneOnTurnsTheOthersOffEachWithItsEvent) {
    toggles[2]->setIsOn(true);
    EXPECT_EQ(state(), (std::vector<bool>{false, false, true}));
    // The old toggle reports off before the new one reports on. Toggle 1 was off already and
    // reports nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"0 off", "2 on"}));
    EXPECT_EQ(group->activeToggles(), std::vector<rt::Toggle*>{toggles[2]});
}

TEST_F(Toggles, AClickCannotTurnTheLastOneOffUnlessTheGroupAllowsIt) {
    // The click itself counts as delivered even though the group keeps its last toggle on. The
    // state never flips, so no event is raised either.
    ASSERT_TRUE(rt::ui::click(toggles[0]->object()));
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_TRUE(changes.empty());
    ASSERT_TRUE(rt::ui::click(toggles[1]->object()));
    EXPECT_EQ(state(), (std::vector<bool>{false, true, false}));
    group->allowSwitchOff = true;
    ASSERT_TRUE(rt::ui::click(toggles[1]->object()));
    EXPECT_EQ(state(), (std::vector<bool>{false, false, false}));
}

TEST_F(Toggles, SettingWithoutNotifyRaisesNothingButTheGroupStillKeepsOneOn) {
    // The silence covers toggle 0 too: the group switches it off without an event.
    toggles[1]->setIsOnWithoutNotify(true);
    EXPECT_EQ(state(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(changes.empty());
}

TEST_F(Toggles, AnOnToggleJoiningSwitchesTheMembersOffAndALeavingOneIsForgotten) {
    auto* newcomer =
        engine.createObject("t3", &group->object())->addComponent<rt::Toggle>(); // on by default
    newcomer->setGroup(group);
    EXPECT_EQ(state(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(newcomer->isOn());
    // Leaving does not change the newcomer's state. It merely ends the group's hold, so turning on
    // toggle 1 no longer affects it.
    newcomer->setGroup(nullptr);
    toggles[1]->setIsOn(true);
    EXPECT_TRUE(newcomer->isOn()) << "no longer a member";
    // A destroyed toggle drops out of the group, leaving two members. The fixture's vector still
    // holds its pointer, so state() must not be called after this.
    engine.destroyImmediate(&toggles[0]->object());
    EXPECT_EQ(group->toggles().size(), 2u);
}

TEST_F(Toggles, ANonInteractableToggleRefusesClicksButCodeMaySetIt) {
    toggles[1]->setInteractable(false);
    std::string why;
    // A refused click returns false and gives the reason through the second argument.
    EXPECT_FALSE(rt::ui::click(toggles[1]->object(), &why));
    EXPECT_NE(why.find("not interactable"), std::string::npos) << why;
    toggles[1]->setIsOn(true);
    EXPECT_TRUE(toggles[1]->isOn());
}

} // namespace

namespace {

TEST(ToggleCheckMark, ShowsWhileOnAndHidesWhileOff) {
    rt::Engine engine;
    rt::SceneObject* o = engine.createObject("toggle");
    auto* mark = engine.createObject("check", o)->addComponent<rt::Image>();
    // The object is inactive while the toggle is set up, so its graphic and state are in place
    // before it first becomes active. Activation alone must then bring the mark to alpha 0, as no
    // change event happens.
    o->setActive(false);
    auto* toggle = o->addComponent<rt::Toggle>();
    toggle->graphic = mark;
    toggle->setIsOnWithoutNotify(false);
    o->setActive(true);
    EXPECT_FLOAT_EQ(mark->canvasRendererAlpha(), 0.0f);
    toggle->setIsOn(true);
    EXPECT_FLOAT_EQ(mark->canvasRendererAlpha(), 1.0f);
    rt::SceneObject* other = engine.createObject("other");
    auto* group = engine.createObject("group")->addComponent<rt::ToggleGroup>();
    toggle->setGroup(group);
    auto* second = other->addComponent<rt::Toggle>();
    // A new toggle is on, so this join already switches the first one off. The check mark has to
    // follow a change made by the group as well as one made on the toggle directly.
    second->setGroup(group);
    second->setIsOn(true);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FLOAT_EQ(mark->canvasRendererAlpha(), 0.0f) << "switched off by its group";
}

} // namespace
