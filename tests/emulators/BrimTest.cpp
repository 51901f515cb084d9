/*
 * Checks the BRIM monitor component by sending it key and call messages in an engine stepped at a
 * fixed dt, then comparing pages, sounds, lamp and fields with what is expected. The call tests
 * are table-driven: each row gives messages and expected events as functions of Times, which turns
 * seconds and float-summed limits into frame numbers for the rate in use. The lamp tests follow
 * the blink frame by frame, and the key tests look at the state left after a single frame. Every
 * test builds its own BrimRig, so nothing carries over from one to the next. Messages go out
 * between frames; a page shows in the record only once a further frame has run.
 */
#include "BrimRig.h"
#include "support/TestName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <tuple>

using brimtest::BrimRig;

namespace {

// The rig's frame 1 ran the start; a call sent before the next frame begins in between, so
// "call frame k" is engine frame 1 + k. The call routine adds each frame's dt (as a float)
// at the end of the frame, so its limits fall on the first frame whose float sum exceeds
// them; a seconds wait of s begun in frame f resumes in frame f + s / dt.
constexpr std::int64_t kStart = 1;

// Predicts frames for one dt, so the same table row holds at both rates. Plain waits go through
// s(), while limits the routine reaches by adding dt go through crossing(); the two can differ by
// a frame and must not be swapped.
struct Times {
    double dt;
    /// Frames of the given seconds (whole at both rates used here).
    std::int64_t s(double seconds) const { return std::llround(seconds / dt); }
    /// The number of frames after which the float sum of dt first exceeds `limit`.
    std::int64_t crossing(float limit) const {
        // The sum must be a float built by one addition per frame, like the routine's own, because
        // rounding decides the frame in which the limit is passed. At 1/64 the additions are
        // exact: 512 of them give 8.0, which is not greater than 8.0, so the result is 513.
        float acc = 0.0f;
        std::int64_t k = 0;
        while (!(acc > limit)) {
            acc += static_cast<float>(dt);
            ++k;
        }
        return k;
    }
    // Ringing without an answer ends in this call frame: 513 at 1/64.
    std::int64_t ring() const { return crossing(8.0f); }
    // The second limit applies to the same running sum, which goes on from the ringing time
    // instead of starting at zero, and stands still during the voice. At 1/64 this is 961 frames.
    std::int64_t total() const { return crossing(15.0f); }
    /// The frame in which the voice's wait (clip plus 0.5 s) ends, for an answer sent after
    /// call frame a: the routine sees it at a + 1 and waits from there.
    std::int64_t voiceEnd(std::int64_t a) const { return a + 1 + s(BrimRig::kVoice + 0.5); }
    /// The door time-out after an answer sent after call frame a: a + 1 frames were counted
    /// while ringing, then every frame from the end of the voice on.
    std::int64_t timeoutAfterAnswer(std::int64_t a) const { return voiceEnd(a) + total() - a - 2; }
};

using At = std::function<std::int64_t(const Times&)>;

struct Action {
    At afterCallFrame; // sent between call frames k and k + 1
    const char* message;
};

// One event to look for in the finished record. Just the first occurrence is compared, so an event
// that comes too early fails the row as surely as one that is missing.
struct Expect {
    const char* what; // "page:NAME" ("page:" is the screen off) or a sound "play:clip"
    At callFrame;     // the first call frame where it happens; nullptr: never
};

// One call from its start to runTo. The messages are sent in list order when several fall after
// the same frame.
struct CallCase {
    const char* name;
    bool qova;
    bool bellOff;
    std::vector<Action> actions;
    // Number of call frames to run. It has to reach past the last expected event, and it also
    // bounds what "never" means: the event is absent up to here.
    At runTo;
    std::vector<Expect> expects;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CallCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const CallCase& c, std::ostream* os) {
    *os << c.name;
}

// An empty function, which the test recognises by its false value and turns into the expected
// frame -1.
const At never = nullptr;

// The rows cover the ways a call can end: time-out, answer, door, a new call and the menu key.
// Several sit one frame either side of a limit, so a change in the order of the routine's checks
// shows up here.
std::vector<CallCase> callCases() {
    return {
        {"unanswered",
         false,
         false,
         {},
         [](const Times& t) { return t.ring() + 10; },
         {{"page:pantallaLlamada",
           [](const Times&) {
               return 1;
           }},
          {"page:",
           [](const Times& t) {
               return t.ring();
           }},
          {"stop:timbre",
           [](const Times& t) {
               return t.ring();
           }},
          {"play:puedesAbrirmeLaPuertaEN", never}}},
        {"answered early",
         false,
         false,
         {{[](const Times& t) { return t.s(0.5); }, "onBotonContestar"}},
         [](const Times& t) { return t.timeoutAfterAnswer(t.s(0.5)) + 10; },
         {{"stop:timbre",
           [](const Times& t) {
               // The key itself stops the bell, so the sound carries the number of the frame just
               // finished. The voice comes one frame later, when the routine next runs and sees
               // the answer.
               return t.s(0.5);
           }},
          {"play:puedesAbrirmeLaPuertaEN",
           [](const Times& t) {
               return t.s(0.5) + 1;
           }},
          {"page:",
           [](const Times& t) {
               // With a = 32 at 1/64, the voice ends at 32 + 1 + 192 = 225. The ringing has used
               // 33 of the 961 frames, so 928 remain, counted from 225 itself, and the screen goes
               // off at 1152.
               return t.timeoutAfterAnswer(t.s(0.5));
           }},
          {"oneshot:puertaAbiertaEN", never}}},
        {"answered in the last frame of ringing",
         false,
         false,
         {{[](const Times& t) { return t.ring() - 2; }, "onBotonContestar"}},
         [](const Times& t) { return t.timeoutAfterAnswer(t.ring() - 2) + 10; },
         {{"play:puedesAbrirmeLaPuertaEN",
           [](const Times& t) {
               // The routine sees the answer in frame ring() - 1, the last one in which the sum
               // has not yet passed 8 s.
               return t.ring() - 1;
           }},
          {"page:",
           [](const Times& t) {
               // Equal to the time-out of the early answer, since a cancels out of the formula:
               // s(3.0) + total() - 1, or 1152 at 1/64. Answering later neither lengthens nor
               // shortens the call.
               return t.timeoutAfterAnswer(t.ring() - 2);
           }}}},
        {"answered one frame too late",
         false,
         false,
         {{[](const Times& t) { return t.ring() - 1; }, "onBotonContestar"}},
         [](const Times& t) { return t.ring() + 300; },
         {{"page:",
           [](const Times& t) {
               // The answer could first be seen in frame ring(), but in that frame the sum passes
               // the limit, and the time-out wins over the waiting answer.
               return t.ring();
           }},
          {"play:puedesAbrirmeLaPuertaEN", never}}},
        {"door opened without answering",
         false,
         false,
         {{[](const Times& t) { return t.s(1.0); }, "onBotonAbrir"}},
         [](const Times& t) { return t.s(1.0) + 1 + t.s(5.0) + 10; },
         {{"oneshot:puertaAbiertaEN",
           [](const Times& t) {
               return t.s(1.0) + 1;
           }},
          {"page:",
           [](const Times& t) {
               // The 5 s start when the routine sees the key, not when it is pressed. At 1/60 the
               // key follows frame 60, the clip plays in 61 and the screen goes off in 361.
               return t.s(1.0) + 1 + t.s(5.0);
           }},
          {"stop:timbre", never},
          {"play:puedesAbrirmeLaPuertaEN", never}}},
        {"door opened during the voice",
         false,
         false,
         {{[](const Times& t) { return t.s(0.5); }, "onBotonContestar"},
          {[](const Times& t) { return t.s(0.5) + 1 + t.s(1.0); }, "onBotonAbrir"}},
         [](const Times& t) { return t.voiceEnd(t.s(0.5)) + t.s(5.0) + 10; },
         {{"oneshot:puertaAbiertaEN",
           [](const Times& t) {
               // The key is pressed one second into the voice, but the routine is in its wait and
               // acts on it when that ends. At 1/60 the key follows frame 91 and the door clip
               // plays in 211, so the press has to be remembered until then.
               return t.voiceEnd(t.s(0.5));
           }},
          {"page:",
           [](const Times& t) {
               return t.voiceEnd(t.s(0.5)) + t.s(5.0);
           }}}},
        {"door opened after the voice",
         false,
         false,
         {{[](const Times& t) { return t.s(0.5); }, "onBotonContestar"},
          {[](const Times& t) { return t.voiceEnd(t.s(0.5)) + t.s(1.0); }, "onBotonAbrir"}},
         [](const Times& t) { return t.voiceEnd(t.s(0.5)) + t.s(6.0) + 10; },
         {{"play:puedesAbrirmeLaPuertaEN",
           [](const Times& t) {
               return t.s(0.5) + 1;
           }},
          {"oneshot:puertaAbiertaEN",
           [](const Times& t) {
               return t.voiceEnd(t.s(0.5)) + t.s(1.0) + 1;
           }},
          {"page:",
           [](const Times& t) {
               // Made up of the key one second after the voice, one frame until it is seen and the
               // 5 s hold: at 1/60, 211 + 60 + 1 + 300 = 572.
               return t.voiceEnd(t.s(0.5)) + t.s(6.0) + 1;
           }}}},
        {"bell off rings silently until the time-out",
         true,
         true,
         {},
         [](const Times& t) { return t.ring() + 10; },
         {{"page:pantallaLlamada",
           [](const Times&) {
               // The bell setting mutes the clip only; the call page appears and times out as
               // usual.
               return 1;
           }},
          {"play:timbre", never},
          {"page:",
           [](const Times& t) {
               return t.ring();
           }}}},
        {"bell off still plays the voice",
         true,
         true,
         {{[](const Times& t) { return t.s(2.0); }, "onBotonContestar"}},
         [](const Times& t) { return t.s(2.0) + 30; },
         {{"play:timbre", never},
          {"play:puedesAbrirmeLaPuertaEN",
           [](const Times& t) {
               return t.s(2.0) + 1;
           }}}},
        {"a second call restarts ringing",
         false,
         false,
         {{[](const Times& t) { return t.s(4.0); }, "emularLlamada"}},
         [](const Times& t) { return t.s(4.0) + t.ring() + 10; },
         {{"page:",
           [](const Times& t) {
               // The first call's routine must be gone by now. Were it still running, it would
               // switch the screen off at ring(), and that earlier frame would be the one found.
               return t.s(4.0) + t.ring();
           }}}},
        {"the menu key of the QOVA ends a ringing call and opens the menu",
         true,
         false,
         {{[](const Times& t) { return t.s(2.0); }, "onBotonMenu"}},
         [](const Times& t) { return t.ring() + 60; },
         {{"stop:timbre",
           [](const Times& t) {
               return t.s(2.0);
           }},
          {"page:pantallaMenu",
           [](const Times& t) {
               // The stop belongs to the key and so to the frame before; the page is first
               // recorded in the next frame. The run goes on past ring() to show that the ended
               // call does not later switch the menu off.
               return t.s(2.0) + 1;
           }},
          {"page:", never}}},
        {"the menu key of the surface-mount model does not end a call",
         false,
         false,
         {{[](const Times& t) { return t.s(2.0); }, "onBotonMenu"},
          {[](const Times& t) { return t.s(2.5); }, "onBotonCamara"},
          {[](const Times& t) { return t.s(3.0); }, "onBotonF1"}},
         [](const Times& t) { return t.ring() + 10; },
         {{"page:pantallaMenu", never},
          {"stop:timbre",
           [](const Times& t) {
               // None of the three keys may disturb the call: the bell stops at the same frame as
               // in an unanswered one.
               return t.ring();
           }},
          {"page:",
           [](const Times& t) {
               return t.ring();
           }}}},
    };
}

class BrimCall : public ::testing::TestWithParam<std::tuple<double, CallCase>> {};

// Plays one row at one rate, then searches the record. Nothing is checked during the run, so every
// expectation of the row is reported even when an earlier one fails.
TEST_P(BrimCall, ChangesStateAtItsFrameAndNotOneBefore) {
    const auto& [dt, c] = GetParam();
    const Times t{dt};
    BrimRig rig(dt);
    if (c.qova) {
        rig.send("activaQOVA");
    }
    // Set after the variant message, because a variant switch can turn the bell back on, as the
    // activaSuperficie lamp test shows.
    rig.b->campanaON = !c.bellOff;
    rig.send("emularLlamada");
    const std::int64_t runTo = c.runTo(t);
    for (std::int64_t k = 0; k < runTo; ++k) {
        for (const auto& a : c.actions) {
            // At this point k call frames have run, so the message falls between frames k and k +
            // 1; with k = 0 it follows the call directly.
            if (a.afterCallFrame(t) == k) {
                rig.send(a.message);
            }
        }
        rig.tick();
    }
    for (const auto& e : c.expects) {
        const std::string what = e.what;
        // Call frames become engine frames here: call frame 513 is engine frame 514. A search that
        // finds nothing gives -1, so "never" compares equal to it.
        const std::int64_t expected = e.callFrame ? kStart + e.callFrame(t) : -1;
        std::int64_t seen = -1;
        if (what.rfind("page:", 0) == 0) {
            // Starts after frame 1, where the screen was still off before the call; "page:" must
            // not match that.
            seen = rig.firstPage(what.substr(5), kStart + 1);
        } else {
            // Sounds are searched from frame 1 on, since one made by the call message itself can
            // carry that number.
            seen = rig.firstSound(what, kStart);
        }
        EXPECT_EQ(seen, expected) << c.name << " at dt " << dt << ": " << what;
    }
}

// Both rates are needed: 1/64 is exact in binary, so its sums land right on the limits, while 1/60
// is rounded and drifts.
INSTANTIATE_TEST_SUITE_P(Timelines, BrimCall,
                         ::testing::Combine(::testing::Values(1.0 / 60.0, 1.0 / 64.0),
                                            ::testing::ValuesIn(callCases())),
                         [](const auto& p) {
                             // GoogleTest wants unique names without spaces. The rate is appended
                             // because each case name occurs once per dt.
                             std::string n = testsupport::testName(std::get<1>(p.param).name);
                             return n + (std::get<0>(p.param) == 1.0 / 60.0 ? "_60" : "_64");
                         });

// The pilot lamp, at both rates: it blinks 1 s lit and 1 s dark while the bell is off.
class BrimLamp : public ::testing::TestWithParam<double> {
protected:
    /// Switches the bell off through the QOVA's menu: menu, door (bell page), door.
    static void bellOff(BrimRig& rig) {
        // Has to come first, as the surface-mount model ignores the menu key. The keys act at once
        // and no frame runs in between, so the blink starts at the frame number the caller reads
        // afterwards.
        rig.send("activaQOVA");
        rig.send("onBotonMenu");
        rig.send("onBotonAbrir");
        rig.send("onBotonAbrir");
    }
};

// At 1/60, f is 1 and F is 60: lit in frames 2 to 60, dark from 61 to 120, lit from 121 and dark
// again at 181. Both sides of the first two changes are checked, so a shift by one frame fails.
TEST_P(BrimLamp, BlinksOneSecondLitAndOneSecondDarkOnceTheBellIsOff) {
    const Times t{GetParam()};
    const std::int64_t F = t.s(1.0);
    BrimRig rig(t.dt);
    bellOff(rig);
    const std::int64_t f = rig.now();
    EXPECT_FALSE(rig.b->campanaON);
    EXPECT_TRUE(rig.lamp->activeSelf()) << "lit at once";
    rig.tickTo(f + 3 * F + 1);
    EXPECT_TRUE(rig.litAt(f + 1));
    EXPECT_TRUE(rig.litAt(f + F - 1));
    EXPECT_FALSE(rig.litAt(f + F));
    EXPECT_FALSE(rig.litAt(f + 2 * F - 1));
    EXPECT_TRUE(rig.litAt(f + 2 * F));
    EXPECT_FALSE(rig.litAt(f + 3 * F));
    // One line for each second completed by frame f + 3F.
    EXPECT_EQ(rig.log.count(rt::LogLevel::Info, "rutinaPilotoParpadea"), 3u);
    EXPECT_EQ(rig.pageAt(f + 1), "") << "the bell page closed to off";
}

// A refresh must replace the running blink. If the old one survived, it would still change the
// lamp at f + 2F, frame 121 at 1/60, while the new one, started at 91, holds it lit until 151.
TEST_P(BrimLamp, EachRefreshRestartsOneBlinkLit) {
    const Times t{GetParam()};
    const std::int64_t F = t.s(1.0);
    BrimRig rig(t.dt);
    bellOff(rig);
    const std::int64_t f = rig.now();
    rig.tickTo(f + F + F / 2); // half-way through the dark second
    ASSERT_FALSE(rig.lamp->activeSelf());
    const std::int64_t g = rig.now();
    rig.send("onBotonMenu"); // the menu opens: a refresh
    rig.send("onBotonCamara");
    rig.send("emularLlamada"); // the call page: another refresh
    EXPECT_EQ(rig.b->routineCount("rutinaPilotoParpadea"), 1u);
    rig.tickTo(g + 2 * F + 1);
    EXPECT_TRUE(rig.litAt(g + 1));
    EXPECT_TRUE(rig.litAt(g + F - 1));
    EXPECT_FALSE(rig.litAt(g + F));
    EXPECT_TRUE(rig.litAt(g + 2 * F));
    EXPECT_EQ(rig.pageAt(g + 1), "pantallaLlamada");
    EXPECT_EQ(rig.countSound("play:timbre"), 0) << "the call rings silently";
}

// The lamp must go dark and its routine must end together; a routine left running would light it
// again within the three seconds watched here.
TEST_P(BrimLamp, AVariantSwitchTurnsTheBellBackOnAndTheLampDark) {
    const Times t{GetParam()};
    BrimRig rig(t.dt);
    bellOff(rig);
    rig.tickTo(rig.now() + t.s(0.5));
    ASSERT_TRUE(rig.lamp->activeSelf());
    const std::int64_t g = rig.now();
    rig.send("activaSuperficie");
    EXPECT_TRUE(rig.b->campanaON);
    EXPECT_FALSE(rig.lamp->activeSelf());
    EXPECT_EQ(rig.b->routineCount("rutinaPilotoParpadea"), 0u);
    rig.tickTo(g + t.s(3.0));
    for (std::int64_t k = g + 1; k <= g + t.s(3.0); ++k) {
        ASSERT_FALSE(rig.litAt(k)) << "frame " << k;
    }
}

// Hiding ends the call routine but leaves one blink, because the lamp reports the bell setting and
// that outlives the call. The checks run without a frame in between, so onOcultar must do all of
// it at once.
TEST_P(BrimLamp, HidingWhileTheBellIsOffRestartsTheBlinkLit) {
    const Times t{GetParam()};
    BrimRig rig(t.dt);
    bellOff(rig);
    rig.send("emularLlamada");
    // The call restarted the blink, so 1.5 s later the lamp is in the middle of its dark second.
    rig.tickTo(rig.now() + t.s(1.5)); // a silent call, the lamp dark
    ASSERT_FALSE(rig.lamp->activeSelf());
    rig.send("onOcultar");
    EXPECT_EQ(rig.b->routineCount("rutinaLlamada"), 0u);
    EXPECT_EQ(rig.b->routineCount("rutinaPilotoParpadea"), 1u);
    EXPECT_TRUE(rig.lamp->activeSelf());
    EXPECT_FALSE(rig.call->activeSelf());
    EXPECT_FALSE(rig.b->campanaON) << "the bell, the variant and the entry are kept";
    EXPECT_TRUE(rig.b->modoQOVA);
}

INSTANTIATE_TEST_SUITE_P(Rates, BrimLamp, ::testing::Values(1.0 / 60.0, 1.0 / 64.0),
                         [](const auto& p) { return p.param == 1.0 / 60.0 ? "dt60" : "dt64"; });

// The keys, which act at once: a sequence of messages and the state it leaves.
struct KeyCase {
    const char* name;
    bool qova;
    std::vector<const char*> messages;
    const char* page; // the recorded page ("" while off)
    // Expected menuItemSeleccionado, also with the menu closed: a call or a variant switch keeps
    // the entry, while closing the menu with its own key sets it back to 0.
    int selected;
    bool bell;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class BrimKeys : public ::testing::TestWithParam<KeyCase> {};

// Sends the messages with no frames between them and then runs a single frame, which is needed for
// the page to be recorded.
TEST_P(BrimKeys, LeaveTheScreenInItsState) {
    const KeyCase& c = GetParam();
    BrimRig rig;
    if (c.qova) {
        rig.send("activaQOVA");
    }
    for (const char* m : c.messages) {
        rig.send(m);
    }
    rig.tick();
    EXPECT_EQ(rig.pageAt(rig.now()), c.page);
    EXPECT_EQ(rig.b->menuItemSeleccionado, c.selected);
    EXPECT_EQ(rig.b->campanaON, c.bell);
    EXPECT_TRUE(rig.off->activeSelf()) << "the switched-off page stays behind the others";
    // The highlights are compared only while the menu shows; exactly the selected one may be
    // active.
    if (rig.menu->activeSelf()) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(rig.items[static_cast<std::size_t>(i)]->activeSelf(), i == c.selected)
                << "highlight " << i;
        }
    }
    if (rig.bell->activeSelf()) {
        // Despite its name, this object is active while the bell is on and inactive once it is
        // off.
        EXPECT_EQ(rig.bellOn->activeSelf(), c.bell);
    }
}

