/*
 * Checks how a two-line display cuts and pads its text: the first sixteen characters go on the
 * upper label, the next sixteen on the lower, and each line is filled up with spaces. A fixture
 * builds the display with both labels in an engine, and one engine step runs its start. From then
 * on a text that is set or added is read back from the labels at once, with no further step. The
 * last test takes one label away.
 */
#include "emulators/pantallaLED.h"
#include "support/TestName.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/text/TextLabel3D.h"

#include <gtest/gtest.h>

#include <string>

using portiqa::pantallaLED;

namespace {

// The members initialise in the order they are declared: the engine first, then the object the
// labels hang from. The labels are wired in the constructor, before a step can run the display's
// start.
struct Display {
    rt::Engine engine;
    rt::SceneObject* object = engine.createObject("PantallaLED");
    rt::TextLabel3D* upper =
        engine.createObject("LineaSuperior", object)->addComponent<rt::TextLabel3D>();
    rt::TextLabel3D* lower =
        engine.createObject("LineaInferior", object)->addComponent<rt::TextLabel3D>();
    pantallaLED* led = object->addComponent<pantallaLED>();
    Display() {
        led->lineaSuperior = upper;
        led->lineaInferior = lower;
    }
};

std::string repeat(const std::string& unit, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        s += unit;
    }
    return s;
}

// A drawn line without text is sixteen spaces, which differs from the empty string a label holds
// before the start.
const std::string kBlank(16, ' ');

struct LinesCase {
    const char* name;
    std::string text;
    std::string upper;
    std::string lower;
};

class LedLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(LedLines, SetTextShowsTheFirstSixteenAboveAndTheNextSixteenBelow) {
    const LinesCase& c = GetParam();
    Display d;
    d.engine.step(1.0 / 60.0);
    d.led->setText(c.text);
    EXPECT_EQ(d.upper->text(), c.upper);
    EXPECT_EQ(d.lower->text(), c.lower);
    EXPECT_EQ(d.led->getText(), c.text) << "the whole text is kept, the shown part is cut";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LedLines,
    ::testing::Values(
        LinesCase{"empty", "", kBlank, kBlank},
        LinesCase{"three digits", "123", "123             ", kBlank},
        LinesCase{"Spanish invitation", "Marque vivienda y pulse ^", "Marque vivienda ",
                  "y pulse ^       "},
        LinesCase{"exactly one line", "0123456789abcdef", "0123456789abcdef", kBlank},
        LinesCase{"twenty keys", repeat("1234567890", 2), "1234567890123456", "7890            "},
        LinesCase{"forty keys", repeat("1234567890", 4), "1234567890123456", "7890123456789012"},
        LinesCase{"padded door-opened text", "La porte        est ouverte", "La porte        ",
                  "est ouverte     "},
        // Characters count as 16-bit units, not bytes: "é" is one character of the line.
        LinesCase{"accented", "Entrée " + repeat("x", 12), "Entrée xxxxxxxxx", "xxx             "}),
    [](const ::testing::TestParamInfo<LinesCase>& p) {
        return testsupport::testName(p.param.name);
    });

TEST(PantallaLED, StartShowsTheAuthoredText) {
    Display d;
    EXPECT_EQ(d.upper->text(), "") << "nothing is drawn before the display's start";
    d.engine.step(1.0 / 60.0);
    EXPECT_EQ(d.upper->text(), "Marque vivienda ");
    EXPECT_EQ(d.lower->text(), "y pulse         ");
}

TEST(PantallaLED, AddTextAppendsAndRedrawsAcrossTheLineBreak) {
    Display d;
    d.engine.step(1.0 / 60.0);
    // The authored text is cleared first; of the seventeen digits added, the last, 16 % 10 = 6, is
    // alone on the lower line.
    d.led->setText("");
    for (int i = 0; i < 17; ++i) {
        d.led->addText(std::to_string(i % 10));
    }
    EXPECT_EQ(d.led->getText(), "01234567890123456");
    EXPECT_EQ(d.upper->text(), "0123456789012345");
    EXPECT_EQ(d.lower->text(), "6               ");
}

TEST(PantallaLED, AMissingLineIsReportedAndTheOtherStillShows) {
    Display d;
    d.led->lineaInferior.reset();
    // The capture must begin before the step that runs the start, or only the error from setText
    // would be counted.
    rt::ScopedLogCapture log;
    d.engine.step(1.0 / 60.0);
    d.led->setText("Puerta abierta");
    EXPECT_EQ(d.upper->text(), "Puerta abierta  ");
    EXPECT_EQ(log.count(rt::LogLevel::Error, "lineaInferior"), 2u) << "at start and at the change";
}

} // namespace
