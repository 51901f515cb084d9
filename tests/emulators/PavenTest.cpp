/*
 * Runs the monitor through whole calls and single key presses and compares what it shows, lights
 * and plays with the expected frame. The call tests work from a table whose times are functions of
 * a Timing, so one case gives frame numbers for steps of both 1/60 and 1/64 s. Presses are sent
 * between two frames and states are recorded at the end of a tick, so a press appears in the
 * records one frame later at the earliest. The page, menu and digit tests reach a page by its
 * keys, and several read the live objects without running a frame.
 */
#include "PavenRig.h"
#include "support/TestName.h"

#include "platform/analytics/Analytics.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using paventest::PavenRig;
using paventest::Timing;

namespace {

// The rig's frame 1 runs the start; a call is started between frames 1 and 2, so "call
// frame k" is engine frame 1 + k, and a button "after call frame k" is pressed between
// engine frames 1 + k and 2 + k. The call routine adds each frame's time at the end of the
// frame, as a float: it has counted k frames at the end of call frame k.
constexpr std::int64_t kStart = 1;
// Call frame 0 is engine frame 1, which the rig recorded before the call was made. At 1/60 s, two
// seconds into the call is call frame 120 and so engine frame 121.
std::int64_t callFrame(std::int64_t k) {
    return kStart + k;
}

using At = std::function<std::int64_t(const Timing&)>;

struct Press {
    // A value of 120 means the press is sent once call frame 120 has been recorded and before call
    // frame 121 runs.
    At afterCallFrame;
    const char* message; // a monitor operation, or "key0".."key3" for a page key
};

struct Change {
    const char* what;  // an observable of the rig, or "sound" for a sound operation
    const char* value; // the value it takes, or the sound operation ("play:timbre")
    At callFrame;      // the call frame at which it first shows; nullptr: never
};

// One call from its start to its end. The run has to reach the last expected change, since a
// change later than `runTo` is never recorded and counts as not seen. The order of `presses`
// matters only for presses that fall on the same frame, because the run looks through the whole
// list at every frame.
struct CallCase {
    const char* name;
    bool doNotDisturb;
    std::vector<Press> presses;
    At runTo;
    std::vector<Change> changes;
};

// The prefix decides the route: "key0" becomes page key 0, its digit taken from index 3, and any
// other string goes to the rig's send unchanged. A monitor operation whose name began with "key"
// would therefore be taken for a page key.
void press(PavenRig& rig, const std::string& m) {
    if (m.rfind("key", 0) == 0) {
        rig.key(m[3] - '0');
    } else {
        rig.send(m.c_str());
    }
}

// The table is a function-local static, so it is built at its first use, whichever of the
// parameter list and the tests comes first. Its times stay functions because a frame count exists
// only once a test supplies its dt.
const std::vector<CallCase>& callCases() {
    // Times of the case, in call frames at the rig's dt.
    static const auto s = [](double seconds) {
        // The seconds are captured by value because the closure outlives this call. s(2.0) gives
        // 120 frames at 1/60 s and 128 at 1/64 s.
        return [seconds](const Timing& t) {
            return t.frames(seconds);
        };
    };
    static const std::vector<CallCase> cases = {
        {"unanswered",
         false,
         {},
         [](const Timing& t) { return t.k8 + 10; },
         {{"page", "PantallaLlamada",
           [](const Timing&) {
               return 1;
           }},
          {"lamp", "blink",
           [](const Timing&) {
               return 1;
           }},
          {"menuKey", "off",
           [](const Timing&) {
               return 1;
           }},
          {"lit", "ledOff",
           [](const Timing& t) {
               // The start already leaves the material at ledOff and the call's first frame turns
               // it to ledOn, so the first change back to ledOff marks the end of the first lit
               // half second: call frame 30 at 1/60 s, call frame 32 at 1/64 s.
               return t.frames(0.5);
           }},
          {"page", "PantallaOff",
           [](const Timing& t) {
               // Ringing ends in the frame whose summed time goes beyond 8 s, not in the one that
               // reaches it. At 1/64 s the float sums are exact: 512 frames make 8.0, so the page
               // closes in call frame 513.
               return t.k8;
           }},
          {"lamp", "off",
           [](const Timing& t) {
               return t.k8;
           }},
          {"menuKey", "on",
           [](const Timing& t) {
               return t.k8;
           }},
          {"sound", "stop:timbre",
           [](const Timing& t) {
               return t.k8;
           }},
          {"sound", "play:puedesAbrirmeLaPuertaEN", nullptr}}},
        {"unanswered with do-not-disturb",
         true,
         {},
         [](const Timing& t) { return t.k8 + 10; },
         {{"lamp", "blink",
           [](const Timing&) {
               // Do-not-disturb is switched on after frame 1 was recorded, so the notification
               // goes from off to on in the first call frame. The entry below that expects no
               // "off" thus checks that it does not go out again during the call.
               return 1;
           }},
          {"notification", "off", nullptr},
          {"sound", "play:timbre", nullptr},
          {"page", "PantallaOff",
           [](const Timing& t) {
               return t.k8;
           }},
          {"menuKey", "on",
           [](const Timing& t) {
               return t.k8;
           }}}},
        {"answered at 2 s",
         false,
         {{s(2.0), "onBotonContestar"}},
         [](const Timing& t) { return t.frames(3.0) + t.k15 + 10; },
         {{"sound", "stop:timbre", s(2.0)},
          {"icons", "talk",
           [](const Timing& t) {
               // At 1/60 s the press comes after call frame 120 was recorded, so 121 is the first
               // record that can show the icon. The voice clip is also expected at 121, when the
               // call routine next runs, while the bell's stop above is expected at 120, in the
               // press itself.
               return t.frames(2.0) + 1;
           }},
          {"sound", "play:puedesAbrirmeLaPuertaEN",
           [](const Timing& t) {
               return t.frames(2.0) + 1;
           }},
          // The lamp blinks on through the clip and is steady half a second after it.
          {"lamp", "on",
           [](const Timing& t) {
               // The rig's voice clip lasts 2.5 s, so clip and pause make 3 s. At 1/60 s that is
               // call frame 121 + 180 = 301.
               return t.frames(2.0) + 1 + t.frames(3.0);
           }},
          // The clip's wait is not counted: 15 s of call time later plus the wait.
          {"page", "PantallaOff",
           [](const Timing& t) {
               // At 1/64 s the wait is 192 frames and the sum first exceeds 15 s after 961, so the
               // page closes in call frame 192 + 961 - 1 = 1152. The moment of the answer does not
               // enter the sum, because the time spent ringing counts towards the 15 s.
               return t.frames(3.0) + t.k15 - 1;
           }},
          {"icons", "",
           [](const Timing& t) {
               return t.frames(3.0) + t.k15 - 1;
           }},
          {"sound", "oneshot:puertaAbiertaEN", nullptr}}},
        {"answered in the last frame of ringing comes too late",
         false,
         {{[](const Timing& t) { return t.k8 - 1; }, "onBotonContestar"}},
         [](const Timing& t) { return t.k8 + 10; },
         {{"page", "PantallaOff",
           [](const Timing& t) {
               // The frame after the press is the very one in which the ringing time runs out. The
               // time-out wins over the answer, so the page closes and the voice clip is not
               // played.
               return t.k8;
           }},
          {"sound", "play:puedesAbrirmeLaPuertaEN", nullptr}}},
        {"door opened while ringing",
         false,
         {{s(1.0), "onBotonAbrir"}},
         [](const Timing& t) { return t.frames(9.0) + 10; },
         {{"icons", "door",
           [](const Timing& t) {
               return t.frames(1.0) + 1;
           }},
          {"lamp", "off",
           [](const Timing& t) {
               return t.frames(1.0) + 1;
           }},
          {"sound", "oneshot:puertaAbiertaEN",
           [](const Timing& t) {
               return t.frames(1.0) + 1;
           }},
          {"sound", "stop:timbre", nullptr},
          {"icons", "",
           [](const Timing& t) {
               return t.frames(1.0) + 1 + t.frames(3.0);
           }},
          {"menuKey", "on",
           [](const Timing& t) {
               return t.frames(1.0) + 1 + t.frames(3.0);
           }},
          {"page", "PantallaOff",
           [](const Timing& t) {
               // The door icon stays for 3 s and the page for 5 s more: at 1/60 s, call frame 61 +
               // 180 + 300 = 541. That is later than an unanswered call ends, so this also shows
               // that opening the door replaces the ringing time-out.
               return t.frames(1.0) + 1 + t.frames(3.0) + t.frames(5.0);
           }}}},
        {"answered then the door opened",
         false,
         {{s(2.0), "onBotonContestar"}, {s(6.0), "onBotonAbrir"}},
         [](const Timing& t) { return t.frames(15.0) + 10; },
         {{"lamp", "on",
           [](const Timing& t) {
               return t.frames(2.0) + 1 + t.frames(3.0);
           }},
          {"icons", "door",
           [](const Timing& t) {
               return t.frames(6.0) + 1;
           }},
          {"lamp", "off",
           [](const Timing& t) {
               return t.frames(6.0) + 1;
           }},
          {"sound", "oneshot:puertaAbiertaEN",
           [](const Timing& t) {
               return t.frames(6.0) + 1;
           }},
          {"icons", "",
           [](const Timing& t) {
               return t.frames(6.0) + 1 + t.frames(3.0);
           }},
          {"page", "PantallaOff",
           [](const Timing& t) {
               // The 8 s are the same 3 s of icon and 5 s of page as when the door is opened
               // during ringing, here counted from the door press: 361 + 480 = 841 at 1/60 s.
               return t.frames(6.0) + 1 + t.frames(8.0);
           }}}},
        {"door opened while the visitor speaks",
         false,
         {{s(2.0), "onBotonContestar"}, {s(3.0), "onBotonAbrir"}},
         [](const Timing& t) { return t.frames(15.0) + 10; },
         {{"icons", "door",
           [](const Timing& t) {
               return t.frames(3.0) + 1;
           }},
          {"lamp", "off",
           [](const Timing& t) {
               // The icon changes right after the press, but the lamp and the door sound wait for
               // the 3 s of the voice clip and its pause to end: call frame 301 instead of 181 at
               // 1/60 s. The lamp goes straight from blinking to off, which is why "on" is
               // expected not to appear.
               return t.frames(2.0) + 1 + t.frames(3.0);
           }},
          {"lamp", "on", nullptr},
          {"sound", "oneshot:puertaAbiertaEN",
           [](const Timing& t) {
               return t.frames(2.0) + 1 + t.frames(3.0);
           }}}},
        {"hung up by the wildcard",
         false,
         {{s(2.0), "onBotonWildcard"}},
         [](const Timing& t) { return t.k8 + 10; },
         {{"sound", "stop:timbre", s(2.0)},
          {"page", "PantallaOff",
           [](const Timing& t) {
               return t.frames(2.0) + 1;
           }},
          {"lamp", "off",
           [](const Timing& t) {
               return t.frames(2.0) + 1;
           }},
          {"menuKey", "on",
           [](const Timing& t) {
               return t.frames(2.0) + 1;
           }}}},
        {"a second call restarts ringing",
         false,
         {{s(5.0), "emularLlamada"}},
         [](const Timing& t) { return t.frames(5.0) + t.k8 + 10; },
         {{"page", "PantallaOff",
           [](const Timing& t) {
               // The second call counts its ringing time from zero. If the first count went on,
               // the page would already close at k8, about five seconds earlier.
               return t.frames(5.0) + t.k8;
           }}}},
        {"the quick menu takes the call away",
         false,
         {{s(1.0), "onBotonMenuRapido"}, {s(2.0), "onBotonContestar"}, {s(3.0), "onBotonAbrir"}},
         [](const Timing& t) { return t.k8 + 10; },
         {{"page", "PantallaMenuRapido",
           [](const Timing& t) {
               // From here the call page is hidden, so the answer and door presses at 2 s and 3 s
               // must have no effect. The call itself goes on behind the quick menu: its bell
               // rings again and its time-out still closes the page.
               return t.frames(1.0) + 1;
           }},
          {"lamp", "off",
           [](const Timing& t) {
               return t.frames(1.0) + 1;
           }},
          {"icons", "talk", nullptr},
          {"icons", "door", nullptr},
          {"sound", "play:puedesAbrirmeLaPuertaEN", nullptr},
          // The bell goes on ringing after its first ring ends.
          {"sound", "play:timbre",
           [](const Timing& t) {
               return t.frames(2.0);
           }},
          {"page", "PantallaOff",
           [](const Timing& t) {
               return t.k8;
           }}}},
        {"do-not-disturb switched on and off during a call",
         false,
         {{s(1.0), "onBotonMenuRapido"}, {s(1.5), "key0"}, {s(5.0), "key0"}},
         [](const Timing& t) { return t.k8 + 10; },
         {{"notification", "on",
           [](const Timing& t) {
               return t.frames(1.5) + 1;
           }},
          {"notification", "off",
           [](const Timing& t) {
               return t.frames(5.0) + 1;
           }},
          // The ring that plays goes on to its end (nothing stops the bell before the
          // time-out); none starts while it is on; the bell rings again in the frame after
          // it goes off.
          {"sound", "stop:timbre",
           [](const Timing& t) {
               return t.k8;
           }},
          {"sound", "play:timbre",
           [](const Timing& t) {
               return t.frames(5.0) + 1;
           }},
          {"page", "PantallaOff",
           [](const Timing& t) {
               return t.k8;
           }}}},
    };
    return cases;
}

// Names a case by its position in the table, so that the parameter stays small and the case is
// looked up when the test runs.
struct CallParam {
    std::size_t index;
    double dt;
};

class PavenCall : public ::testing::TestWithParam<CallParam> {};

TEST_P(PavenCall, ChangesAtItsFrameAndNotOneBefore) {
    const CallCase& c = callCases()[GetParam().index];
    const Timing t(GetParam().dt);
    PavenRig rig(GetParam().dt);
    rig.monitor->activaNotificacionNoMolestar(c.doNotDisturb);
    rig.send("emularLlamada");
    const std::int64_t end = c.runTo(t);
    for (std::int64_t k = 0; k < end; ++k) {
        // Presses due after call frame k go out before the tick that runs call frame k + 1. With k
        // at 0 the press lands between the call and its first frame.
        for (const auto& p : c.presses) {
            if (p.afterCallFrame(t) == k) {
                press(rig, p.message);
            }
        }
        rig.tick();
    }
    for (const auto& ch : c.changes) {
        const std::string what = ch.what, value = ch.value;
        std::int64_t seen = -1;
        // The sounds of the later presses are searched for after the call's first frame
        // when the call's own first ring would be taken.
        if (what == "sound") {
            const std::int64_t from = value == "play:timbre" ? callFrame(1) : callFrame(0);
            seen = rig.firstSound(value, from);
        } else {
            // A change is a frame with the value after a frame without it. The search starts at
            // engine frame 2 and may look back at frame 1, which the rig's constructor recorded.
            // It stops at the first such change, so one that comes too early fails the comparison
            // as well.
            for (std::int64_t f = callFrame(1); f <= rig.engine.frameCount(); ++f) {
                if (rig.at(f, what) == value && rig.at(f - 1, what) != value) {
                    seen = f;
                    break;
                }
            }
        }
        // A change expected never to happen becomes -1, the same value the search leaves when it
        // finds nothing, so one comparison covers both kinds.
        const std::int64_t want = ch.callFrame ? callFrame(ch.callFrame(t)) : -1;
        EXPECT_EQ(seen, want) << c.name << ": " << what << " " << value;
        if (want > 0 && what != "sound") {
            EXPECT_NE(rig.at(want - 1, what), value) << c.name << ": one frame before";
        }
    }
}

// Pairs every case with both steps. At 1/64 s the times are exact in binary and waits end on whole
// frames, while 1/60 s brings in rounding.
std::vector<CallParam> callParams() {
    std::vector<CallParam> ps;
    for (double dt : {1.0 / 60.0, 1.0 / 64.0}) {
        for (std::size_t i = 0; i < callCases().size(); ++i) {
            ps.push_back({i, dt});
        }
    }
    return ps;
}

INSTANTIATE_TEST_SUITE_P(Timelines, PavenCall, ::testing::ValuesIn(callParams()),
                         [](const ::testing::TestParamInfo<CallParam>& p) {
                             std::string n = callCases()[p.param.index].name;
                             // 1/62 lies between the two steps, which avoids comparing doubles for
                             // equality. The rate has to be in the name, since each case occurs
                             // twice and test names must be unique within a suite.
                             n += p.param.dt > 1.0 / 62.0 ? " at 60 Hz" : " at 64 Hz";
                             n = testsupport::testName(n);
                             return n;
                         });

// --- the pages ---------------------------------------------------------------------------

enum class Page { off, quick, menu, dnd, camera, call };

const char* pageObject(Page p) {
    // Indexed by the value of `Page`, so the names must stay in the order of that enumeration.
    static const char* names[] = {"PantallaOff",         "PantallaMenuRapido", "PantallaMenu",
                                  "PantallaMenuCampana", "PantallaCamara",     "PantallaLlamada"};
    return names[static_cast<int>(p)];
}

/// Opens a page the way a person does, with the monitor's keys and the page keys.
void open(PavenRig& rig, Page p) {
    switch (p) {
    case Page::off:
        break;
    case Page::quick:
        rig.send("onBotonMenuRapido");
        break;
    case Page::menu:
        rig.send("onBotonMenu");
        break;
    case Page::dnd:
        rig.send("onBotonMenu");
        // Works without moving the selection because the menu opens on its first entry, the one
        // that leads to the do-not-disturb menu.
        rig.key(3);
        break;
    case Page::camera:
        rig.send("onBotonMenuRapido");
        rig.key(1);
        break;
    case Page::call:
        rig.send("emularLlamada");
        break;
    }
    rig.tick();
    // A failed ASSERT leaves only this function, not the test that called it, so the caller goes
    // on with the wrong page.
    ASSERT_EQ(rig.pageName(), pageObject(p));
}

// A page, the key pressed on it, and the page and do-not-disturb state expected one frame later.
struct KeyCase {
    Page page;
    int key;
    Page after;
    bool doNotDisturb;
};

class PavenKey : public ::testing::TestWithParam<std::tuple<KeyCase, double>> {};

TEST_P(PavenKey, ActsOnlyOnThePageShownFromTheNextFrame) {
    const auto& [c, dt] = GetParam();
    PavenRig rig(dt);
    open(rig, c.page);
    rig.tick();
    // The record of this frame was made before the key, so it still holds the old page; the next
    // tick records the result under `before` + 1.
    const std::int64_t before = rig.engine.frameCount();
    rig.key(c.key);
    rig.tick();
    EXPECT_EQ(rig.at(before, "page"), pageObject(c.page));
    EXPECT_EQ(rig.at(before + 1, "page"), pageObject(c.after));
    EXPECT_EQ(rig.monitor->noMolestarEncendido(), c.doNotDisturb);
    EXPECT_EQ(rig.at(before + 1, "notification"), c.doNotDisturb ? "on" : "off");
    EXPECT_EQ(rig.at(before, "notification"), "off");
}

INSTANTIATE_TEST_SUITE_P(
    EveryKeyOnEveryPage, PavenKey,
    ::testing::Combine(
        ::testing::Values(
            KeyCase{Page::off, 0, Page::off, false}, KeyCase{Page::off, 1, Page::off, false},
            KeyCase{Page::off, 2, Page::off, false}, KeyCase{Page::off, 3, Page::off, false},
            KeyCase{Page::quick, 0, Page::quick, true},
            KeyCase{Page::quick, 1, Page::camera, false},
            KeyCase{Page::quick, 2, Page::quick, false},
            KeyCase{Page::quick, 3, Page::quick, false}, KeyCase{Page::menu, 0, Page::quick, false},
            KeyCase{Page::menu, 1, Page::menu, false}, KeyCase{Page::menu, 2, Page::menu, false},
            KeyCase{Page::menu, 3, Page::dnd, false}, KeyCase{Page::dnd, 0, Page::menu, false},
            KeyCase{Page::dnd, 1, Page::dnd, false}, KeyCase{Page::dnd, 2, Page::dnd, false},
            KeyCase{Page::dnd, 3, Page::dnd, false}, KeyCase{Page::camera, 0, Page::camera, false},
            KeyCase{Page::camera, 1, Page::camera, false},
            KeyCase{Page::camera, 2, Page::camera, false},
            KeyCase{Page::camera, 3, Page::camera, false},
            KeyCase{Page::call, 0, Page::call, false}, KeyCase{Page::call, 1, Page::call, false},
            KeyCase{Page::call, 2, Page::call, false}, KeyCase{Page::call, 3, Page::call, false}),
        ::testing::Values(1.0 / 60.0, 1.0 / 64.0)));

class PavenWildcard : public ::testing::TestWithParam<Page> {};

// Do-not-disturb is switched on before the page is opened, so the wildcard has a setting it could
// wrongly clear. Starting from the call page also checks that the sound and the monitor's running
// routines end with the call.
TEST_P(PavenWildcard, ReturnsEveryPageToRestAndKeepsDoNotDisturb) {
    PavenRig rig(1.0 / 60.0);
    rig.monitor->activaNotificacionNoMolestar(true);
    open(rig, GetParam());
    rig.tick();
    const std::int64_t before = rig.engine.frameCount();
    rig.send("onBotonWildcard");
    rig.tick();
    EXPECT_EQ(rig.at(before, "page"), pageObject(GetParam()));
    EXPECT_EQ(rig.at(before + 1, "page"), "PantallaOff");
    EXPECT_EQ(rig.at(before + 1, "lamp"), "off");
    EXPECT_EQ(rig.at(before + 1, "icons"), "");
    EXPECT_EQ(rig.at(before + 1, "menuKey"), "on");
    EXPECT_EQ(rig.at(before + 1, "notification"), "on");
    EXPECT_TRUE(rig.monitor->noMolestarEncendido());
    EXPECT_TRUE(rig.audio->isSilent());
    EXPECT_EQ(rig.monitor->routineCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(FromEveryPage, PavenWildcard,
                         ::testing::Values(Page::off, Page::quick, Page::menu, Page::dnd,
                                           Page::camera, Page::call));

TEST(Paven, StartsSwitchedOffWithDoNotDisturbOffAndTheLampDark) {
    PavenRig rig(1.0 / 60.0);
    EXPECT_EQ(rig.at(1, "page"), "PantallaOff");
    EXPECT_EQ(rig.at(1, "notification"), "off");
    EXPECT_EQ(rig.at(1, "lit"), "ledOff");
    EXPECT_EQ(rig.at(1, "icons"), "");
    ASSERT_EQ(rig.monitor->Pantallas.size(), 6u);
    EXPECT_EQ(rig.monitor->Pantallas[3].get(), rig.dnd);
}

// No call is running and the menu is shown, so both presses must leave the two flags true and the
// icons dark. Everything is read live, because no frame is recorded after the presses.
TEST(Paven, AnswerAndDoorOutsideTheCallPageDoNothing) {
    PavenRig rig(1.0 / 60.0);
    rig.send("onBotonMenu");
    rig.send("onBotonContestar");
    rig.send("onBotonAbrir");
    EXPECT_TRUE(rig.monitor->llamadaNoContestada);
    EXPECT_TRUE(rig.monitor->llamadaNoAbierta);
    EXPECT_EQ(rig.pageName(), "PantallaMenu");
    EXPECT_FALSE(rig.talking->activeSelf());
    EXPECT_FALSE(rig.door->activeSelf());
}

TEST(Paven, TheLampBlinksOnceASecondLitFirst) {
    for (double dt : {1.0 / 60.0, 1.0 / 64.0}) {
        const Timing t(dt);
        PavenRig rig(dt);
        rig.send("emularLlamada");
        rig.tickTo(callFrame(t.frames(3.0)));
        for (int half = 0; half < 6; ++half) {
            const std::int64_t f = callFrame(t.frames(0.5 * half));
            const char* lit = half % 2 == 0 ? "ledOn" : "ledOff";
            // Half period 0 would start at engine frame 1, recorded before the call lit the lamp,
            // so it is moved to the first call frame. At 1/60 s, half period 3 begins in engine
            // frame 91 with ledOff, and frame 90 must still show ledOn.
            EXPECT_EQ(rig.at(std::max<std::int64_t>(f, callFrame(1)), "lit"), lit)
                << "half period " << half << " at dt " << dt;
            if (half > 0) {
                EXPECT_NE(rig.at(f - 1, "lit"), lit) << "one frame before, half " << half;
            }
        }
    }
}

// The rig's bell clip lasts 2 s, so a run of 5 s holds three starts and ends before a fourth at 6
// s.
TEST(Paven, TheBellRingsAgainAsSoonAsItEndsWhileRinging) {
    const Timing t(1.0 / 64.0);
    PavenRig rig(t.dt);
    rig.send("emularLlamada");
    rig.tickTo(callFrame(t.frames(5.0)));
    EXPECT_EQ(rig.countSound("play:timbre"), 3) << "at the start, then 2 s and 4 s later";
}

TEST(Paven, TheCallSendsItsUsageEvent) {
    PavenRig rig(1.0 / 60.0);
    std::vector<std::string> actions;
    const int id = rig.engine.journal().subscribe([&](const nlohmann::json& e) {
        if (e["type"] == "event") {
            actions.push_back(e["action"].get<std::string>());
        }
    });
    rig.engine.createObject("analytics")->addComponent<rt::Analytics>();
    rig.send("emularLlamada");
    // The callback writes to `actions`, which is destroyed before the rig because it was declared
    // after it. Unsubscribing here keeps the engine's teardown from calling into a vector that is
    // gone.
    rig.engine.journal().unsubscribe(id);
    EXPECT_EQ(actions, std::vector<std::string>{"emulateCallPaven"});
}

// --- the menu and the do-not-disturb menu ------------------------------------------------

TEST(PavenMenu, OpensOnTheFirstEntryAndWrapsBothWays) {
    PavenRig rig(1.0 / 60.0);
    rig.send("onBotonMenu");
    // Draws the four highlights as one string, so a comparison also catches two entries lit at
    // once or none.
    auto selected = [&] {
        std::string s;
        for (auto* e : rig.entries) {
            s += e->activeSelf() ? '#' : '.';
        }
        return s;
    };
    EXPECT_EQ(selected(), "#...");
    rig.key(1);
    EXPECT_EQ(selected(), "...#") << "previous on the first entry selects the last";
    // Two steps forward from the last entry wrap to the first and then reach the second.
    rig.key(2);
    rig.key(2);
    EXPECT_EQ(selected(), ".#..");
    rig.key(3);
    EXPECT_EQ(rig.pageName(), "PantallaMenu") << "only the first entry opens anything";
    rig.send("onBotonMenuRapido");
    rig.send("onBotonMenu");
    EXPECT_EQ(selected(), "#...");
}

// On this page key 1 steps back, key 2 steps forward and key 3 confirms. The steps run in a ring
// of dash, 0, 1 up to 9 and back to the dash, so "22" turns a dash into 0 and then 1.
struct DigitCase {
    const char* name;
    const char* keys; // page keys pressed in order on the do-not-disturb menu
    const char* shown;
    int cursor;
};

class PavenDigits : public ::testing::TestWithParam<DigitCase> {};

TEST_P(PavenDigits, KeysStepConfirmAndClearThePlaces) {
    const DigitCase& c = GetParam();
    PavenRig rig(1.0 / 60.0);
    open(rig, Page::dnd);
    for (const char* k = c.keys; *k; ++k) {
        rig.key(*k - '0');
    }
    EXPECT_EQ(rig.dndPage->valor(), c.shown);
    EXPECT_EQ(rig.dndPage->itemSeleccionado, c.cursor);
    // `shown` must hold four characters, one for each label.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(rig.labels[i]->text(), std::string(1, c.shown[i])) << "label " << i;
    }
    // The cases confirm at most three times, and it takes the fourth confirmation to switch
    // do-not-disturb on.
    EXPECT_FALSE(rig.monitor->noMolestarEncendido());
}

INSTANTIATE_TEST_SUITE_P(
    Typed, PavenDigits,
    ::testing::Values(DigitCase{"nothing typed", "", "----", 0},
                      DigitCase{"next twice on a dash gives 1", "22", "1---", 0},
                      DigitCase{"previous on a dash gives 9", "1", "9---", 0},
                      DigitCase{"next past 9 gives a dash", "12", "----", 0},
                      DigitCase{"a confirmed digit moves the cursor", "223", "1---", 1},
                      DigitCase{"three places typed", "223222322223", "123-", 3},
                      DigitCase{"confirming a dash clears all and moves on", "22322233", "----", 3},
                      DigitCase{"a digit stepped back to a dash clears when confirmed", "223213",
                                "----", 2}),
    [](const ::testing::TestParamInfo<DigitCase>& p) {
        return testsupport::testName(p.param.name);
    });

TEST(PavenDigits, TheFourthConfirmationSwitchesDoNotDisturbOnAndReturnsToTheMenu) {
    PavenRig rig(1.0 / 60.0);
    open(rig, Page::dnd);
    // Types 1, 2 and 3 with a confirmation after each, then steps the last place to 4 and leaves
    // it unconfirmed, so the next key 3 is the fourth confirmation.
    for (const char* k = "22322232222322222"; *k; ++k) {
        rig.key(*k - '0');
    }
    const std::int64_t before = rig.engine.frameCount();
    rig.tick();
    EXPECT_EQ(rig.at(before, "notification"), "off");
    EXPECT_EQ(rig.at(before, "page"), "PantallaMenuCampana");
    rig.key(3);
    rig.tick();
    EXPECT_EQ(rig.at(before + 2, "page"), "PantallaMenu");
    EXPECT_EQ(rig.at(before + 2, "notification"), "on");
    EXPECT_TRUE(rig.monitor->noMolestarEncendido());
    EXPECT_TRUE(rig.entries[0]->activeSelf());
    // Reopened: the digits as they were, the cursor on the first place.
    rig.key(3);
    EXPECT_EQ(rig.pageName(), "PantallaMenuCampana");
    EXPECT_EQ(rig.dndPage->valor(), "1234");
    EXPECT_EQ(rig.dndPage->itemSeleccionado, 0);
    EXPECT_FALSE(rig.placeRenderers[0]->enabled()) << "the cursor's place blinks off first";
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_TRUE(rig.placeRenderers[i]->enabled());
    }
}

TEST(PavenDigits, TheFourthConfirmationSwitchesDoNotDisturbOnWhateverWasTyped) {
    PavenRig rig(1.0 / 60.0);
    open(rig, Page::dnd);
    // One step from a dash gives 0, so three zeros are confirmed and the cursor stands on an
    // untouched dash. Confirming that dash still counts as the fourth confirmation.
    for (const char* k = "232323"; *k; ++k) {
        rig.key(*k - '0');
    }
    ASSERT_EQ(rig.dndPage->valor(), "000-");
    rig.key(3);
    EXPECT_TRUE(rig.monitor->noMolestarEncendido());
    EXPECT_EQ(rig.pageName(), "PantallaMenu");
}

TEST(PavenDigits, TheCursorBlinksOffFirstWithAPeriodOfOneSecond) {
    for (double dt : {1.0 / 60.0, 1.0 / 64.0}) {
        const Timing t(dt);
        PavenRig rig(dt);
        open(rig, Page::dnd);
        rig.key(2);
        rig.key(3); // the cursor moves to the second place between two frames
        // The place goes dark as soon as the cursor arrives, so the times run from this frame. At
        // 1/60 s, k0 is 2: lit again in frame 32, dark in frame 62. The rig does not record these
        // renderers, so the test halts on both sides of each change and reads them directly.
        const std::int64_t k0 = rig.engine.frameCount();
        EXPECT_TRUE(rig.placeRenderers[0]->enabled());
        EXPECT_FALSE(rig.placeRenderers[1]->enabled());
        const std::int64_t on = k0 + t.frames(0.5), off = k0 + t.frames(1.0);
        rig.tickTo(on - 1);
        EXPECT_FALSE(rig.placeRenderers[1]->enabled()) << "one frame before half a second";
        rig.tick();
        EXPECT_TRUE(rig.placeRenderers[1]->enabled()) << "lit again after half a second";
        rig.tickTo(off - 1);
        EXPECT_TRUE(rig.placeRenderers[1]->enabled());
        rig.tick();
        EXPECT_FALSE(rig.placeRenderers[1]->enabled()) << "dark again after one second";
        EXPECT_TRUE(rig.placeRenderers[0]->enabled()) << "a confirmed place stays lit";
    }
}

// The blink is a routine on the page itself. It must end when key 0 leaves the page, without
// waiting for another frame.
TEST(PavenDigits, TheBlinkEndsWithItsPage) {
    PavenRig rig(1.0 / 60.0);
    open(rig, Page::dnd);
    EXPECT_EQ(rig.dndPage->routineCount("parpadeo"), 1u);
    rig.key(0);
    EXPECT_EQ(rig.pageName(), "PantallaMenu");
    EXPECT_EQ(rig.dndPage->routineCount("parpadeo"), 0u);
}

TEST(PavenDigits, AHiddenPageIgnoresTheKeys) {
    PavenRig rig(1.0 / 60.0);
    rig.send("onBotonMenu");
    // The do-not-disturb page is hidden: its keys must not step its digits.
    rig.dndPage->Paven->setPantallaActual(portiqa::paven::pantallas::menu);
    // Sent straight to the page's object, since the rig's `key` would pick the page that is shown.
    // The message to the quick menu below would toggle do-not-disturb if that page acted while
    // hidden.
    rt::sendMessage(*rig.dnd, "onBoton2");
    EXPECT_EQ(rig.dndPage->valor(), "----");
    rt::sendMessage(*rig.quick, "onBoton0");
    EXPECT_FALSE(rig.monitor->noMolestarEncendido());
}

// The setting belongs to the monitor and not to a page: it survives a visit to the menu, and the
// second key 0 finds it on and switches it off.
TEST(Paven, QuickMenuKeyZeroTwiceSwitchesDoNotDisturbOnThenOff) {
    PavenRig rig(1.0 / 60.0);
    rig.send("onBotonMenuRapido");
    rig.key(0);
    EXPECT_TRUE(rig.notification->activeSelf());
    rig.send("onBotonMenu");
    EXPECT_TRUE(rig.notification->activeSelf()) << "whatever the page";
    rig.send("onBotonMenuRapido");
    rig.key(0);
    EXPECT_FALSE(rig.notification->activeSelf());
    EXPECT_FALSE(rig.monitor->noMolestarEncendido());
}

} // namespace