// The camera key steps 0, 1, 2, 3 and back to 0, F1 goes the other way, and the door key acts on
// entry 0 alone. Rows that pass through the bell page twice show that the setting toggles.
INSTANTIATE_TEST_SUITE_P(
    Menu, BrimKeys,
    ::testing::Values(
        KeyCase{"menu opens on entry 0", true, {"onBotonMenu"}, "pantallaMenu", 0, true},
        KeyCase{
            "camera moves down", true, {"onBotonMenu", "onBotonCamara"}, "pantallaMenu", 1, true},
        KeyCase{"camera on entry 3 wraps to entry 0",
                true,
                {"onBotonMenu", "onBotonCamara", "onBotonCamara", "onBotonCamara", "onBotonCamara"},
                "pantallaMenu",
                0,
                true},
        KeyCase{"F1 on entry 0 selects entry 3",
                true,
                {"onBotonMenu", "onBotonF1"},
                "pantallaMenu",
                3,
                true},
        KeyCase{"F1 moves up",
                true,
                {"onBotonMenu", "onBotonF1", "onBotonF1"},
                "pantallaMenu",
                2,
                true},
        KeyCase{"door on entry 1 does nothing",
                true,
                {"onBotonMenu", "onBotonCamara", "onBotonAbrir"},
                "pantallaMenu",
                1,
                true},
        KeyCase{"door on entry 2 does nothing",
                true,
                {"onBotonMenu", "onBotonCamara", "onBotonCamara", "onBotonAbrir"},
                "pantallaMenu",
                2,
                true},
        KeyCase{"door on entry 3 does nothing",
                true,
                {"onBotonMenu", "onBotonF1", "onBotonAbrir"},
                "pantallaMenu",
                3,
                true},
        KeyCase{"door on entry 0 opens the bell page",
                true,
                {"onBotonMenu", "onBotonAbrir"},
                "pantallaMenuCampana",
                0,
                true},
        KeyCase{"menu key on the bell page goes back to the menu",
                true,
                {"onBotonMenu", "onBotonAbrir", "onBotonMenu"},
                "pantallaMenu",
                0,
                true},
        KeyCase{"menu key on the menu closes it and forgets the entry",
                true,
                {"onBotonMenu", "onBotonCamara", "onBotonCamara", "onBotonMenu"},
                "",
                0,
                true},
        KeyCase{"door on the bell page switches the bell off and closes the menu",
                true,
                {"onBotonMenu", "onBotonAbrir", "onBotonAbrir"},
                "",
                0,
                false},
        KeyCase{"the bell page shows the bell off",
                true,
                {"onBotonMenu", "onBotonAbrir", "onBotonAbrir", "onBotonMenu", "onBotonAbrir"},
                "pantallaMenuCampana",
                0,
                false},
        KeyCase{"the bell page switches it on again",
                true,
                {"onBotonMenu", "onBotonAbrir", "onBotonAbrir", "onBotonMenu", "onBotonAbrir",
                 "onBotonAbrir"},
                "",
                0,
                true},
        KeyCase{"the menu key opens the menu on the entry last selected",
                true,
                {"onBotonMenu", "onBotonCamara", "emularLlamada", "onBotonMenu"},
                "pantallaMenu",
                1,
                true},
        KeyCase{"answer and door outside a call do nothing",
                true,
                {"onBotonContestar", "onBotonAbrir"},
                "",
                0,
                true},
        KeyCase{"surface-mount: menu, camera and F1 do nothing",
                false,
                {"onBotonMenu", "onBotonCamara", "onBotonF1", "onBotonAbrir"},
                "",
                0,
                true},
        KeyCase{"switching to surface-mount closes the menu",
                true,
                {"onBotonMenu", "onBotonCamara", "activaSuperficie", "onBotonMenu"},
                "",
                1,
                true}),
    [](const ::testing::TestParamInfo<KeyCase>& p) { return testsupport::testName(p.param.name); });

