/*
 * Tests a keypad panel with a two-line LED display: which text, light, state number and sounds it
 * has at which frame, and which texts and clips it picks for a language. The timeline tests replay
 * a table of timed actions on a rig that records frame by frame, and compare the records with the
 * table only when the run is over. Single tests send messages and look at the panel directly. The
 * language tests build their own engine on the bundled content, because they check the names of
 * real clips. The current language is a static shared by all of them, so a test that sets it must
 * put it back.
 */
#include "KelvaraDigitalRig.h"
#include "support/TestName.h"

#include "emulators/VoiceClips.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

using kelvaradigitaltest::KelvaraDigitalRig;
using paneltest::framesFor;
using Velmora::LANG;

namespace {

// Every timeline starts after the rig's first frame (the panel's start). An action at t
// seconds is sent between frames, after the frame that ends at t; what it changes at once
// belongs to that frame, and what it starts after a wait w to the frame that ends at t + w.
constexpr std::int64_t kBase = 1;

// Actions due after the same frame are sent in list order, before the next frame runs.
struct Action {
    // Seconds from the end of the rig's first frame. The tables keep to multiples of 0.25, which
    // is 15 frames at 1/60 and 16 at 1/64, so no time is rounded.
    double at;
    // Any kind other than "keys" and "bell" is sent as a hide.
    const char* kind; // "keys" (each character one key), "bell", "hide"
    // Read for "keys" only; the other kinds leave it empty.
    std::string arg;
};

// The text before the first colon chooses what is read and the rest is compared whole, so an
// expected display line must carry its padding up to sixteen characters.
struct Expect {
    // On the same clock as the actions: after a bell at 0.5 the request is listed at 0.5 + 4.0 =
    // 4.5.
    double at; // seconds; -1: never (sounds only)
    // The state is the panel's enum value as a number: in these tables 0 after a key, 2 after the
    // bell and 1 once the invitation is back.
    std::string
        what; // "light:0|1", "upper:TEXT", "lower:TEXT", "estado:N", or a sound "oneshot:clip"
};

struct TimelineCase {
    const char* name;
    std::vector<Action> actions;
    // Must reach past the last moment of interest, including one where nothing may happen. The
    // hiding case runs to 12 s because its door clip, had the call gone on, would sound at 0.5 +
    // 7.5 = 8.0.
    double runFor;
    std::vector<Expect> expects;
};

// Counts up from 1 with 0 after 9, so a character tells its position: characters 17 to 20 of
// digits(20) are "7890", the part that lands on the lower line.
std::string digits(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        s += static_cast<char>('0' + (i + 1) % 10);
    }
    return s;
}

// Sixteen characters, a full line, so the text shown after it begins on the lower line.
const std::string kCalling = "   Dialing ...  ";
// An empty line reads as sixteen spaces, not as an empty string.
const std::string kBlank(16, ' ');
// Bell at 0: the request 4 s later, the door-opened clip and text after the request (2.5 s)
// and 1 s, the invitation again when the door clip (1.25 s) has played.
constexpr double kRequest = 4.0, kDoorAt = 4.0 + 2.5 + 1.0, kEnd = kDoorAt + 1.25;

