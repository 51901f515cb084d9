/*
 * Drives an IXO door panel through its keys in an engine stepped at a fixed dt, and checks its
 * pages, number field, sounds and camera look frame by frame. Keys go in between frames through
 * the rig; stepping then records what the panel shows, and the tests compare that history with
 * expected frame numbers. Parameterised tables cover key sequences, the timeline of a call, and
 * the dial and directory keys from each page. Two plain tests call the state changes without
 * stepping. The language tests build their own engine on the bundled content, and put the
 * process-wide language back afterwards.
 */
#include "IxoRig.h"
#include "support/TestName.h"

#include "localisation/Localizacion.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ixotest::IxoRig;
using ixotest::State;

namespace {

// The two rates give the same waits different frame counts: 4 seconds is 240 frames at 1/60 and
// 256 at 1/64. 1/64 is exact in binary and 1/60 is not, so frame rounding is exercised both with
// and without a representation error.
const double kDts[] = {1.0 / 60.0, 1.0 / 64.0};

// Exact comparison of doubles works here because the parameter is a copy of an entry of kDts; any
// other value would be labelled dt64. The suffix keeps the two runs of one case apart, as gtest
// needs unique names within a suite.
std::string dtName(double dt) {
    return dt == kDts[0] ? "dt60" : "dt64";
}

// --- key sequences -------------------------------------------------------------------

struct KeyCase {
    const char* name;
    std::vector<std::string> keys; // pressed one per frame from the off page
    // The whole field, four characters wide: keys enter on the right and spaces pad the left, so
    // the spaces in the expected text count.
    const char* field;
    const char* page;
    State state;
    // Clicks over the whole sequence. A digit, "del" or "llamar" that wakes the screen is silent,
    // while "marcar" and "agenda" click from the off page too.
    int clicks;
};

class IxoKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(IxoKeys, LeaveTheFieldPageAndClicksTheSequenceGives) {
    const KeyCase& c = GetParam();
    IxoRig rig(kDts[0]);
    for (const auto& k : c.keys) {
        // One frame per key, so the page a key opens is recorded before the next key is pressed,
        // and history holds a frame for the checks below.
        rig.press(k);
        rig.step();
    }
    EXPECT_EQ(rig.ixo->numero(), c.field);
    EXPECT_EQ(rig.history.back().page, c.page);
    EXPECT_EQ(rig.ixo->estado, c.state);
    EXPECT_EQ(rig.countSound("oneshot:sonidoTecla"), c.clicks);
    EXPECT_TRUE(rig.cameraDark());
    EXPECT_EQ(rig.countSound("oneshot:timbre"), 0) << "no call";
}

// Worked through for the three deletes: 9 wakes the screen and is lost, 1 to 4 fill the field as
// "1234", and 5 pushes out the 1 to leave "2345". The deletes then shift right through " 234" and
// "  23" to "   2". Five typed keys and three deletes click, which makes 8. The directory cases
// show that returning to the off page leaves "  12" in the field, and that it is blanked only when
// dialling is entered again.
INSTANTIATE_TEST_SUITE_P(
    Sequences, IxoKeys,
    ::testing::Values(KeyCase{"the first key only wakes the screen",
                              {"7"},
                              "    ",
                              "PantallaMarcar",
                              State::marcando,
                              0},
                      KeyCase{"the second key enters on the right with a click",
                              {"7", "7"},
                              "   7",
                              "PantallaMarcar",
                              State::marcando,
                              1},
                      KeyCase{"four five six then delete",
                              {"1", "4", "5", "6", "del"},
                              "  45",
                              "PantallaMarcar",
                              State::marcando,
                              4},
                      KeyCase{"the oldest key leaves on the left",
                              {"9", "1", "2", "3", "4", "5"},
                              "2345",
                              "PantallaMarcar",
                              State::marcando,
                              5},
                      KeyCase{"three deletes after five keys",
                              {"9", "1", "2", "3", "4", "5", "del", "del", "del"},
                              "   2",
                              "PantallaMarcar",
                              State::marcando,
                              8},
                      KeyCase{"delete on a blank field keeps it blank and clicks",
                              {"del", "del"},
                              "    ",
                              "PantallaMarcar",
                              State::marcando,
                              1},
                      KeyCase{"delete wakes the screen without a click",
                              {"del"},
                              "    ",
                              "PantallaMarcar",
                              State::marcando,
                              0},
                      KeyCase{"the call key on a blank field calls nobody",
                              {"5", "llamar"},
                              "    ",
                              "PantallaMarcar",
                              State::marcando,
                              0},
                      KeyCase{"the call key after deleting every key calls nobody",
                              {"5", "3", "del", "llamar"},
                              "    ",
                              "PantallaMarcar",
                              State::marcando,
                              2},
                      KeyCase{"the call key from the off page wakes without a click",
                              {"llamar"},
                              "    ",
                              "PantallaMarcar",
                              State::marcando,
                              0},
                      KeyCase{"the dial key from the off page clicks and opens a blank field",
                              {"marcar"},
                              "    ",
                              "PantallaMarcar",
                              State::marcando,
                              1},
                      KeyCase{"the dial key while dialling keeps the typed keys",
                              {"1", "1", "2", "marcar"},
                              "  12",
                              "PantallaMarcar",
                              State::marcando,
                              3},
                      KeyCase{"the directory key returns to the off page",
                              {"1", "1", "2", "agenda"},
                              "  12",
                              "PantallaOff",
                              State::idle,
                              3},
                      KeyCase{"the dial key after the directory starts from a blank field",
                              {"1", "1", "2", "agenda", "marcar"},
                              "    ",
                              "PantallaMarcar",
                              State::marcando,
                              4},
                      KeyCase{"the directory key from the off page clicks and stays",
                              {"agenda"},
                              "    ",
                              "PantallaOff",
                              State::idle,
                              1},
                      KeyCase{"a key after the directory only wakes again",
                              {"1", "1", "agenda", "8"},
                              "    ",
                              "PantallaMarcar",
                              State::marcando,
                              2}),
    [](const ::testing::TestParamInfo<KeyCase>& p) { return testsupport::testName(p.param.name); });

// --- call timelines ------------------------------------------------------------------

// Frames are counted from the frame after which the call key is pressed (frame 0); a sound
// started between frames is dated by the journal to the frame before, a page change shows
// in the next recorded frame.
struct Step {
    const char* key;     // pressed between frames
    // The lookup in the test takes any word other than "call" and "voice" as "door", so a misspelt
    // one moves the key to the door's frame without an error.
    const char* when;    // "call" (after the call key's frame), "voice", "door": that event's frame
    // The resulting frame must lie from the call's frame up to 9 after the return to the off page;
    // outside that range the loop never meets it and the key is silently not pressed.
    std::int64_t offset; // frames after it
};

struct CallCase {
    const char* name;
    std::vector<Step> steps;
    bool hidden; // onOcultar one second into the ringing
};

// Combine pairs each call case with each dt, so a new case is run at both rates.
struct CallTimeline : ::testing::TestWithParam<std::tuple<CallCase, double>> {};

TEST_P(CallTimeline, ChangesAtItsFrameAndNotOneBefore) {
    const auto& [c, dt] = GetParam();
    IxoRig rig(dt);
    // The 1 only wakes the screen; 4 and 2 are entered, which leaves "  42" as the number to call
    // and two clicks in the journal.
    for (const char* k : {"1", "4", "2"}) {
        rig.press(k);
        rig.step();
    }
    // The expected frames chain, each wait being rounded up to whole frames from the end of the
    // one before. At 1/60 the voice comes 240 frames after the call key, the door 210 later (the
    // 2.5 second clip plus 1 second) at 450, and the off page 60 later at 510. At 1/64 the same
    // points are 256, 480 and 544.
    const std::int64_t call = rig.engine.frameCount();
    const std::int64_t voice = call + rig.framesFor(4.0);
    const std::int64_t door = voice + rig.framesFor(IxoRig::kVoice + 1.0);
    const std::int64_t idle = door + rig.framesFor(IxoRig::kDoor);
    // Taken after the number is typed and before the call key, so the later comparison also shows
    // that the call key itself makes no click.
    const int clicksBefore = rig.countSound("oneshot:sonidoTecla");
    rig.press("llamar");
    EXPECT_EQ(rig.ixo->estado, State::llamando) << "the call starts with the key";

    const std::int64_t hideAt = call + rig.framesFor(1.0);
    auto at = [&](const Step& s) {
        // Copied into a std::string so that == compares the text; on two const char* it would
        // compare addresses.
        const std::string w = s.when;
        return (w == "call" ? call : w == "voice" ? voice : door) + s.offset;
    };
    // Runs ten frames past the expected end, so a second ring, a late click or a change of state
    // after the call would still be caught.
    while (rig.engine.frameCount() < idle + 10) {
        for (const auto& s : c.steps) {
            // Keys go in after the named frame and before the next step. {"9", "voice", 0} is
            // pressed once the voice's frame has run, so any effect on the page would show one
            // frame later.
            if (at(s) == rig.engine.frameCount()) {
                rig.press(s.key);
            }
        }
        // One second in, the 2 second bell clip is only half played, so the silence checked after
        // the message is due to the hiding and not to the clip running out.
        if (c.hidden && rig.engine.frameCount() == hideAt) {
            EXPECT_FALSE(rig.audio->isSilent()) << "the bell still sounds before the hiding";
            rig.send("onOcultar");
            EXPECT_TRUE(rig.audio->isSilent()) << "silenced at once";
        }
        rig.step();
        const std::int64_t f = rig.engine.frameCount();
        // The camera is lit exactly while the calling page shows.
        EXPECT_EQ(rig.cameraLit(), rig.history.back().page == "PantallaLlamando") << "frame " << f;
        // Both looks are false when the two rings are shown together or hidden together, so this
        // demands exactly one ring in each frame.
        EXPECT_NE(rig.cameraLit(), rig.cameraDark()) << "frame " << f;
    }

    // A frame that was not recorded gives "?", which matches no page name and so fails the
    // comparison. The explicit std::string keeps both returns of the lambda the same type.
    auto pageAt = [&](std::int64_t frame) {
        for (const auto& f : rig.history) {
            if (f.frame == frame) {
                return f.page;
            }
        }
        return std::string("?");
    };
    EXPECT_EQ(rig.countSound("oneshot:sonidoTecla"), clicksBefore)
        << "no key clicks or counts during the call";
    // The key acts between frames, so the ring is dated to the call's frame while the page follows
    // one frame later. The voice and door changes below come from the running routine during a
    // step, so there the sound and the page share a frame.
    EXPECT_EQ(rig.firstSound("oneshot:timbre"), call);
    EXPECT_EQ(rig.countSound("oneshot:timbre"), 1);
    EXPECT_EQ(pageAt(call), "PantallaMarcar");
    EXPECT_EQ(pageAt(call + 1), "PantallaLlamando");
    // The loop has already run past the frames where the voice and the door would have come, so -1
    // (not found) means the call was really dropped, not just delayed. The checks after the return
    // describe a completed call and do not apply here.
    if (c.hidden) {
        EXPECT_EQ(pageAt(hideAt), "PantallaLlamando");
        EXPECT_EQ(pageAt(hideAt + 1), "PantallaOff");
        EXPECT_EQ(rig.firstSound("oneshot:puedesAbrirmeLaPuertaEN"), -1);
        EXPECT_EQ(rig.firstPage("PantallaPuertaAbierta"), -1);
        EXPECT_EQ(rig.ixo->routineCount(), 0u);
        return;
    }
    EXPECT_EQ(rig.firstSound("oneshot:puedesAbrirmeLaPuertaEN"), voice);
    EXPECT_EQ(pageAt(door - 1), "PantallaLlamando");
    EXPECT_EQ(pageAt(door), "PantallaPuertaAbierta");
    EXPECT_EQ(rig.firstSound("oneshot:puertaAbiertaEN"), door);
    EXPECT_EQ(pageAt(idle - 1), "PantallaPuertaAbierta");
    EXPECT_EQ(pageAt(idle), "PantallaOff");
    EXPECT_EQ(rig.ixo->estado, State::idle);
    EXPECT_EQ(rig.ixo->numero(), "  42") << "the field keeps the number called (1 woke it)";
    EXPECT_EQ(rig.ixo->routineCount(), 0u);
}

// In the ignored-key cases the timeline must come out the same as with no keys. A call key that
// was wrongly accepted would show as a second ring, a digit or delete as a changed "  42", and a
// dial or directory key as a click or an early page change.
INSTANTIATE_TEST_SUITE_P(
    Calls, CallTimeline,
    ::testing::Combine(
        ::testing::Values(CallCase{"typed number called, answered, door opened", {}, false},
                          CallCase{"keys while calling are ignored",
                                   {{"5", "call", 1},
                                    {"del", "call", 2},
                                    {"marcar", "call", 3},
                                    {"agenda", "call", 4},
                                    {"llamar", "call", 5},
                                    {"9", "voice", 0},
                                    {"llamar", "voice", 1}},
                                   false},
                          CallCase{"keys while the door is open are ignored",
                                   {{"5", "door", 0},
                                    {"del", "door", 1},
                                    {"marcar", "door", 2},
                                    {"agenda", "door", 3},
                                    {"llamar", "door", 4}},
                                   false},
                          CallCase{"hiding the model ends the call at once", {}, true}),
        ::testing::ValuesIn(kDts)),
    [](const ::testing::TestParamInfo<std::tuple<CallCase, double>>& p) {
        return testsupport::testName(std::get<0>(p.param).name) + "_" +
               dtName(std::get<1>(p.param));
    });

// --- the dial and directory keys from every page ---------------------------------------

struct FromPage {
    const char* name;
    const char* key;
    // How far the set-up goes before the key under test. Each stage builds on the one before:
    // "door" first dials, then calls, then waits.
    const char* reach; // "off", "dialling", "calling", "door"
    const char* pageAfter;
    bool clicks;
};

struct DialAndDirectory : ::testing::TestWithParam<std::tuple<FromPage, double>> {};

TEST_P(DialAndDirectory, ActOnlyOutsideACall) {
    const auto& [c, dt] = GetParam();
    IxoRig rig(dt);
    const std::string reach = c.reach;
    // The first 3 wakes the screen and the second is entered, so the field reads "   3" and the
    // call key has a number to call.
    if (reach != "off") {
        rig.press("3");
        rig.step();
        rig.press("3");
        rig.step();
    }
    if (reach == "calling" || reach == "door") {
        rig.press("llamar");
        rig.step();
    }
    if (reach == "door") {
        // The frame count is already one past the call key, so the target is one frame after the
        // door opens: 451 frames after the key at 1/60, with the off page not due until 510. The
        // key under test therefore falls well inside the door page.
        rig.runTo(rig.engine.frameCount() + rig.framesFor(4.0 + IxoRig::kVoice + 1.0));
        ASSERT_EQ(rig.history.back().page, "PantallaPuertaAbierta");
    }
    // Joins the names of the active pages. Two pages shown at once would give a joined name that
    // matches none of the expected ones, so this also checks that exactly one page is up.
    std::string before;
    for (rt::SceneObject* p : rig.pages) {
        before += p->activeSelf() ? p->name() : "";
    }
    // Typing the number has already clicked once, so the clicks are compared as a difference.
    const int clicks = rig.countSound("oneshot:sonidoTecla");
    const std::int64_t pressed = rig.engine.frameCount();
    rig.press(c.key);
    rig.step();
    EXPECT_EQ(before, reach == "off"        ? "PantallaOff"
                      : reach == "dialling" ? "PantallaMarcar"
                      : reach == "calling"  ? "PantallaLlamando"
                                            : "PantallaPuertaAbierta")
        << "the page one frame before";
    EXPECT_EQ(rig.history.back().page, c.pageAfter) << "the frame after the key";
    EXPECT_EQ(rig.countSound("oneshot:sonidoTecla") - clicks, c.clicks ? 1 : 0);
    if (c.clicks) {
        // Searching from the frame of the press skips the click of the second 3, which belongs to
        // the frame before when dialling.
        EXPECT_EQ(rig.firstSound("oneshot:sonidoTecla", pressed), pressed);
    }
    // Together with the next check: the dial key blanks the field when it opens the dialling page,
    // but keeps what was typed when that page is already showing.
    if (std::string(c.pageAfter) == "PantallaMarcar" && reach == "off") {
        EXPECT_EQ(rig.ixo->numero(), "    ");
    }
    if (std::string(c.pageAfter) == "PantallaMarcar" && reach == "dialling") {
        EXPECT_EQ(rig.ixo->numero(), "   3");
    }
}

// The directory key from the off page changes no page yet still clicks, so the click is what shows
// that the key was accepted. During a call or with the door open, both keys must leave page and
// click count alone.
INSTANTIATE_TEST_SUITE_P(
    EveryPage, DialAndDirectory,
    ::testing::Combine(
        ::testing::Values(
            FromPage{"dial from off", "marcar", "off", "PantallaMarcar", true},
            FromPage{"dial while dialling", "marcar", "dialling", "PantallaMarcar", true},
            FromPage{"dial while calling", "marcar", "calling", "PantallaLlamando", false},
            FromPage{"dial with the door open", "marcar", "door", "PantallaPuertaAbierta", false},
            FromPage{"directory from off", "agenda", "off", "PantallaOff", true},
            FromPage{"directory while dialling", "agenda", "dialling", "PantallaOff", true},
            FromPage{"directory while calling", "agenda", "calling", "PantallaLlamando", false},
            FromPage{"directory with the door open", "agenda", "door", "PantallaPuertaAbierta",
                     false}),
        ::testing::ValuesIn(kDts)),
    [](const ::testing::TestParamInfo<std::tuple<FromPage, double>>& p) {
        return testsupport::testName(std::get<0>(p.param).name) + "_" +
               dtName(std::get<1>(p.param));
    });

// --- states, activation -----------------------------------------------------------------

TEST(Ixo, ActivatingTheModelAgainReturnsToTheOffPage) {
    // No frame is stepped in this test: the key presses, the deactivation and the return to idle
    // each take effect within the call itself. The 1 wakes, the 2 is entered, and the call key
    // then has a number to call.
    IxoRig rig(kDts[1]);
    rig.press("1");
    rig.press("2");
    rig.press("llamar");
    ASSERT_EQ(rig.ixo->estado, State::llamando);
    rig.model->setActive(false);
    rig.model->setActive(true);
    EXPECT_EQ(rig.ixo->estado, State::idle);
    EXPECT_TRUE(rig.off->activeSelf());
    EXPECT_FALSE(rig.calling->activeSelf());
    EXPECT_TRUE(rig.cameraDark());
    EXPECT_EQ(rig.ixo->routineCount(), 0u) << "the call ended with the deactivation";
}

TEST(Ixo, EnteringTheDiallingStateTwiceKeepsTheField) {
    // The 0 wakes the screen and the 8 is entered. Entering the dialling state blanks the field
    // only when coming from another state, so the first call keeps "   8" and the one after idle
    // clears it.
    IxoRig rig(kDts[0]);
    rig.press("0");
    rig.press("8");
    rig.ixo->Set_Estado_Marcando();
    EXPECT_EQ(rig.ixo->numero(), "   8");
    rig.ixo->Set_Estado_Idle();
    EXPECT_EQ(rig.ixo->numero(), "   8") << "the off page leaves the field as it is";
    rig.ixo->Set_Estado_Marcando();
    EXPECT_EQ(rig.ixo->numero(), "    ");
}

// --- the languages of the voice clips ----------------------------------------------------

struct LanguageCase {
    Velmora::LANG lang;
    const char* request;
    const char* door;
};

class IxoLanguages : public ::testing::TestWithParam<LanguageCase> {};

// Indexed by the enum's numeric value, so the names must stay in the order of LANG and cover each
// language used in the table; a value past the eighth would read beyond the array.
std::string languageName(const ::testing::TestParamInfo<LanguageCase>& p) {
    static const char* const names[] = {"de_DE", "en_US", "es_ES", "fr_FR",
                                        "it_IT", "pt_PT", "pl_PL", "ru_RU"};
    return names[static_cast<int>(p.param.lang)];
}

// With the bundled clips: the request follows the shared table, the door-opened clip the
// narrower one, and the call plays what the start chose.
TEST_P(IxoLanguages, TheStartChoosesEachClipFromItsTable) {
    const LanguageCase& c = GetParam();
    // The current language is static and shared by the tests of the process. It is put back before
    // the first ASSERT, because a failing ASSERT leaves the test at once and would skip the
    // restoring.
    const Velmora::LANG saved = Velmora::Localizacion::idiomaActual;
    Velmora::Localizacion::idiomaActual = c.lang;
    rt::EngineOptions o;
    // The real content directory is needed here, as the rig's silent clips are made in code and
    // could not show whether a localised clip exists.
    o.contentRoot = VELMORA_CONTENT_DIR;
    rt::Engine engine(o);
    rt::SceneObject* model = engine.createObject("modeloIXO(Clone)");
    model->addComponent<rt::AudioSource>();
    auto* field = engine.createObject("Numero", model)->addComponent<rt::TextLabel3D>();
    auto* ixo = model->addComponent<portiqa::botoneraPlacaIXO>();
    ixo->inputNumeroMarcado = field;
    // The English clips are set before the first step, because the component's start runs in that
    // step and swaps them for the current language's.
    ixo->puedesAbrirmeLaPuerta = engine.resources()->load<rt::AudioClip>("puedesAbrirmeLaPuertaEN");
    ixo->puertaAbierta = engine.resources()->load<rt::AudioClip>("puertaAbiertaEN");
    ixo->timbre = engine.resources()->load<rt::AudioClip>("tonoLlamada");
    {
        // The capture covers just the step in which the start looks up its clips, so a warning
        // counted here comes from that frame.
        rt::ScopedLogCapture log;
        engine.step(1.0 / 60.0);
        EXPECT_EQ(log.count(rt::LogLevel::Warning), 0u) << "every clip of both tables exists";
    }
    Velmora::Localizacion::idiomaActual = saved;
    ASSERT_NE(ixo->puedesAbrirmeLaPuerta, nullptr);
    ASSERT_NE(ixo->puertaAbierta, nullptr);
    EXPECT_EQ(ixo->puedesAbrirmeLaPuerta->name(), c.request);
    EXPECT_EQ(ixo->puertaAbierta->name(), c.door);
    EXPECT_EQ(ixo->timbre->name(), "tonoLlamada") << "the ring is never localised";
}

// Only Spanish and French have a door clip of their own; the other languages fall back to the
// English one. German, Polish and Russian still get their own request, so for them the two clips
// differ in language, while Italian and Portuguese use English for both. The Polish request ends
// in PO, not PL.
INSTANTIATE_TEST_SUITE_P(
    Tables, IxoLanguages,
    ::testing::Values(
        LanguageCase{Velmora::LANG::de_DE, "puedesAbrirmeLaPuertaDE", "puertaAbiertaEN"},
        LanguageCase{Velmora::LANG::en_US, "puedesAbrirmeLaPuertaEN", "puertaAbiertaEN"},
        LanguageCase{Velmora::LANG::es_ES, "puedesAbrirmeLaPuertaES", "puertaAbiertaES"},
        LanguageCase{Velmora::LANG::fr_FR, "puedesAbrirmeLaPuertaFR", "puertaAbiertaFR"},
        LanguageCase{Velmora::LANG::it_IT, "puedesAbrirmeLaPuertaEN", "puertaAbiertaEN"},
        LanguageCase{Velmora::LANG::pt_PT, "puedesAbrirmeLaPuertaEN", "puertaAbiertaEN"},
        LanguageCase{Velmora::LANG::pl_PL, "puedesAbrirmeLaPuertaPO", "puertaAbiertaEN"},
        LanguageCase{Velmora::LANG::ru_RU, "puedesAbrirmeLaPuertaRU", "puertaAbiertaEN"}),
    languageName);

} // namespace