TEST(Brim, StartsSwitchedOffSurfaceMountedWithTheBellOn) {
    BrimRig rig;
    EXPECT_EQ(rig.b->pantallaActual, portiqa::brim::pantallas::off);
    EXPECT_FALSE(rig.b->modoQOVA);
    EXPECT_TRUE(rig.b->campanaON);
    EXPECT_TRUE(rig.off->activeSelf());
    // The rig's page list leaves out the switched-off page, which is why that one is checked
    // separately as active.
    for (rt::SceneObject* p : rig.pages) {
        EXPECT_FALSE(p->activeSelf()) << p->name();
    }
    EXPECT_FALSE(rig.lamp->activeSelf());
    EXPECT_EQ(rig.b->Pantallas.size(), 5u);
}

TEST(Brim, TheVariantsSwapTheHousingMaterial) {
    BrimRig rig;
    rig.send("activaQOVA");
    EXPECT_EQ(rig.housingRenderer->sharedMaterial(), rig.b->carcasaQOVA);
    EXPECT_TRUE(rig.b->modoQOVA);
    rig.send("activaSuperficie");
    EXPECT_EQ(rig.housingRenderer->sharedMaterial(), rig.b->carcasaNormal);
    EXPECT_FALSE(rig.b->modoQOVA);
}