// A row names only the moments it is about. With the bell at 0.5 the request comes at 4.5, the
// door at 8.0 and the end at 9.25. The bell puts the calling text above and the first sixteen
// characters of the old display below, so after twenty keys the final "7890" is no longer shown.
const std::vector<TimelineCase>& cases() {
    static const std::vector<TimelineCase> list = {
        {"bell before any key",
         {{0.5, "bell", ""}},
         12.0,
         {{0.5, "light:1"},
          {0.5, "upper:" + kCalling},
          {0.5, "lower:Dial flat number"},
          {0.5, "estado:2"},
          {0.5, "oneshot:timbre"},
          {0.5 + kRequest, "oneshot:puedesAbrirmeLaPuertaEN"},
          {0.5 + kDoorAt, "oneshot:puertaAbiertaEN"},
          {0.5 + kDoorAt, "upper:The door        "},
          {0.5 + kDoorAt, "lower:is opened       "},
          {0.5 + kEnd, "light:0"},
          {0.5 + kEnd, "upper:Dial flat number"},
          {0.5 + kEnd, "lower: and press ^    "},
          {0.5 + kEnd, "estado:1"}}},
        {"three keys then the bell",
         {{0.25, "keys", "1"}, {0.5, "keys", "2"}, {0.75, "keys", "3"}, {1.0, "bell", ""}},
         12.0,
         {{0.25, "upper:1               "},
          {0.25, "lower:" + kBlank},
          {0.25, "estado:0"},
          {0.5, "upper:12              "},
          {0.75, "upper:123             "},
          {1.0, "upper:" + kCalling},
          {1.0, "lower:123             "},
          {1.0 + kRequest, "oneshot:puedesAbrirmeLaPuertaEN"},
          {1.0 + kDoorAt, "upper:The door        "},
          {1.0 + kEnd, "upper:Dial flat number"}}},
        {"twenty keys then the bell",
         {{0.25, "keys", digits(20)}, {1.0, "bell", ""}},
         3.0,
         {{0.25, "upper:1234567890123456"},
          {0.25, "lower:7890            "},
          {1.0, "upper:" + kCalling},
          {1.0, "lower:1234567890123456"}}},
        {"forty keys show only the first thirty-two",
         {{0.25, "keys", digits(40)}},
         1.0,
         {{0.25, "upper:1234567890123456"}, {0.25, "lower:7890123456789012"}}},
        {"a key during a call replaces the display and the call goes on",
         {{0.25, "bell", ""}, {2.25, "keys", "5"}, {2.5, "keys", "6"}},
         12.0,
         {{0.25, "estado:2"},
          {2.25, "upper:5               "},
          {2.25, "lower:" + kBlank},
          {2.25, "estado:0"},
          {2.5, "upper:56              "},
          {0.25 + kRequest, "oneshot:puedesAbrirmeLaPuertaEN"},
          {0.25 + kDoorAt, "upper:The door        "},
          {0.25 + kDoorAt, "oneshot:puertaAbiertaEN"},
          {0.25 + kEnd, "estado:1"},
          {0.25 + kEnd, "light:0"}}},
        {"the bell again during a call restarts the sequence",
         {{0.25, "bell", ""}, {3.25, "bell", ""}},
         16.0,
         {{0.25, "light:1"},
          {0.25, "oneshot:timbre"},
          {3.25, "oneshot:timbre"},
          {3.25 + kRequest, "oneshot:puedesAbrirmeLaPuertaEN"},
          {3.25 + kDoorAt, "oneshot:puertaAbiertaEN"},
          {3.25 + kEnd, "light:0"},
          // The second call's lower line is the start of what the display showed: the first
          // calling text.
          {3.25, "lower:" + kCalling}}},
        {"hiding during a call brings the invitation back and stops it",
         {{0.25, "keys", "7"}, {0.5, "bell", ""}, {5.0, "hide", ""}},
         12.0,
         {{0.5, "light:1"},
          {5.0, "light:0"},
          {5.0, "upper:Dial flat number"},
          {5.0, "estado:1"},
          {0.5 + kRequest, "oneshot:puedesAbrirmeLaPuertaEN"},
          {-1, "oneshot:puertaAbiertaEN"}}},
    };
    return list;
}

class KelvaraDigitalTimeline : public ::testing::TestWithParam<std::tuple<TimelineCase, double>> {};

TEST_P(KelvaraDigitalTimeline, ChangesAtItsFrameAndNotOneBefore) {
    const auto& [c, dt] = GetParam();
    KelvaraDigitalRig rig(dt);
    rt::ScopedLogCapture quiet; // every key is logged
    // Pass f sends what is due after frame f and then runs frame f + 1, so the last pass produces
    // this frame.
    const std::int64_t last = kBase + framesFor(c.runFor, dt);
    for (std::int64_t f = kBase; f < last; ++f) {
        for (const Action& a : c.actions) {
            // Times are matched as frame numbers, so no floating-point sum has to be equal. A bell
            // at 0.5 is due after frame 1 + 30 = 31 at 1/60 and after frame 1 + 32 = 33 at 1/64.
            if (kBase + framesFor(a.at, dt) != f) {
                continue;
            }
            if (std::string(a.kind) == "keys") {
                // Each character is a message of its own, yet all go out between the same two
                // frames, so the table expects the display as the last of them leaves it.
                for (char k : a.arg) {
                    rig.key(std::string(1, k));
                }
            } else if (std::string(a.kind) == "bell") {
                rig.bell();
            } else {
                rig.hide();
            }
        }
        rig.frame();
    }

    std::vector<std::string> soundOps;
    for (const Expect& e : c.expects) {
        const std::string kind = e.what.substr(0, e.what.find(':'));
        const std::string value = e.what.substr(e.what.find(':') + 1);
        if (kind == "oneshot" || kind == "play" || kind == "stop") {
            // An operation listed at several times is entered once: the repeated bell expects
            // oneshot:timbre at 0.25 and 3.25, and the closing check finds both times in the full
            // list of expectations.
            if (std::find(soundOps.begin(), soundOps.end(), e.what) == soundOps.end()) {
                soundOps.push_back(e.what);
            }
            // Leaving here also keeps a time of -1 out of the frame arithmetic below.
            continue;
        }
        const std::int64_t at = kBase + framesFor(e.at, dt);
        // Gives a recorded field as text, so one comparison serves every kind. The frame is a
        // parameter because a change is also judged against the frame before. All returns must
        // have one type, hence the explicit string for the light.
        auto field = [&](std::int64_t frame) {
            const paneltest::State& s = rig.records.at(frame);
            if (kind == "light") {
                return std::string(s.light ? "1" : "0");
            }
            if (kind == "upper") {
                return s.upper;
            }
            if (kind == "lower") {
                return s.lower;
            }
            return std::to_string(s.estado);
        };
        paneltest::expectChangeAtItsFrame(field, at, value, c.name, e.what);
    }
    // Each sound is heard exactly at the frames listed, and at no other.
    paneltest::expectSoundsAtTheirFramesOnly(rig, soundOps, c.expects, kBase, dt, c.name);
}

