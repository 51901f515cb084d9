/*
 * Sends a monitor its key, call and variant messages and checks the pages, sounds, lamps, menu
 * picture and logo that result. The timed tests work out the expected frames from the frame step
 * by repeating the monitor's own float sums, so one table serves both steps; they run the rig
 * first and search its recorded history afterwards. The menu and variant tests mostly read the
 * state straight after the messages, without running frames. A rig sets the shared application
 * instance and clears it when destroyed, so only one rig should live at a time.
 */
#include "OzuRig.h"
#include "support/TestName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using ozutest::OzuRig;

namespace {

// The monitor counts call time in a float, one frame's dt at a time, and tests its limits
// with "greater than"; seconds waits resume in the first frame whose game time reaches the
// end of the wait. These give the frame counts at a dt, so that the same tables hold at
// 1/60 s (not exact in binary) and 1/64 s (exact).
std::int64_t floatFramesOver(float limit, double dt) {
    // The sum is kept in float and built up step by step on purpose: at 1/60 s the rounding errors
    // add up, and a plain division could miss the real count by a frame.
    float t = 0.0f;
    std::int64_t n = 0;
    // Landing exactly on the limit is not enough. At 1/64 s, 512 steps make exactly 8 s, which is
    // not greater than 8, so the result is 513; for 15 s it is 961.
    while (!(t > limit)) {
        t += static_cast<float>(dt);
        ++n;
    }
    return n;
}
// Here reaching the limit is enough: 1 s at 1/64 s gives 64 frames, where floatFramesOver would
// give 65. The blink tests use this count.
std::int64_t floatFramesAtLeast(float limit, double dt) {
    float t = 0.0f;
    std::int64_t n = 0;
    while (t < limit) {
        t += static_cast<float>(dt);
        ++n;
    }
    return n;
}
// The small allowance keeps a quotient that lands a hair above a whole number from being rounded
// up to one frame more: 5 s at 1/60 s must give 300, not 301. A wait that really ends between two
// frames still goes to the later one.
std::int64_t waitFrames(double seconds, double dt) {
    return static_cast<std::int64_t>(std::ceil(seconds / dt - 1e-6));
}

struct Timing {
    double dt;
    std::int64_t ring;  // counted frames after which ringing gives up (over 8 s)
    std::int64_t limit; // counted frames after which waiting for the door gives up (over 15 s)
    std::int64_t voice; // frames of the voice clip's wait (its length and 0.5 s)
    std::int64_t door;  // frames of the wait after the door-opened clip (5 s)
    // Turns a moment in a plan into a call frame, by the same rounding as the waits: 2 s is frame
    // 120 at 1/60 s and 128 at 1/64 s.
    std::int64_t at(double seconds) const { return waitFrames(seconds, dt); }
};
// At 1/64 s this gives ring 513, limit 961, voice 192 (2.5 + 0.5 s) and door 320; the examples in
// the plans below use these numbers.
Timing timing(double dt) {
    return {dt, floatFramesOver(8.0f, dt), floatFramesOver(15.0f, dt),
            waitFrames(OzuRig::kVoice + 0.5, dt), waitFrames(5.0, dt)};
}

// The rig's frame 1 ran the start; the call starts between frames 1 and 2, so call frame k
// is engine frame 1 + k. An action "after call frame k" is sent between frames k and k + 1
// as a key press between frames is; a sound operation made then is dated to frame k.
constexpr std::int64_t kStart = 1;

// The pages recorded for an engine frame.
const std::string& pageAt(const OzuRig& rig, std::int64_t frame) {
    // The index is the distance from the first recorded frame, which holds only while the history
    // has one entry for each frame in turn. A frame outside it makes at() throw.
    return rig.history.at(static_cast<std::size_t>(frame - rig.history.front().frame)).page;
}

struct Action {
    std::int64_t afterCallFrame;
    const char* message;
};
struct Expect {
    std::string what;       // "page:NAME" ("page:" alone: switched off) or "play:clip"
    std::int64_t callFrame; // first call frame where it happens; -1: never
};
// The frames in a plan are call frames. Actions take effect only if they are dated before runTo,
// and a -1 expectation says no more than that nothing came up to runTo.
struct Plan {
    bool bellOff = false;
    std::vector<Action> actions;
    std::int64_t runTo = 0;
    std::vector<Expect> expects;
};
// The plan is a function because its frame numbers depend on the step: the test calls it with the
// Timing for its own dt.
struct CallCase {
    const char* name;
    std::function<Plan(const Timing&)> plan;
    double dt;
};

// GoogleTest finds this overload by its name and uses it to print the parameter, which it would
// otherwise show as raw bytes.
void PrintTo(const CallCase& c, std::ostream* os) {
    *os << c.name << " at dt " << c.dt;
}

class OzuCall : public ::testing::TestWithParam<CallCase> {};

TEST_P(OzuCall, ChangesAtItsFrameAndNotOneBefore) {
    const CallCase& c = GetParam();
    const Timing t = timing(c.dt);
    const Plan p = c.plan(t);
    OzuRig rig(c.dt);
    // Set before the call is sent, since the cases with the bell off expect that the bell clip is
    // never played, not even in the first frame.
    rig.oz->campanaON = !p.bellOff;
    rig.send("emularLlamada");
    for (std::int64_t k = 0; k < p.runTo; ++k) {
        for (const auto& a : p.actions) {
            // An action for call frame k is sent before the step that runs call frame k + 1.
            // Several for the same frame go out in the order of the list.
            if (a.afterCallFrame == k) {
                rig.send(a.message);
            }
        }
        rig.step();
    }
    for (const auto& e : p.expects) {
        std::int64_t seen = -1;
        // True only when the text begins with the prefix, as the search may match at position 0
        // alone. The five characters are cut off below, so "page:" alone leaves the empty name of
        // the switched-off screen.
        if (e.what.rfind("page:", 0) == 0) {
            // From the call's second frame on, so that the page the call opened with is not
            // taken for a change.
            seen = rig.firstPage(e.what.substr(5), kStart + 2);
        } else {
            // Anything else is passed on whole, so the tables can also use "stop:" and "oneshot:"
            // entries.
            seen = rig.firstSound(e.what, kStart);
        }
        // A call frame is moved on by kStart to an engine frame, while -1 stays -1 to match a
        // search that finds nothing.
        const std::int64_t want = e.callFrame < 0 ? -1 : kStart + e.callFrame;
        EXPECT_EQ(seen, want) << c.name << " at dt " << c.dt << ": " << e.what;
        // The frame before is looked at only if it lies in the range searched above. This also
        // leaves out -1, which has no frame before it.
        if (want > kStart + 2 && e.what.rfind("page:", 0) == 0) {
            EXPECT_NE(pageAt(rig, want - 1), e.what.substr(5))
                << c.name << ": " << e.what << " one frame before";
        }
    }
}

// Each plan is paired with both frame steps. The plans run about ten frames or more past their
// last expected change, so that a change one or two frames late is still found and reported with
// its real frame.
std::vector<CallCase> callCases() {
    const std::vector<std::pair<const char*, std::function<Plan(const Timing&)>>> plans = {
        {"unanswered",
         [](const Timing& t) {
             // At 1/64 s the screen goes off and the bell stops in call frame 513, and the run
             // goes on to 523.
             return Plan{false,
                         {},
                         t.ring + 10,
                         {{"page:", t.ring},
                          {"stop:timbre", t.ring},
                          {"play:puedesAbrirmeLaPuertaEN", -1}}};
         }},
        {"answered at 2 s times out after 15 s of call time",
         [](const Timing& t) {
             // The voice starts in frame a + 1 and its wait ends in frame a + 1 + voice, so voice
             // - 1 frames between them are not counted. That puts the time-out at voice + limit -
             // 1, whatever a is: 192 + 961 - 1 = 1152 at 1/64 s.
             const auto a = t.at(2.0);
             // The wait for the voice does not count: the time-out comes that much later.
             return Plan{false,
                         {{a, "onBotonContestar"}},
                         t.voice + t.limit + 10,
                         {{"stop:timbre", a},
                          {"play:puedesAbrirmeLaPuertaEN", a + 1},
                          {"page:", t.voice + t.limit - 1},
                          {"stop:puedesAbrirmeLaPuertaEN", t.voice + t.limit - 1}}};
         }},
        {"answered just before 8 s",
         [](const Timing& t) {
             // At 1/64 s the answer is sent after frame 511 and the voice starts in 512, one frame
             // before ringing would give up in 513. The screen must then stay on through that
             // frame.
             const auto a = t.ring - 2;
             return Plan{false,
                         {{a, "onBotonContestar"}},
                         t.ring + 10,
                         {{"play:puedesAbrirmeLaPuertaEN", a + 1}, {"page:", -1}}};
         }},
        {"answered once 8 s have passed comes too late",
         [](const Timing& t) {
             // Sent after the very frame in which the screen went off, so the answer finds no call
             // to take.
             return Plan{false,
                         {{t.ring, "onBotonContestar"}},
                         t.ring + 10,
                         {{"page:", t.ring}, {"play:puedesAbrirmeLaPuertaEN", -1}}};
         }},
        {"answered then the door opened",
         [](const Timing& t) {
             const auto a = t.at(1.0);
             // Two seconds after the voice's wait has ended. At 1/64 s a is 64, the wait ends in
             // frame 64 + 1 + 192 = 257 and d is 385; the clip plays in 386 and the screen goes
             // off in 386 + 320 = 706.
             const auto d = a + 1 + t.voice + t.at(2.0);
             return Plan{false,
                         {{a, "onBotonContestar"}, {d, "onBotonAbrir"}},
                         d + t.door + 10,
                         {{"play:puedesAbrirmeLaPuertaEN", a + 1},
                          {"oneshot:puertaAbiertaEN", d + 1},
                          {"page:", d + 1 + t.door}}};
         }},
        {"the door opened while the visitor speaks is seen when the voice ends",
         [](const Timing& t) {
             // The door key comes 5 frames after the answer, well inside the voice's wait, and
             // nothing happens until that wait ends: at 1/64 s the clip plays in frame 257 and the
             // screen goes off in 577.
             const auto a = t.at(1.0);
             return Plan{false,
                         {{a, "onBotonContestar"}, {a + 5, "onBotonAbrir"}},
                         a + t.voice + t.door + 10,
                         {{"oneshot:puertaAbiertaEN", a + 1 + t.voice},
                          {"page:", a + 1 + t.voice + t.door}}};
         }},
        {"door opened without answering",
         [](const Timing& t) {
             // At 1/64 s the clip plays in frame 129 and the screen goes off in 449, before the
             // 513 frames of ringing are up. The voice is left out altogether.
             const auto d = t.at(2.0);
             return Plan{false,
                         {{d, "onBotonAbrir"}},
                         d + t.door + 10,
                         {{"oneshot:puertaAbiertaEN", d + 1},
                          {"page:", d + 1 + t.door},
                          {"play:puedesAbrirmeLaPuertaEN", -1}}};
         }},
        {"menu key during ringing ends the call",
         [](const Timing& t) {
             // The key stops the bell at once, which is dated to frame m, while the new page first
             // shows in the record of frame m + 1. The run goes past t.ring because ringing left
             // alive would switch the menu off there.
             const auto m = t.at(1.5);
             return Plan{false,
                         {{m, "onBotonMenu"}},
                         t.ring + 20,
                         {{"stop:timbre", m}, {"page:pantallaMenu", m + 1}, {"page:", -1}}};
         }},
        {"a second call restarts ringing",
         [](const Timing& t) {
             // The count must start again from zero: at 1/64 s the second call comes at 256 and
             // the screen goes off in 256 + 513 = 769. The first call's count, if it went on,
             // would end it in 513.
             const auto r = t.at(4.0);
             return Plan{false, {{r, "emularLlamada"}}, r + t.ring + 10, {{"page:", r + t.ring}}};
         }},
        {"bell off rings silently and goes off after 8 s",
         [](const Timing& t) {
             // The stop is expected even though the clip was never played, in the same frame as
             // with the bell on.
             return Plan{true,
                         {},
                         t.ring + 10,
                         {{"play:timbre", -1}, {"page:", t.ring}, {"stop:timbre", t.ring}}};
         }},
        {"bell off still plays the voice",
         [](const Timing& t) {
             // Only the start of the voice matters here, so the run ends 10 frames after the
             // answer.
             const auto a = t.at(2.0);
             return Plan{true,
                         {{a, "onBotonContestar"}},
                         a + 10,
                         {{"play:timbre", -1}, {"play:puedesAbrirmeLaPuertaEN", a + 1}}};
         }},
    };
    std::vector<CallCase> out;
    for (double dt : {1.0 / 60.0, 1.0 / 64.0}) {
        for (const auto& [name, plan] : plans) {
            out.push_back({name, plan, dt});
        }
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Timelines, OzuCall, ::testing::ValuesIn(callCases()),
                         [](const ::testing::TestParamInfo<CallCase>& p) {
                             std::string n = p.param.name;
                             // The threshold lies between the two steps (1/60 > 1/62 > 1/64), so
                             // no exact comparison of doubles is needed.
                             n += p.param.dt > 1.0 / 62.0 ? "_dt60" : "_dt64";
                             n = testsupport::testName(n);
                             return n;
                         });

class OzuAtDt : public ::testing::TestWithParam<double> {};

TEST_P(OzuAtDt, WithTheBellOffThePilotLampBlinksOneSecondLitOneDarkStartingLit) {
    const double dt = GetParam();
    // The bell is switched off through the menu, as a user would do it: the menu opens on entry 0,
    // the camera key moves to entry 1 and the door key switches it.
    OzuRig rig(dt);
    rig.send("onBotonMenu");
    rig.send("onBotonCamara"); // entry 1, the bell
    // Frames read through looksAt must be run with stepLooks or runLooksTo. The rig numbers its
    // looks back from the current frame, so frames run with a plain step in between would shift
    // them.
    rig.runLooksTo(kStart + 5);
    EXPECT_FALSE(rig.looksAt(kStart + 5).pilot);
    rig.send("onBotonAbrir"); // bell off between frames 6 and 7 of the engine
    const std::int64_t off = kStart + 5;
    // Frame off + 1 is the first one lit, and the second is counted from there: at 1/64 s off is
    // 6, dark is 6 + 1 + 64 = 71 and lit is 6 + 1 + 128 = 135. Both come from one sum that starts
    // at zero, as the rounding carries on through the dark second.
    const std::int64_t dark = off + 1 + floatFramesAtLeast(1.0f, dt);
    const std::int64_t lit = off + 1 + floatFramesAtLeast(2.0f, dt);
    rig.runLooksTo(lit + 2);
    EXPECT_TRUE(rig.looksAt(off + 1).pilot) << "lit in the first frame with the bell off";
    EXPECT_TRUE(rig.looksAt(dark - 1).pilot);
    EXPECT_FALSE(rig.looksAt(dark).pilot) << "dark once a second has passed";
    EXPECT_FALSE(rig.looksAt(lit - 1).pilot);
    EXPECT_TRUE(rig.looksAt(lit).pilot) << "lit again after two seconds";

    // The bell on again: dark in the next frame, and the count starts again from lit.
    rig.send("onBotonAbrir");
    rig.stepLooks();
    EXPECT_FALSE(rig.now().pilot);
    EXPECT_FLOAT_EQ(rig.oz->blink, 0.0f);
    // The lamp must be lit in the very next frame, which shows that blinking begins anew and does
    // not take up the old count.
    rig.send("onBotonAbrir");
    rig.stepLooks();
    EXPECT_TRUE(rig.now().pilot);
}

TEST_P(OzuAtDt, TheLampKeepsBlinkingWhileTheScreenIsOffAndAfterAVariantSwitchOrReset) {
    const double dt = GetParam();
    OzuRig rig(dt);
    rig.oz->campanaON = false;
    const std::int64_t from = kStart; // the bell was off from the start's frame on
    rig.send("onBotonMenu");
    rig.send("onBotonMenu"); // closed again: the screen is off
    rig.runLooksTo(kStart + 10);
    rig.send("SetModeloNOWIFI");
    rig.send("onOcultar");
    // The first lit frame is 2, so at 1/64 s the lamp goes dark in frame 66. The variant switch
    // and the reset fall in between, after frame 11, and must not move that frame.
    const std::int64_t dark = from + 1 + floatFramesAtLeast(1.0f, dt);
    rig.runLooksTo(dark + 1);
    EXPECT_FALSE(rig.oz->campanaON);
    EXPECT_TRUE(rig.looksAt(dark - 1).pilot);
    EXPECT_FALSE(rig.looksAt(dark).pilot);
}

TEST_P(OzuAtDt, AnUnansweredCallWithTheBellOffEndsAtTheSameFrameAsWithIt) {
    const double dt = GetParam();
    const Timing t = timing(dt);
    for (bool bell : {true, false}) {
        // Built inside the loop, so that the first rig is gone, and has cleared the application
        // instance, before the second sets it.
        OzuRig rig(dt);
        rig.oz->campanaON = bell;
        rig.send("emularLlamada");
        rig.runTo(kStart + t.ring + 2);
        EXPECT_EQ(rig.firstPage("", kStart + 1), kStart + t.ring) << "bell " << bell;
        // The call page one frame earlier shows that the screen went off exactly then and was not
        // off already.
        EXPECT_EQ(pageAt(rig, kStart + t.ring - 1), "pantallaLlamada");
    }
}

INSTANTIATE_TEST_SUITE_P(Dt, OzuAtDt, ::testing::Values(1.0 / 60.0, 1.0 / 64.0),
                         [](const ::testing::TestParamInfo<double>& p) {
                             return p.param > 1.0 / 62.0 ? std::string("dt60")
                                                         : std::string("dt64");
                         });

// --- pages, menu and variants, at once (no timing) --------------------------------------

TEST(Ozu, StartsSwitchedOffWithTheWifiLogoAndTheWifiMenuPictureWithTheBellOn) {
    // No message is sent, so these are the values left by the rig's setup and the start alone.
    OzuRig rig(1.0 / 60.0);
    EXPECT_TRUE(rig.off->activeSelf()) << "the switched-off page keeps the scene's activation";
    EXPECT_FALSE(rig.camera->activeSelf());
    EXPECT_FALSE(rig.call->activeSelf());
    EXPECT_FALSE(rig.menu->activeSelf());
    const auto l = rig.now();
    EXPECT_EQ(l.menuPicture, "menuCampanaOnWIFI");
    EXPECT_EQ(l.logo, "logoWifi");
    EXPECT_TRUE(l.wifiLamp) << "kept as the scene gives it until the first variant switch";
    EXPECT_FALSE(l.pilot);
    // The monitor lists all four pages, including the switched-off one that the rig leaves out of
    // its own record.
    EXPECT_EQ(rig.oz->Pantallas.size(), 4u);
}

// The picture depends on both the bell and the variant, the logo and the lamp on the variant
// alone, so each case states the bell, the picture and the logo separately.
struct MenuCase {
    const char* name;
    bool wifi;
    std::vector<const char*> keys; // sent after the menu was opened
    int highlighted;               // -1: menu closed
    bool bell;
    const char* picture;
    const char* logo;
};

void PrintTo(const MenuCase& c, std::ostream* os) {
    *os << c.name;
}

class OzuMenu : public ::testing::TestWithParam<MenuCase> {};

TEST_P(OzuMenu, KeysMoveTheHighlightSwitchTheBellAndPickThePicture) {
    const MenuCase& c = GetParam();
    OzuRig rig(1.0 / 60.0);
    // The variant is sent before the menu is opened, for Wi-Fi too, so that the lamp no longer has
    // the state the scene gave it.
    rig.send(c.wifi ? "SetModeloWIFI" : "SetModeloNOWIFI");
    rig.send("onBotonMenu");
    EXPECT_TRUE(rig.menu->activeSelf());
    for (const char* k : c.keys) {
        rig.send(k);
    }
    const auto l = rig.now();
    EXPECT_EQ(rig.menu->activeSelf(), c.highlighted >= 0) << c.name;
    // With the menu closed only its being closed is checked. With it open, exactly one entry may
    // be lit: several give -2, which matches no case.
    if (c.highlighted >= 0) {
        EXPECT_EQ(l.highlighted, c.highlighted) << c.name;
    }
    EXPECT_EQ(rig.oz->campanaON, c.bell) << c.name;
    EXPECT_EQ(l.menuPicture, c.picture) << c.name;
    EXPECT_EQ(l.logo, c.logo) << c.name;
    EXPECT_EQ(l.wifiLamp, c.wifi) << c.name;
}

// With four entries, numbered 0 to 3, the camera key goes one on and F1 one back, each wrapping
// round: F1 on 0 gives 3, and the camera key on 3 gives 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, OzuMenu,
    ::testing::Values(
        MenuCase{"opens on entry 0", true, {}, 0, true, "menuCampanaOnWIFI", "logoWifi"},
        MenuCase{"camera moves down",
                 true,
                 {"onBotonCamara", "onBotonCamara"},
                 2,
                 true,
                 "menuCampanaOnWIFI",
                 "logoWifi"},
        MenuCase{"F1 on entry 0 wraps to the last",
                 true,
                 {"onBotonF1"},
                 3,
                 true,
                 "menuCampanaOnWIFI",
                 "logoWifi"},
        MenuCase{"camera on the last wraps to entry 0",
                 false,
                 {"onBotonF1", "onBotonCamara"},
                 0,
                 true,
                 "menuCampanaOn",
                 "logoNoWifi"},
        MenuCase{"door on entry 1 switches the bell off",
                 true,
                 {"onBotonCamara", "onBotonAbrir"},
                 1,
                 false,
                 "menuCampanaOffWIFI",
                 "logoWifi"},
        MenuCase{"door on entry 1 without Wi-Fi",
                 false,
                 {"onBotonCamara", "onBotonAbrir"},
                 1,
                 false,
                 "menuCampanaOff",
                 "logoNoWifi"},
        MenuCase{"door twice on entry 1 switches it back",
                 false,
                 {"onBotonCamara", "onBotonAbrir", "onBotonAbrir"},
                 1,
                 true,
                 "menuCampanaOn",
                 "logoNoWifi"},
        MenuCase{"door on another entry does nothing",
                 true,
                 {"onBotonCamara", "onBotonCamara", "onBotonAbrir"},
                 2,
                 true,
                 "menuCampanaOnWIFI",
                 "logoWifi"},
        MenuCase{"answer in the menu does nothing",
                 true,
                 {"onBotonContestar"},
                 0,
                 true,
                 "menuCampanaOnWIFI",
                 "logoWifi"},
        MenuCase{"menu key closes it",
                 true,
                 {"onBotonCamara", "onBotonMenu"},
                 -1,
                 true,
                 "menuCampanaOnWIFI",
                 "logoWifi"},
        MenuCase{"variant switch in the open menu keeps page and bell",
                 true,
                 {"onBotonCamara", "onBotonAbrir", "SetModeloNOWIFI", "SetModeloWIFI"},
                 1,
                 false,
                 "menuCampanaOffWIFI",
                 "logoWifi"}),
    [](const ::testing::TestParamInfo<MenuCase>& p) {
        return testsupport::testName(p.param.name);
    });

// F1 first moves the selection to entry 3, so the 0 found while the menu is closed shows that
// closing it with the key resets the entry.
TEST(Ozu, TheMenuReopensOnEntryZeroAfterTheMenuKeyClosedIt) {
    OzuRig rig(1.0 / 60.0);
    rig.send("onBotonMenu");
    rig.send("onBotonF1");
    rig.send("onBotonMenu");
    EXPECT_EQ(rig.oz->menuItemSeleccionado, 0);
    rig.send("onBotonMenu");
    EXPECT_EQ(rig.now().highlighted, 0);
}

// A reset hides the menu without touching the selection, unlike the menu key, so entry 3 is still
// lit when it opens again.
TEST(Ozu, TheMenuOpensOnTheEntryLastSelectedAfterAReset) {
    OzuRig rig(1.0 / 60.0);
    rig.send("onBotonMenu");
    rig.send("onBotonF1");
    rig.send("onOcultar");
    EXPECT_FALSE(rig.menu->activeSelf());
    rig.send("onBotonMenu");
    EXPECT_EQ(rig.now().highlighted, 3);
}

TEST(Ozu, SwitchingToNoWifiWhileTheMenuIsHiddenChangesLampPictureAndLogo) {
    OzuRig rig(1.0 / 60.0);
    // The bell is set directly on the field, and the variant switch that follows has to pick the
    // picture for both states together.
    rig.oz->campanaON = false;
    rig.send("SetModeloNOWIFI");
    auto l = rig.now();
    EXPECT_FALSE(rig.menu->activeSelf());
    EXPECT_FALSE(l.wifiLamp);
    EXPECT_EQ(l.menuPicture, "menuCampanaOff");
    EXPECT_EQ(l.logo, "logoNoWifi");
    EXPECT_FALSE(rig.oz->campanaON);
    rig.send("SetModeloWIFI");
    l = rig.now();
    EXPECT_TRUE(l.wifiLamp);
    EXPECT_EQ(l.menuPicture, "menuCampanaOffWIFI");
    EXPECT_EQ(l.logo, "logoWifi");
}

// Another logo is put in place first, so that the check can tell a logo set by the switch from one
// that was there already.
TEST(Ozu, TheVariantsLogoReplacesTheOneTheSheetSetOnTheApplication) {
    OzuRig rig(1.0 / 60.0);
    portiqa::application::SetSnapshotLogo(OzuRig::texture("logoOZU"));
    rig.send("SetModeloNOWIFI");
    EXPECT_EQ(rig.now().logo, "logoNoWifi");
}

// Both call flags are true while nobody has answered or opened the door, so a key wrongly accepted
// with the screen off would show in them.
TEST(Ozu, AnswerAndDoorOutsideTheCallAndCameraAndF1OutsideTheMenuAreIgnored) {
    OzuRig rig(1.0 / 60.0);
    for (const char* k : {"onBotonContestar", "onBotonAbrir", "onBotonCamara", "onBotonF1"}) {
        rig.send(k);
    }
    EXPECT_TRUE(rig.oz->llamadaNoContestada);
    EXPECT_TRUE(rig.oz->llamadaNoAbierta);
    EXPECT_TRUE(rig.oz->campanaON);
    EXPECT_EQ(rig.oz->menuItemSeleccionado, 0);
    EXPECT_EQ(rig.oz->pantallaActual, portiqa::ozu::pantallas::off);
}

TEST(Ozu, TheCameraPageShowsOnlyThroughSetPantallaActual) {
    OzuRig rig(1.0 / 60.0);
    rig.oz->setPantallaActual(portiqa::ozu::pantallas::camara);
    EXPECT_TRUE(rig.camera->activeSelf());
    EXPECT_FALSE(rig.call->activeSelf());
    rig.send("onBotonMenu");
    EXPECT_TRUE(rig.menu->activeSelf());
    EXPECT_FALSE(rig.camera->activeSelf());
}

// The call is started over the open menu, with entry 1 selected and the bell off, and runs a few
// frames before the reset. The call, its routine and its page must go, while the three settings
// stay.
TEST(Ozu, ResetStopsTheCallSilencesAndSwitchesOffKeepingBellVariantAndEntry) {
    OzuRig rig(1.0 / 60.0);
    rig.send("SetModeloNOWIFI");
    rig.send("onBotonMenu");
    rig.send("onBotonCamara");
    rig.send("onBotonAbrir"); // bell off
    rig.send("emularLlamada");
    rig.runTo(kStart + 5);
    rig.send("onOcultar");
    EXPECT_FALSE(rig.call->activeSelf());
    EXPECT_TRUE(rig.audio->isSilent());
    EXPECT_EQ(rig.oz->routineCount(), 0u);
    EXPECT_FALSE(rig.oz->campanaON);
    EXPECT_FALSE(rig.oz->modeloWIFI);
    EXPECT_EQ(rig.oz->menuItemSeleccionado, 1);
}

// Without entries there is no last one to wrap to, so the selection must stay at 0 for both keys,
// and the menu still opens.
TEST(Ozu, AMenuWithoutEntriesIgnoresTheCameraAndF1Keys) {
    OzuRig rig(1.0 / 60.0, 0);
    rig.send("onBotonMenu");
    rig.send("onBotonCamara");
    rig.send("onBotonF1");
    EXPECT_EQ(rig.oz->menuItemSeleccionado, 0);
    EXPECT_TRUE(rig.menu->activeSelf());
}

// Built without OzuRig, which sets all the pages. The model is inactive while the one page is set,
// because the list is made when the monitor is first activated.
TEST(Ozu, PagesThatAreNotSetAreLeftOutOfTheList) {
    rt::Engine engine;
    rt::SceneObject* model = engine.createObject("modeloOZU(Clone)");
    model->setActive(false);
    rt::SceneObject* call = engine.createObject("pantallaLlamada", model);
    auto* oz = model->addComponent<portiqa::ozu>();
    oz->pantallaLlamada = call;
    model->setActive(true);
    // Stops the test here if the count is wrong, as the next line would read past the end of an
    // empty list.
    ASSERT_EQ(oz->Pantallas.size(), 1u);
    EXPECT_EQ(oz->Pantallas[0].get(), call);
}

} // namespace