// The page and the call routine are independent here: the switch hides the page, yet the routine
// keeps its count and stops the bell in the same frame as an undisturbed call.
TEST(Brim, AVariantSwitchSwitchesTheScreenOffButLetsTheCallRunOut) {
    const Times t{1.0 / 60.0};
    BrimRig rig;
    rig.send("emularLlamada");
    rig.tickTo(kStart + t.s(2.0));
    rig.send("activaQOVA");
    EXPECT_FALSE(rig.call->activeSelf());
    EXPECT_EQ(rig.b->routineCount("rutinaLlamada"), 1u);
    rig.send("onBotonContestar"); // not on the call page any more: ignored
    rig.tickTo(kStart + t.ring() + 5);
    EXPECT_EQ(rig.firstSound("stop:timbre"), kStart + t.ring());
    EXPECT_EQ(rig.firstSound("play:puedesAbrirmeLaPuertaEN"), -1);
}

TEST(Brim, TheCameraPageIsShownByNameAndTheMenuKeyLeavesIt) {
    BrimRig rig;
    rig.send("activaQOVA");
    // The page travels as a string argument, either a name or a number in digits, and "1" is the
    // camera.
    rt::sendMessage(*rig.model, "setPantallaActual", rt::Value(std::string("camara")));
    EXPECT_TRUE(rig.camera->activeSelf());
    rig.send("onBotonCamara"); // outside the menu: nothing
    EXPECT_TRUE(rig.camera->activeSelf());
    rig.send("onBotonMenu");
    EXPECT_FALSE(rig.camera->activeSelf());
    EXPECT_TRUE(rig.menu->activeSelf());
    rt::sendMessage(*rig.model, "setPantallaActual", rt::Value(std::string("1")));
    EXPECT_TRUE(rig.camera->activeSelf()) << "by number too";
    rig.send("emularLlamada");
    EXPECT_FALSE(rig.camera->activeSelf());
    EXPECT_TRUE(rig.call->activeSelf());
}

