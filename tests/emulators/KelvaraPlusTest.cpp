/*
 * Tests a keypad panel whose screen has four pages: the page shown, the number field, the camera
 * light and the sounds while typing, calling, hiding and being reactivated. The key tests run one
 * frame after each input and look at the newest record. The call tests run a whole timeline first,
 * then work out from the sending frame and the routine's waits where each change must be in the
 * records. The remaining tests check sound counts, stopping a call and entering states by name,
 * and build engines on the bundled content to see which voice clips each language gets.
 */
#include "KelvaraPlusRig.h"
#include "support/TestName.h"

#include "localisation/Localizacion.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using kelvaraplustest::KelvaraPlusRig;
using Estados = portiqa::botoneraDigitalPlus::Estados;

namespace {

// 1/64 is exact in binary and 1/60 is not, so waits are tried with and without rounding in the
// frame length. Some tests take one rate by its index.
constexpr double kDts[] = {1.0 / 60.0, 1.0 / 64.0};

// Sends one of the panel's inputs by the name a test table gives it.
void act(KelvaraPlusRig& rig, const std::string& a) {
    // The names compared here are reserved words of the tables; they are not passed on as keys.
    if (a == "campana") {
        rig.bell();
    } else if (a == "atras") {
        rig.send("OnBotonAtras");
    } else if (a == "adelante") {
        rig.send("OnBotonAdelante");
    } else if (a == "ocultar") {
        rig.send("onOcultar");
    } else {
        // Everything else is typed as one key message, whatever its text. A misspelt input name
        // would therefore end up in the number field instead of failing here.
        rig.key(a);
    }
}

// ---- Key sequences: what the screen shows right after each input -------------------------

struct KeyStep {
    // Passed to act(), so it is a reserved name or the text of a key.
    const char* input;
    const char* page;  // the one active page
    const char* field; // the number field
};

struct KeyCase {
    // Serves as the test's name and as the start of its failure messages.
    const char* name;
    std::vector<KeyStep> steps;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside KeyCase.
// Without it a failing parameter is printed as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class KelvaraPlusKeys : public ::testing::TestWithParam<KeyCase> {};

// The timing of a call plays no part here, so one frame rate is enough.
TEST_P(KelvaraPlusKeys, ShowThePageAndFieldOfEachInput) {
    const KeyCase& c = GetParam();
    KelvaraPlusRig rig(kDts[0]);
    // Every sequence assumes that it starts from the off page.
    ASSERT_TRUE(rig.off->activeSelf());
    for (const auto& s : c.steps) {
        act(rig, s.input);
        // The page and the field are recorded by a step, so the input becomes visible in the
        // records only after this frame.
        rig.step();
        EXPECT_EQ(rig.history.back().page, s.page) << c.name << " after " << s.input;
        EXPECT_EQ(rig.fieldAt(rig.engine.frameCount()), s.field) << c.name << " after " << s.input;
    }
    // Holds for every sequence, including those with the bell: it only wakes the panel from the
    // off page, and on a field of four dashes it does not ring.
    EXPECT_EQ(rig.countSound("oneshot:timbre"), 0) << c.name << ": no call";
    EXPECT_FALSE(rig.light->activeSelf());
}

// A key drops the first of the four places and is added at the end: "1234" and then 5 gives
// "2345". A typed dash turns "----" into "----", so the bell still finds no number. The "0000" is
// the rig's own text and stays until the dialling page is entered, which sets four dashes; that is
// also why a 2 after hiding gives "---2" and not "--12".
INSTANTIATE_TEST_SUITE_P(
    Sequences, KelvaraPlusKeys,
    ::testing::Values(
        KeyCase{"the first key wakes the dialling page with three dashes and the key",
                {{"4", "PantallaMarcar", "---4"}}},
        KeyCase{"keys scroll in from the right and only the last four stay",
                {{"1", "PantallaMarcar", "---1"},
                 {"2", "PantallaMarcar", "--12"},
                 {"3", "PantallaMarcar", "-123"},
                 {"4", "PantallaMarcar", "1234"},
                 {"5", "PantallaMarcar", "2345"},
                 {"6", "PantallaMarcar", "3456"}}},
        KeyCase{"the bell in idle wakes the dialling page and a second bell does not call",
                {{"campana", "PantallaMarcar", "----"}, {"campana", "PantallaMarcar", "----"}}},
        KeyCase{"after the bell woke the panel the first key takes the last place",
                {{"campana", "PantallaMarcar", "----"}, {"7", "PantallaMarcar", "---7"}}},
        KeyCase{"back and forward on an empty field change nothing",
                {{"atras", "PantallaOff", "0000"},
                 {"adelante", "PantallaOff", "0000"},
                 {"campana", "PantallaMarcar", "----"},
                 {"atras", "PantallaMarcar", "----"},
                 {"adelante", "PantallaMarcar", "----"}}},
        KeyCase{"back and forward delete nothing from a typed number",
                {{"8", "PantallaMarcar", "---8"},
                 {"atras", "PantallaMarcar", "---8"},
                 {"adelante", "PantallaMarcar", "---8"}}},
        KeyCase{"any text is a key and a dash typed counts as nothing typed",
                {{"-", "PantallaMarcar", "----"}, {"campana", "PantallaMarcar", "----"}}},
        KeyCase{"hiding while dialling returns to the off page and keeps the field",
                {{"1", "PantallaMarcar", "---1"},
                 {"ocultar", "PantallaOff", "---1"},
                 {"2", "PantallaMarcar", "---2"}}}),
    [](const ::testing::TestParamInfo<KeyCase>& p) { return testsupport::testName(p.param.name); });

// ---- Call timelines: the frame of each change, and the frame before it ------------------

struct Action {
    // Times need not be whole frames: 8.2 s is 492 frames at 1/60, but 524.8 at 1/64, which is
    // rounded up to 525.
    double at; // seconds after the panel's start; sent between two frames
    const char* input;
};

struct Expect {
    // "page", "field", "light", "sound" (the first such operation) or "never" (that sound)
    const char* kind;
    const char* value;         // "1"/"0" for the light
    // An index into the case's actions, counted from 0.
    std::size_t after;         // the action the change follows
    // Each wait is turned into frames by itself and then added, because the routine begins a wait
    // in the frame where the one before it ended.
    std::vector<double> waits; // the routine's waits in order; none: the frame after the action
    // Set to false where the point is that a value stays, such as the number still in the field
    // when the call has ended.
    bool changes = true;       // false: the value already holds the frame before
};

struct CallCase {
    const char* name;
    std::vector<Action> actions;
    // Must lie beyond the last expected frame, since reading a frame that was not recorded throws,
    // and beyond the last action, since one due at the very end is not sent.
    double runFor; // seconds after the start
    std::vector<Expect> expects;
};

// Also used when the case is printed as part of the tuple with its frame rate.
void PrintTo(const CallCase& c, std::ostream* os) {
    *os << c.name;
}

// 2.5 + 1.0 = 3.5 s from the start of the request to the door page.
constexpr double kVoiceWait = KelvaraPlusRig::kVoice + 1.0;
constexpr double kDoorWait = KelvaraPlusRig::kDoor;

// The rate is rounded before the cast, because 1.0 / dt may fall just below 60 and would then be
// cut to 59.
std::string describe(const CallCase& c, const Expect& e, double dt) {
    return std::string(c.name) + " at dt 1/" + std::to_string(static_cast<int>(1.0 / dt + 0.5)) +
           ": " + e.kind + " " + e.value;
}

class KelvaraPlusCall : public ::testing::TestWithParam<std::tuple<CallCase, double>> {};

TEST_P(KelvaraPlusCall, ChangesAtItsFrameAndNotOneBefore) {
    const auto& [c, dt] = GetParam();
    KelvaraPlusRig rig(dt);
    // Times in the tables count from here, as building the rig has already run the panel's start.
    const std::int64_t startFrame = rig.engine.frameCount();
    std::vector<std::int64_t> sentAfter; // the frame after which each action was sent
    for (const auto& a : c.actions) {
        // At 1/60 a key at 0.25 s is sent after 15 further frames and a bell at 0.5 s after 30.
        // The expectations below start from these same numbers.
        sentAfter.push_back(startFrame + rig.frames(a.at));
    }
    const std::int64_t end = startFrame + rig.frames(c.runFor);
    while (rig.engine.frameCount() < end) {
        for (std::size_t i = 0; i < c.actions.size(); ++i) {
            // The frame count passes each number once, so an action is sent once; actions due
            // together go in table order.
            if (sentAfter[i] == rig.engine.frameCount()) {
                act(rig, c.actions[i].input);
            }
        }
        rig.step();
    }
    for (const auto& e : c.expects) {
        const std::string kind = e.kind;
        std::int64_t frame = sentAfter.at(e.after);
        for (double w : e.waits) {
            // With the bell at 30 frames and a rate of 1/60, the request falls at 30 + 240 = 270,
            // the door page at 270 + 210 = 480 and the off page at 480 + 90 = 570, all counted
            // from the start.
            frame += rig.frames(w);
        }
        if (kind == "sound") {
            // The journal dates an operation between frames to the frame before.
            EXPECT_EQ(rig.firstSound(e.value, sentAfter.at(e.after)), frame) << describe(c, e, dt);
            continue;
        }
        if (kind == "never") {
            // Looks for the sound in the run as a whole, so the row's action index and waits have
            // no effect.
            EXPECT_EQ(rig.firstSound(e.value), -1) << describe(c, e, dt);
            continue;
        }
        // Page, field and light are recorded at the end of a step, so what an input changes
        // between two frames first shows in the next record. A change after a wait happens inside
        // the frame that ends the wait and is already in that record.
        if (e.waits.empty()) {
            frame += 1;
        }
        // The return type is written out because the branches yield both strings and literals.
        auto valueAt = [&](std::int64_t f) -> std::string {
            if (kind == "page") {
                return rig.at(f).page;
            }
            if (kind == "field") {
                return rig.fieldAt(f);
            }
            // Any kind not handled above is read as the light.
            return rig.lightAt(f) ? "1" : "0";
        };
        EXPECT_EQ(valueAt(frame), e.value) << describe(c, e, dt) << " at frame " << frame;
        // The frame before must differ, otherwise a change that came too early would pass.
        if (e.changes) {
            EXPECT_NE(valueAt(frame - 1), e.value) << describe(c, e, dt) << " one frame before";
        } else {
            EXPECT_EQ(valueAt(frame - 1), e.value) << describe(c, e, dt) << " one frame before";
        }
    }
}

// Every timeline types at 0.25 s and rings at 0.5 s unless it says otherwise; the call then
// waits 4 s, the request's length plus 1 s, and the confirmation's length.
const std::vector<double> kToRequest = {4.0};
// With the bell at 0.5 s the door page opens at 0.5 + 4.0 + 3.5 = 8.0 s.
const std::vector<double> kToDoor = {4.0, kVoiceWait};
// With the bell at 0.5 s the call ends at 8.0 + 1.5 = 9.5 s.
const std::vector<double> kToEnd = {4.0, kVoiceWait, kDoorWait};

// Inputs are placed by these times: 8.2 and 8.6 s fall on the door page, and a key at 10.0 s comes
// after the end. Hiding at 8.5 s is checked again 2 s later, at 10.5 s, when the wait it cut short
// would have run out at 9.5 s.
INSTANTIATE_TEST_SUITE_P(
    Timelines, KelvaraPlusCall,
    ::testing::Combine(
        ::testing::Values(CallCase{"one key then the bell",
                                   {{0.25, "5"}, {0.5, "campana"}},
                                   12.0,
                                   {{"page", "PantallaMarcar", 0, {}},
                                    {"field", "---5", 0, {}},
                                    {"page", "PantallaLlamando", 1, {}},
                                    {"light", "1", 1, {}},
                                    {"sound", "oneshot:timbre", 1, {}},
                                    {"sound", "oneshot:puedesAbrirmeLaPuertaEN", 1, kToRequest},
                                    {"page", "PantallaPuertaAbierta", 1, kToDoor},
                                    {"light", "0", 1, kToDoor},
                                    {"sound", "oneshot:puertaAbiertaEN", 1, kToDoor},
                                    {"page", "PantallaOff", 1, kToEnd},
                                    {"field", "---5", 1, kToEnd, false}}},
                          CallCase{"keys and the bell during the call change nothing",
                                   {{0.25, "1"},
                                    {0.5, "campana"},
                                    {1.5, "9"},
                                    {2.0, "campana"},
                                    {8.2, "3"},
                                    {8.6, "campana"}},
                                   12.0,
                                   {{"page", "PantallaPuertaAbierta", 1, kToDoor},
                                    {"page", "PantallaOff", 1, kToEnd},
                                    {"field", "---1", 1, kToEnd, false}}},
                          CallCase{"the bell with nothing typed wakes the panel and does not call",
                                   {{0.5, "campana"}, {1.0, "campana"}},
                                   6.0,
                                   {{"page", "PantallaMarcar", 0, {}},
                                    {"field", "----", 0, {}},
                                    {"never", "oneshot:timbre", 0, {}},
                                    {"light", "0", 1, {}, false}}},
                          CallCase{"hiding on the door page ends the call at once",
                                   {{0.25, "2"}, {0.5, "campana"}, {8.5, "ocultar"}},
                                   12.0,
                                   {{"page", "PantallaPuertaAbierta", 1, kToDoor},
                                    {"page", "PantallaOff", 2, {}},
                                    {"light", "0", 2, {}, false},
                                    {"page", "PantallaOff", 2, {2.0}, false}}},
                          CallCase{"the next key after the call starts again from four dashes",
                                   {{0.25, "4"}, {0.3, "2"}, {0.5, "campana"}, {10.0, "7"}},
                                   11.0,
                                   {{"field", "--42", 1, {}},
                                    {"page", "PantallaOff", 2, kToEnd},
                                    {"page", "PantallaMarcar", 3, {}},
                                    {"field", "---7", 3, {}}}}),
        ::testing::ValuesIn(kDts)),
    [](const ::testing::TestParamInfo<std::tuple<CallCase, double>>& p) {
        std::string n = testsupport::testName(std::get<0>(p.param).name);
        // The suffix keeps the two rates of one case apart, since test names must be unique; the
        // rate is rounded as in describe().
        return n + "_dt_1_" + std::to_string(static_cast<int>(1.0 / std::get<1>(p.param) + 0.5));
    });

TEST(KelvaraPlus, TheCallPlaysEachSoundOnceAsAOneShot) {
    for (double dt : kDts) {
        KelvaraPlusRig rig(dt);
        rig.key("3");
        rig.bell();
        rig.bell(); // a second press while calling does not start the call again
        // runTo() takes a frame number, not a duration from now. The call needs 4.0 + 3.5 + 1.5 =
        // 9 s, so 12 s leaves room for a sound that came once too often.
        rig.runTo(rig.frames(12.0));
        EXPECT_EQ(rig.countSound("oneshot:timbre"), 1);
        EXPECT_EQ(rig.countSound("oneshot:puedesAbrirmeLaPuertaEN"), 1);
        EXPECT_EQ(rig.countSound("oneshot:puertaAbiertaEN"), 1);
        EXPECT_EQ(rig.panel->estado, Estados::idle);
        // The routine has finished and is not merely waiting.
        EXPECT_EQ(rig.panel->routineCount(), 0u);
    }
}

TEST(KelvaraPlus, HidingStopsTheCallAndSilencesThePanel) {
    KelvaraPlusRig rig(kDts[0]);
    rig.key("3");
    rig.bell();
    // The request clip starts at 4 s and lasts 2.5 s, so at 5 s a voice is playing and the silence
    // checked below has to come from hiding.
    rig.runTo(rig.frames(5.0));
    // Without a call still in progress the checks below would prove nothing.
    ASSERT_EQ(rig.panel->estado, Estados::llamando);
    rig.send("onOcultar");
    // Checked with no frame in between: hiding takes effect during the message itself.
    EXPECT_EQ(rig.panel->estado, Estados::idle);
    EXPECT_TRUE(rig.off->activeSelf());
    EXPECT_FALSE(rig.light->activeSelf());
    EXPECT_TRUE(rig.audio->isSilent());
    EXPECT_EQ(rig.panel->routineCount(), 0u);
}

// The state tried is the calling one, with the light on and a routine waiting.
TEST(KelvaraPlus, ActivationReturnsToTheOffPageFromAnyState) {
    KelvaraPlusRig rig(kDts[1]);
    rig.key("3");
    rig.bell();
    rig.step();
    ASSERT_TRUE(rig.light->activeSelf());
    // Switching the object off and on again runs the panel's activation a second time, with no new
    // start of the rig.
    rig.model->setActive(false);
    rig.model->setActive(true);
    EXPECT_EQ(rig.panel->estado, Estados::idle);
    EXPECT_TRUE(rig.off->activeSelf());
    EXPECT_FALSE(rig.calling->activeSelf());
    EXPECT_FALSE(rig.light->activeSelf());
    // Long enough to expose a routine that survived: it would open the door page 7.5 s after the
    // bell.
    rig.runTo(rig.frames(12.0));
    EXPECT_EQ(rig.firstPage("PantallaPuertaAbierta"), -1) << "the call ended with the object";
}

TEST(KelvaraPlus, EachStateEntryShowsExactlyItsPageAndOnlyTheCallLightsTheCamera) {
    // The order of the rows matters. The light goes on in the first and must go off in the second,
    // and the last leaves the panel idle for the key sent after the loop.
    struct Case {
        const char* entry;
        Estados estado;
        const char* page;
        bool light;
    } cases[] = {
        {"Set_Estado_Llamando", Estados::llamando, "PantallaLlamando", true},
        {"Set_Estado_PuertaAbierta", Estados::puertaAbierta, "PantallaPuertaAbierta", false},
        {"Set_Estado_Marcando", Estados::marcando, "PantallaMarcar", false},
        {"Set_Estado_Idle", Estados::idle, "PantallaOff", false},
    };
    KelvaraPlusRig rig(kDts[0]);
    // A text the panel does not write itself, so that any change to the field shows.
    rig.field->setText("9876");
    for (const auto& c : cases) {
        const std::string before = rig.field->text();
        // Enters the state by the method's name, without keys or the bell.
        rig.send(c.entry);
        // The page is read from the history, which gets its record from this step.
        rig.step();
        EXPECT_EQ(rig.panel->estado, c.estado) << c.entry;
        EXPECT_EQ(rig.history.back().page, c.page) << c.entry;
        EXPECT_EQ(rig.light->activeSelf(), c.light) << c.entry;
        // "9876" has to survive the first two rows, becomes "----" in the third and stays so in
        // the fourth.
        EXPECT_EQ(rig.field->text(), c.estado == Estados::marcando ? std::string("----") : before)
            << c.entry;
    }
    EXPECT_EQ(rig.field->text(), "----") << "only entering the dialling page sets the field";
    // Typed from idle, so it opens the dialling page and leaves "---5", which a second reset would
    // wipe out.
    rig.key("5");
    rig.send("Set_Estado_Marcando");
    EXPECT_EQ(rig.field->text(), "---5") << "entering it again while dialling changes nothing";
}

// ---- The voice clips follow the current language ----------------------------------------

TEST(KelvaraPlus, TheRequestFollowsTheSharedTableAndTheConfirmationTheNarrowOne) {
    using Velmora::LANG;
    // German, Spanish, French, Polish and Russian have a request clip of their own, while Italian
    // and Portuguese get the English one. The confirmation differs only for Spanish and French.
    // The Polish clip ends in PO, unlike its language code.
    struct Case {
        LANG lang;
        const char* request;
        const char* door;
    } cases[] = {
        {LANG::de_DE, "puedesAbrirmeLaPuertaDE", "puertaAbiertaEN"},
        {LANG::en_US, "puedesAbrirmeLaPuertaEN", "puertaAbiertaEN"},
        {LANG::es_ES, "puedesAbrirmeLaPuertaES", "puertaAbiertaES"},
        {LANG::fr_FR, "puedesAbrirmeLaPuertaFR", "puertaAbiertaFR"},
        {LANG::it_IT, "puedesAbrirmeLaPuertaEN", "puertaAbiertaEN"},
        {LANG::pt_PT, "puedesAbrirmeLaPuertaEN", "puertaAbiertaEN"},
        {LANG::pl_PL, "puedesAbrirmeLaPuertaPO", "puertaAbiertaEN"},
        {LANG::ru_RU, "puedesAbrirmeLaPuertaRU", "puertaAbiertaEN"},
    };
    const LANG saved = Velmora::Localizacion::idiomaActual;
    for (const auto& c : cases) {
        // Set before the engine is built, because the panel picks its clips in its first frame.
        Velmora::Localizacion::idiomaActual = c.lang;
        rt::EngineOptions o;
        o.contentRoot = VELMORA_CONTENT_DIR;
        // A new engine for each language, so that every panel makes its choice from a first frame
        // of its own.
        rt::Engine engine(o);
        rt::SceneObject* model = engine.createObject("modeloKELVARAPLUS(Clone)");
        model->addComponent<rt::AudioSource>();
        auto* panel = model->addComponent<portiqa::botoneraDigitalPlus>();
        panel->timbre = engine.resources()->load<rt::AudioClip>("timbre");
        // The English clips are only the starting point; rows that expect other names pass only if
        // the panel replaces them.
        panel->puedesAbrirmeLaPuerta =
            engine.resources()->load<rt::AudioClip>("puedesAbrirmeLaPuertaEN");
        panel->puertaAbierta = engine.resources()->load<rt::AudioClip>("puertaAbiertaEN");
        // Opened after the loads above, so it holds only what the panel's first frame logs.
        rt::ScopedLogCapture log;
        engine.step(1.0 / 60.0);
        // A null clip would otherwise be asked for its name below.
        ASSERT_NE(panel->puedesAbrirmeLaPuerta, nullptr);
        ASSERT_NE(panel->puertaAbierta, nullptr);
        EXPECT_EQ(panel->puedesAbrirmeLaPuerta->name(), c.request) << static_cast<int>(c.lang);
        EXPECT_EQ(panel->puertaAbierta->name(), c.door) << static_cast<int>(c.lang);
        EXPECT_EQ(panel->timbre->name(), "timbre") << "the bell is never localised";
        EXPECT_TRUE(log.records().empty()) << "every clip of both tables is bundled";
    }
    Velmora::Localizacion::idiomaActual = saved;
}

} // namespace