// Seven timelines at two frame rates make fourteen tests.
INSTANTIATE_TEST_SUITE_P(Timelines, KelvaraDigitalTimeline,
                         ::testing::Combine(::testing::ValuesIn(cases()),
                                            ::testing::Values(1.0 / 60.0, 1.0 / 64.0)),
                         [](const ::testing::TestParamInfo<std::tuple<TimelineCase, double>>& p) {
                             // GoogleTest takes only letters, digits and underscores in a name and
                             // wants each name unique, so the title is converted and the rate
                             // added.
                             std::string n = testsupport::testName(std::get<0>(p.param).name);
                             // The exact comparison holds because the parameter comes from the
                             // same constant expression.
                             return n + (std::get<1>(p.param) == 1.0 / 60.0 ? "_at_60" : "_at_64");
                         });

TEST(KelvaraDigital, EachKeyIsLoggedWithItsCharacter) {
    KelvaraDigitalRig rig(1.0 / 60.0);
    // Opened after the rig is built, so only the two keys below are counted.
    rt::ScopedLogCapture log;
    rig.key("4");
    rig.key("#");
    EXPECT_EQ(log.count(rt::LogLevel::Info, "OnBoton 4"), 1u);
    EXPECT_EQ(log.count(rt::LogLevel::Info, "OnBoton #"), 1u);
    EXPECT_EQ(rig.led->getText(), "4#") << "no key is treated specially";
}

TEST(KelvaraDigital, TheArrowKeysChangeNothing) {
    KelvaraDigitalRig rig(1.0 / 60.0);
    // Gives the display a typed character that an arrow could erase or move.
    rig.key("1");
    rig.send("OnBotonAdelante");
    rig.send("OnBotonAtras");
    EXPECT_EQ(rig.led->getText(), "1");
    EXPECT_EQ(rig.panel->estado, portiqa::botoneraDigital::Estado::escribiendo);
}

TEST(KelvaraDigital, HidingWhileIdleLeavesTheInvitationTheLightOffAndSilence) {
    KelvaraDigitalRig rig(1.0 / 64.0);
    // Puts typed text on the display first, so that hiding has something to replace.
    rig.key("9");
    rig.hide();
    // This text ends at the arrow, while the lower label itself is filled with spaces to sixteen
    // characters.
    EXPECT_EQ(rig.led->getText(), "Dial flat number and press ^");
    EXPECT_FALSE(rig.light->activeSelf());
    EXPECT_TRUE(rig.audio->isSilent());
    // No routine is left waiting that could change the display later.
    EXPECT_EQ(rig.panel->routineCount(), 0u);
}

// The language tables, on the bundled clips: the texts and the door-opened clip have three
// languages (French, Spanish, English for the rest), the request clip six.
struct LanguageCase {
    LANG lang;
    const char* upper;
    const char* lower;
    const char* calling;
    // One string for both lines: "The door" is padded to sixteen so that "is opened" starts the
    // lower line, while the fourteen characters of the Spanish text fit on the upper one.
    const char* doorText;
    const char* requestClip;
    const char* doorClip;
};

class KelvaraDigitalLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(KelvaraDigitalLanguage, StartChoosesTheTextsAndBothClips) {
    const LanguageCase& c = GetParam();
    const LANG saved = Velmora::Localizacion::idiomaActual;
    Velmora::Localizacion::idiomaActual = c.lang;
    rt::EngineOptions o;
    o.contentRoot = VELMORA_CONTENT_DIR;
    rt::Engine engine(o);
    rt::SceneObject* model = engine.createObject("modeloKELVARADIGITAL(Clone)");
    model->addComponent<rt::AudioSource>();
    rt::SceneObject* display = engine.createObject("PantallaLED", model);
    auto* upper = engine.createObject("LineaSuperior", display)->addComponent<rt::TextLabel3D>();
    auto* lower = engine.createObject("LineaInferior", display)->addComponent<rt::TextLabel3D>();
    auto* led = display->addComponent<portiqa::pantallaLED>();
    led->lineaSuperior = upper;
    led->lineaInferior = lower;
    auto* panel = model->addComponent<portiqa::botoneraDigital>();
    panel->PantallaLED = led;
    panel->timbre = engine.resources()->load<rt::AudioClip>("timbre");
    // Both voice clips start out English, so a row that expects another language passes only if
    // the panel's first frame replaces them.
    panel->puedesAbrirmeLaPuerta =
        engine.resources()->load<rt::AudioClip>("puedesAbrirmeLaPuertaEN");
    panel->puertaAbierta = engine.resources()->load<rt::AudioClip>("puertaAbiertaEN");
    // Opened after the loads above, so the warnings counted come from the frame below.
    rt::ScopedLogCapture log;
    engine.step(1.0 / 60.0);
    // The first frame has made its choice by now. Restoring before the checks matters because a
    // failed ASSERT leaves the function at once.
    Velmora::Localizacion::idiomaActual = saved;

    EXPECT_EQ(upper->text(), c.upper);
    EXPECT_EQ(lower->text(), c.lower);
    EXPECT_EQ(panel->mensajeLlamando, c.calling);
    // A shorter or longer text would shift what follows it off the start of the lower line.
    EXPECT_EQ(panel->mensajeLlamando.size(), 16u);
    EXPECT_EQ(panel->mensajePuertaAbierta, c.doorText);
    // Stops the test before a null clip is asked for its name.
    ASSERT_NE(panel->puedesAbrirmeLaPuerta, nullptr);
    ASSERT_NE(panel->puertaAbierta, nullptr);
    EXPECT_EQ(panel->puedesAbrirmeLaPuerta->name(), c.requestClip);
    EXPECT_EQ(panel->puertaAbierta->name(), c.doorClip);
    EXPECT_EQ(log.count(rt::LogLevel::Warning), 0u) << "every clip of both tables is bundled";
}

INSTANTIATE_TEST_SUITE_P(
    Languages, KelvaraDigitalLanguage,
    ::testing::Values(
        LanguageCase{LANG::es_ES, "Marque vivienda ", "y pulse ^       ", "   Llamando ... ",
                     "Puerta abierta", "puedesAbrirmeLaPuertaES", "puertaAbiertaES"},
        LanguageCase{LANG::fr_FR, "Entree n d'app. ", "et appuyez sur ^", "   Appel ...    ",
                     "La porte        est ouverte", "puedesAbrirmeLaPuertaFR", "puertaAbiertaFR"},
        LanguageCase{LANG::en_US, "Dial flat number", " and press ^    ", "   Dialing ...  ",
                     "The door        is opened", "puedesAbrirmeLaPuertaEN", "puertaAbiertaEN"},
        LanguageCase{LANG::de_DE, "Dial flat number", " and press ^    ", "   Dialing ...  ",
                     "The door        is opened", "puedesAbrirmeLaPuertaDE", "puertaAbiertaEN"},
        LanguageCase{LANG::pl_PL, "Dial flat number", " and press ^    ", "   Dialing ...  ",
                     "The door        is opened", "puedesAbrirmeLaPuertaPO", "puertaAbiertaEN"},
        LanguageCase{LANG::ru_RU, "Dial flat number", " and press ^    ", "   Dialing ...  ",
                     "The door        is opened", "puedesAbrirmeLaPuertaRU", "puertaAbiertaEN"},
        LanguageCase{LANG::it_IT, "Dial flat number", " and press ^    ", "   Dialing ...  ",
                     "The door        is opened", "puedesAbrirmeLaPuertaEN", "puertaAbiertaEN"},
        LanguageCase{LANG::pt_PT, "Dial flat number", " and press ^    ", "   Dialing ...  ",
                     "The door        is opened", "puedesAbrirmeLaPuertaEN", "puertaAbiertaEN"}),
    [](const ::testing::TestParamInfo<LanguageCase>& p) {
        // The enum number is enough for a unique name, as each language has one row.
        return std::to_string(static_cast<int>(p.param.lang));
    });

} // namespace