TEST(Brim, AnUnknownPageNameIsLoggedAndChangesNothing) {
    BrimRig rig;
    rt::sendMessage(*rig.model, "setPantallaActual", rt::Value(std::string("galeria")));
    EXPECT_EQ(rig.log.count(rt::LogLevel::Error, "'galeria' is no page"), 1u);
    EXPECT_EQ(rig.b->pantallaActual, portiqa::brim::pantallas::off);
}

// The menu and bell fields stay null, and just the off, camera and call pages are collected. A
// call after the menu key shows that the component still works.
TEST(Brim, AModelWithoutMenusKeepsItsThreePagesAndIgnoresTheMenuKey) {
    BrimRig rig(1.0 / 60.0, false);
    EXPECT_EQ(rig.b->Pantallas.size(), 3u);
    rig.send("activaQOVA");
    rig.send("onBotonMenu"); // the menu page is not there: nothing shows, nothing breaks
    rig.send("emularLlamada");
    EXPECT_TRUE(rig.call->activeSelf());
}

TEST(Brim, HidingSilencesARingingCallAndSwitchesTheScreenOff) {
    const Times t{1.0 / 60.0};
    BrimRig rig;
    rig.send("emularLlamada");
    rig.tickTo(kStart + t.s(1.0));
    ASSERT_EQ(rig.audio->playingClipName(), "timbre");
    rig.send("onOcultar");
    EXPECT_TRUE(rig.audio->isSilent());
    // No routine at all is left, unlike hiding with the bell off, where the blink goes on.
    EXPECT_EQ(rig.b->routineCount(), 0u);
    EXPECT_EQ(rig.b->pantallaActual, portiqa::brim::pantallas::off);
    EXPECT_FALSE(rig.call->activeSelf());
    EXPECT_FALSE(rig.lamp->activeSelf());
    rig.tickTo(kStart + t.ring() + 5);
    // The count covers the whole record, so the 1 is the ring from before the hiding.
    EXPECT_EQ(rig.countSound("play:timbre"), 1) << "the bell does not ring again";
}

} // namespace
