/*
 * Checks the IVRA monitor frame by frame: its menu pages, its screen button and above all the
 * course of an emulated call. Timeline starts a call on an IvraRig, sends messages between frames
 * and records what each frame shows; the cases in kCalls then work out the frames they expect from
 * the recorded clock and compare them with the first frame where each thing was seen. The run
 * therefore has to come before the expectations. The remaining tests use the rig directly, mostly
 * at both frame lengths, and look at the state right after a message or some frames later.
 */
#include "IvraRig.h"
#include "support/TestName.h"

#include "emulators/onBotonMensaje.h"

#include "platform/analytics/Analytics.h"
#include "platform/core/Log.h"
#include "platform/routine/Scheduler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

using ivratest::IvraRig;

namespace {

// The timelines run at dt 1/60 and 1/64. The rig's frame 1 ran the start; a call starts
// between frames 1 and 2, and every message of a case is sent between two frames, after
// the frame of the call at the given second. The expected frames come from the timing
// rules the monitor is built on, applied to the engine's own clock:
//  - the call adds each frame's duration to a float once per frame, at the frame's end,
//    from the first frame after it starts; 8 s of ringing and 15 s of call time end when
//    that float first exceeds the limit;
//  - a wait of s seconds begun after frame F resumes in the first later frame whose game
//    time is at least time(F) + s (within the scheduler's tolerance).
constexpr std::int64_t kStart = 1;

// What one frame showed once it had run: the active pages, the call picture, and whether the talk
// and hang-up buttons were visible.
struct Record {
    std::string page, picture;
    bool hablar = false, colgar = false;
};

class Timeline {
public:
    // The start frame's time is stored before the call goes out, because waits counted from kStart
    // look it up. The message is sent between frames 1 and 2, so its first visible effect is
    // recorded in frame 2.
    explicit Timeline(double dt) : rig(dt) {
        times[kStart] = rig.engine.time();
        rig.send("emularLlamada");
    }

    // Rounds to the nearest frame: 2 s into the call is frame 121 at 1/60 s and frame 129 at 1/64
    // s.
    std::int64_t frameAt(double seconds) const { return kStart + std::llround(seconds / rig.dt()); }
    // Runs up to and including frame `to`. Messages listed under frame f go out after f and before
    // f + 1, so what they change on the screen is recorded from f + 1 on. Those listed under `to`
    // itself are not sent.
    void run(std::int64_t to, const std::map<std::int64_t, std::vector<const char*>>& sends) {
        while (rig.engine.frameCount() < to) {
            auto it = sends.find(rig.engine.frameCount());
            if (it != sends.end()) {
                for (const char* m : it->second) {
                    rig.send(m);
                }
            }
            rig.step();
            const std::int64_t f = rig.engine.frameCount();
            // Taken from the engine and not computed as f * dt, so that the expected waits carry
            // the same rounding as the clock they are compared with.
            times[f] = rig.engine.time();
            records[f] = {rig.history.back().page, rig.callPicture(), rig.shown(rig.hablar),
                          rig.shown(rig.colgar)};
        }
    }

    // The rules above.
    std::int64_t afterWait(std::int64_t from, double seconds) const {
        // The loop has no end of its own: if the run was too short, times.at throws, so a case's
        // runSeconds must cover each wait it computes. With a tolerance below 3 ms, a 0.3 s wait
        // at 1/64 s is 19.2 frames long and ends in the 20th.
        for (std::int64_t n = from + 1;; ++n) {
            if (times.at(n) + rt::Scheduler::kTimeTolerance >= times.at(from) + seconds) {
                return n;
            }
        }
    }
    /// The frame at which the call's float count, counting `counted` frames already and
    /// the frames from `from` on, first exceeds `limit`.
    std::int64_t countExceeds(float limit, std::int64_t counted, std::int64_t from) const {
        // Adds dt as a float, frame by frame, instead of multiplying, because the sum must pick up
        // the same rounding errors as the count it predicts.
        float acc = 0.0f;
        for (std::int64_t k = 0; k < counted; ++k) {
            acc += static_cast<float>(rig.dt());
        }
        // Frame `from` is itself counted. Frames between the `counted` ones and `from` are left
        // out, which is how the time taken by the visitor's request is kept out of the call time.
        for (std::int64_t n = from;; ++n) {
            acc += static_cast<float>(rig.dt());
            // Strictly greater, so a sum that lands exactly on the limit takes one more frame.
            if (acc > limit) {
                return n;
            }
        }
    }
    // Nothing has been counted when a call starts, and its first counted frame is the one after.
    // Pass the frame of a later call to get the end of its own ringing.
    std::int64_t ringingEnds(std::int64_t callStart = kStart) const {
        return countExceeds(8.0f, 0, callStart + 1);
    }

    /// First recorded frame at or after `from` where `what` holds: "page:X", "picture:X",
    /// "shown:hablar", "shown:colgar", "hidden:..." or a sound operation "play:clip".
    std::int64_t first(const std::string& what, std::int64_t from) const {
        // These four kinds are looked up in the records; any other text is handed to the rig as a
        // sound operation. The two are dated differently: a sound made by a message belongs to the
        // frame before the message, while a picture it changes is first seen in the frame after.
        // The cases therefore expect at[i] for the one and at[i] + 1 for the other.
        if (what.find("page:") == 0 || what.find("picture:") == 0 || what.find("shown:") == 0 ||
            what.find("hidden:") == 0) {
            // The map is ordered by frame, so the first match is the earliest.
            for (const auto& [f, r] : records) {
                if (f >= from && holds(what, r)) {
                    return f;
                }
            }
            return -1;
        }
        return rig.firstSound(what, from);
    }

    IvraRig rig;
    // Game time at the end of each frame, kStart included.
    std::map<std::int64_t, double> times;
    // Begins at kStart + 1, as the start frame is not recorded.
    std::map<std::int64_t, Record> records;

private:
    static bool holds(const std::string& what, const Record& r) {
        const std::string v = what.substr(what.find(':') + 1);
        if (what.find("page:") == 0) {
            return r.page == v;
        }
        if (what.find("picture:") == 0) {
            return r.picture == v;
        }
        // One comparison serves both prefixes: "hidden:hablar" holds when the recorded flag is
        // false. Any name other than "hablar" is read as the hang-up button.
        const bool shown = what.find("shown:") == 0;
        return (v == "hablar" ? r.hablar : r.colgar) == shown;
    }
};

// `from` matters where something holds more than once: "picture:llamada" is true from the start of
// the call, so its return after a button's picture has to be searched from a frame in which that
// picture was already up.
struct Expect {
    std::string what;
    std::int64_t frame; // -1: never (from the call's start on)
    std::int64_t from;  // searched at or after this frame
};

struct CallCase {
    const char* name;
    // The frames handed to `expects` have the same indices: at[1] is the frame of the second
    // message.
    std::vector<std::pair<double, const char*>> sends; // (second of the call, message)
    double runSeconds;
    // Called after the run, since the waits it computes read the recorded times.
    std::function<std::vector<Expect>(const Timeline&, const std::vector<std::int64_t>&)> expects;
};

// gtest finds this overload by argument-dependent lookup and prints the case's name instead of the
// raw bytes of the struct.
void PrintTo(const CallCase& c, std::ostream* os) {
    *os << c.name;
}

class IvraCall : public ::testing::TestWithParam<std::tuple<CallCase, double>> {};

TEST_P(IvraCall, ChangesStateAtItsFrameAndNotOneBefore) {
    const auto& [c, dt] = GetParam();
    Timeline tl(dt);
    // Messages that fall on the same frame share one entry and keep their order in the table.
    std::map<std::int64_t, std::vector<const char*>> sends;
    std::vector<std::int64_t> at;
    for (const auto& [s, m] : c.sends) {
        at.push_back(tl.frameAt(s));
        sends[at.back()].push_back(m);
    }
    tl.run(tl.frameAt(c.runSeconds), sends);
    for (const Expect& e : c.expects(tl, at)) {
        EXPECT_EQ(tl.first(e.what, e.from), e.frame) << c.name << ": " << e.what;
        // Leaves out the events expected never to happen (-1) and those due in the first frame
        // searched, which have no earlier frame to look at.
        if (e.frame > e.from) {
            // One frame before, it had not happened yet.
            EXPECT_NE(tl.first(e.what, e.from), e.frame - 1) << c.name << ": " << e.what;
        }
    }
}

// Shared shape of the cases: a button shows its own picture for 0.3 s before its operation goes
// on. In them h is the frame where the conversation starts, v the one where the visitor's request
// is over, o the one where the door opens, and `off` or `out` the one where the screen goes dark.
const CallCase kCalls[] = {
    {"unanswered",
     {},
     10,
     [](const Timeline& t, const auto&) {
         // The ring stops in the same frame as the page changes, and the visitor's voice is never
         // heard.
         const auto end = t.ringingEnds();
         return std::vector<Expect>{{"page:PantallaLlamada", kStart + 1, kStart + 1},
                                    {"page:PantallaOff", end, kStart + 1},
                                    {"stop:timbre", end, kStart},
                                    {"play:puedesAbrirmeLaPuertaEN", -1, kStart}};
     }},
    {"answered early",
     {{2.0, "OnBotonLlamadaHablar"}},
     20,
     [](const Timeline& t, const auto& at) {
         const auto h = t.afterWait(at[0], 0.3);
         const auto v = t.afterWait(h, IvraRig::kVoice + 0.5);
         // At 1/64 s the answer at 2 s is sent after frame 129 and h is 149, so 148 frames are
         // already counted. The count goes on with v as the 149th, and 15 s are exceeded by the
         // 961st, in frame v + 812.
         const auto out = t.countExceeds(15.0f, h - kStart, v);
         return std::vector<Expect>{
             {"picture:hablar", at[0] + 1, kStart + 1},    {"hidden:hablar", at[0] + 1, kStart + 1},
             {"picture:hablando", h, kStart + 1},          {"shown:colgar", h, kStart + 1},
             {"play:puedesAbrirmeLaPuertaEN", h, kStart},  {"page:PantallaOff", out, kStart + 1},
             {"stop:puedesAbrirmeLaPuertaEN", out, kStart}};
     }},
    {"answered late leaves about 9 s for the door",
     {{6.0, "OnBotonLlamadaHablar"}},
     20,
     [](const Timeline& t, const auto& at) {
         const auto h = t.afterWait(at[0], 0.3);
         const auto v = t.afterWait(h, IvraRig::kVoice + 0.5);
         const auto out = t.countExceeds(15.0f, h - kStart, v);
         // Answering at 6 s plus the 0.3 s of feedback uses up 6.3 s, and the request uses none,
         // so 8.7 s are left from v on. The allowance of 0.05 s is about three frames.
         EXPECT_NEAR(static_cast<double>(out - v) * t.rig.dt(), 15.0 - 6.3, 0.05);
         return std::vector<Expect>{{"play:puedesAbrirmeLaPuertaEN", h, kStart},
                                    {"page:PantallaOff", out, kStart + 1}};
     }},
    {"answered as the ringing ends comes too late",
     {{7.85, "OnBotonLlamadaHablar"}},
     12,
     [](const Timeline& t, const auto&) {
         // The press falls inside the 8 s of ringing, but its feedback would end at 8.15 s, so the
         // ringing runs out first and the conversation never begins.
         return std::vector<Expect>{{"page:PantallaOff", t.ringingEnds(), kStart + 1},
                                    {"play:puedesAbrirmeLaPuertaEN", -1, kStart}};
     }},
    {"door opened while ringing",
     {{1.5, "OnBotonLlamadaAbrir"}},
     12,
     [](const Timeline& t, const auto& at) {
         const auto o = t.afterWait(at[0], 0.3);
         // Three seconds and then five follow the opening, so the screen goes dark about 9.8 s
         // into the call: once the door is open, the 8 s limit on ringing no longer ends it.
         const auto off = t.afterWait(t.afterWait(o, 3.0), 5.0);
         return std::vector<Expect>{{"picture:abrir", at[0] + 1, kStart + 1},
                                    {"picture:llamada", o, at[0] + 1},
                                    {"oneshot:puertaAbiertaEN", o, kStart},
                                    {"page:PantallaOff", off, kStart + 1},
                                    // The ring under way plays on and is not restarted.
                                    {"stop:timbre", -1, kStart},
                                    {"play:timbre", -1, kStart + 1}};
     }},
    {"door opened after answering",
     {{1.0, "OnBotonLlamadaHablar"}, {5.0, "OnBotonLlamadaAbrir"}},
     16,
     [](const Timeline& t, const auto& at) {
         // Here the 0.3 s run from the second message, the door press at 5 s, and the screen goes
         // dark near 13.3 s, before the 15 s of call time are up.
         const auto o = t.afterWait(at[1], 0.3);
         const auto off = t.afterWait(t.afterWait(o, 3.0), 5.0);
         return std::vector<Expect>{{"picture:abrir", at[1] + 1, at[1]},
                                    {"picture:llamada", o, at[1] + 1},
                                    {"oneshot:puertaAbiertaEN", o, kStart},
                                    {"page:PantallaOff", off, kStart + 1}};
     }},
    {"door opened during the visitor's request",
     {{1.0, "OnBotonLlamadaHablar"}, {2.0, "OnBotonLlamadaAbrir"}},
     14,
     [](const Timeline& t, const auto& at) {
         const auto h = t.afterWait(at[0], 0.3);
         // A door press during the request waits for it: the door opens at v, counted from the
         // answer, and not 0.3 s after the press.
         const auto v = t.afterWait(h, IvraRig::kVoice + 0.5);
         const auto off = t.afterWait(t.afterWait(v, 3.0), 5.0);
         return std::vector<Expect>{{"oneshot:puertaAbiertaEN", v, kStart},
                                    {"page:PantallaOff", off, kStart + 1}};
     }},
    {"hang-up then no door",
     {{1.0, "OnBotonLlamadaHablar"}, {3.0, "OnBotonLlamadaColgar"}},
     20,
     [](const Timeline& t, const auto& at) {
         const auto h = t.afterWait(at[0], 0.3);
         // Still needed although the hang-up cuts the voice short at once: the call time goes on
         // only from v, as if the request had been heard to its end.
         const auto v = t.afterWait(h, IvraRig::kVoice + 0.5);
         const auto back = t.afterWait(at[1], 0.3);
         return std::vector<Expect>{
             {"stop:puedesAbrirmeLaPuertaEN", at[1], kStart},
             {"picture:colgar", at[1] + 1, kStart + 1},
             {"hidden:colgar", at[1] + 1, h},
             {"picture:llamada", back, at[1] + 1},
             {"shown:hablar", back, at[1] + 1},
             {"page:PantallaOff", t.countExceeds(15.0f, h - kStart, v), kStart + 1}};
     }},
    {"switch-off while ringing",
     {{2.0, "OnBotonLlamadaApagar"}},
     12,
     [](const Timeline& t, const auto& at) {
         // The two waits are chained, each rounded up to a frame. At 1/64 s the press after frame
         // 129 gives feedback until 149 and darkness in 156, whereas a single wait of 0.4 s would
         // end in 155.
         const auto feedback = t.afterWait(at[0], 0.3);
         return std::vector<Expect>{{"stop:timbre", at[0], kStart},
                                    {"picture:apagar", at[0] + 1, kStart + 1},
                                    {"picture:llamada", feedback, at[0] + 1},
                                    {"page:PantallaOff", t.afterWait(feedback, 0.1), kStart + 1},
                                    {"play:timbre", -1, at[0] + 1}};
     }},
    {"switch-off during the conversation",
     {{1.0, "OnBotonLlamadaHablar"}, {2.0, "OnBotonLlamadaApagar"}},
     12,
     [](const Timeline& t, const auto& at) {
         // The same two waits as while ringing; the only difference is that the voice is what
         // stops, in the frame of the press.
         return std::vector<Expect>{
             {"stop:puedesAbrirmeLaPuertaEN", at[1], kStart},
             {"page:PantallaOff", t.afterWait(t.afterWait(at[1], 0.3), 0.1), kStart + 1}};
     }},
    {"screen button while ringing",
     {{2.0, "OnBotonUnico"}},
     12,
     [](const Timeline& t, const auto& at) {
         // The button darkens the screen without ending the call: the bell starts again when the
         // clip is over, and stops only when the ringing would have ended anyway.
         const auto end = t.ringingEnds();
         return std::vector<Expect>{{"page:PantallaOff", at[0] + 1, kStart + 1},
                                    {"play:timbre", t.afterWait(kStart, IvraRig::kBell), at[0]},
                                    {"stop:timbre", end, kStart},
                                    {"page:PantallaLlamada", -1, at[0] + 1}};
     }},
    {"a second call restarts the ringing",
     {{4.0, "emularLlamada"}},
     16,
     [](const Timeline& t, const auto& at) {
         // The count begins again at 4 s and ends just after 12 s; had the first one run on, the
         // screen would go dark soon after 8 s.
         return std::vector<Expect>{{"page:PantallaOff", t.ringingEnds(at[0]), kStart + 1}};
     }},
    {"a second call during the visitor's request starts unanswered",
     {{1.0, "OnBotonLlamadaHablar"}, {2.0, "emularLlamada"}},
     16,
     [](const Timeline& t, const auto& at) {
         // Searched from the frame after the second call, because the same picture and buttons
         // were already up when the first one began.
         return std::vector<Expect>{{"picture:llamada", at[1] + 1, at[1] + 1},
                                    {"shown:hablar", at[1] + 1, at[1] + 1},
                                    {"hidden:colgar", at[1] + 1, at[1] + 1},
                                    {"page:PantallaOff", t.ringingEnds(at[1]), kStart + 1},
                                    {"oneshot:puertaAbiertaEN", -1, kStart}};
     }},
};

std::string caseName(const ::testing::TestParamInfo<IvraCall::ParamType>& p) {
    std::string n = testsupport::testName(std::get<0>(p.param).name);
    // Comparing doubles for equality works here because the parameter comes from the same
    // expression, 1.0 / 60. The suffix keeps the two runs of a case apart, as gtest requires
    // unique names.
    return n + (std::get<1>(p.param) == 1.0 / 60 ? "_at_60" : "_at_64");
}

INSTANTIATE_TEST_SUITE_P(Timelines, IvraCall,
                         ::testing::Combine(::testing::ValuesIn(kCalls),
                                            ::testing::Values(1.0 / 60, 1.0 / 64)),
                         caseName);

class IvraAtDt : public ::testing::TestWithParam<double> {};

TEST(Ivra, UnansweredRingingEndsOnceMoreThanEightSecondsHavePassed) {
    // Anchored without the rules above: at 1/64 s a frame is exact in binary, so the 512th
    // frame of the call brings the count to exactly 8 s and the 513th past it.
    Timeline t(1.0 / 64);
    // Runs to frame 521, seven frames past the expected one, so a late end would show up as a
    // wrong frame instead of as -1.
    t.run(kStart + 520, {});
    EXPECT_EQ(t.first("page:PantallaLlamada", kStart + 1), kStart + 1);
    EXPECT_EQ(t.first("page:PantallaOff", kStart + 1), kStart + 513);
}

TEST_P(IvraAtDt, StartingShowsTheMenuAtPageOneWithTheClock) {
    IvraRig rig(GetParam());
    EXPECT_TRUE(rig.menu->activeSelf());
    EXPECT_FALSE(rig.off->activeSelf());
    EXPECT_FALSE(rig.call->activeSelf());
    EXPECT_TRUE(rig.hora->activeSelf());
    EXPECT_TRUE(rig.fecha->activeSelf());
    EXPECT_TRUE(rig.fondo0->activeSelf());
    EXPECT_FALSE(rig.fondo1->activeSelf());
    EXPECT_FALSE(rig.shown(rig.anterior));
    EXPECT_TRUE(rig.shown(rig.siguiente));
    rig.runTo(10);
    EXPECT_EQ(rig.stripX(), 0.0f) << "page 1 stands still";
}

TEST_P(IvraAtDt, NextAndPreviousSlideTheMenuAndSwapTheirButtons) {
    IvraRig rig(GetParam());
    // The number of frames whose total length first reaches the slide's. Taking off the tolerance
    // before rounding up keeps a slide that is a whole number of frames long from gaining an extra
    // one.
    const auto slideFrames = static_cast<std::int64_t>(
        std::ceil(IvraRig::kSlide / GetParam() - rt::Scheduler::kTimeTolerance / GetParam()));
    const std::int64_t pressed = rig.engine.frameCount();
    rig.send("OnBotonSiguiente");
    // The background and the buttons change within the message, before any frame has run; only the
    // strip takes time.
    EXPECT_FALSE(rig.fondo0->activeSelf());
    EXPECT_TRUE(rig.fondo1->activeSelf());
    EXPECT_TRUE(rig.shown(rig.anterior));
    EXPECT_FALSE(rig.shown(rig.siguiente));
    rig.runTo(pressed + 1);
    EXPECT_LT(rig.stripX(), 0.0f) << "the slide has begun";
    rig.runTo(pressed + slideFrames - 1);
    EXPECT_GT(rig.stripX(), -1.0f) << "one frame before the end";
    rig.step();
    EXPECT_FLOAT_EQ(rig.stripX(), -1.0f) << "page 2";
    rig.runTo(pressed + slideFrames + 10);
    EXPECT_FLOAT_EQ(rig.stripX(), -1.0f) << "page 2 stays";

    const std::int64_t back = rig.engine.frameCount();
    rig.send("OnBotonAnterior");
    EXPECT_TRUE(rig.fondo0->activeSelf());
    EXPECT_FALSE(rig.fondo1->activeSelf());
    EXPECT_FALSE(rig.shown(rig.anterior));
    EXPECT_TRUE(rig.shown(rig.siguiente));
    rig.runTo(back + 1);
    // Near -1 after one frame, so the way back starts from page 2 and does not jump to page 1.
    EXPECT_LT(rig.stripX(), -0.9f) << "played backwards from page 2";
    rig.runTo(back + slideFrames - 1);
    EXPECT_LT(rig.stripX(), 0.0f);
    rig.step();
    EXPECT_FLOAT_EQ(rig.stripX(), 0.0f) << "page 1";
}

TEST_P(IvraAtDt, TheScreenButtonSwitchesOffAndBackOnAtPageOne) {
    IvraRig rig(GetParam());
    rig.send("OnBotonSiguiente");
    rig.runTo(60);
    rig.send("OnBotonUnico");
    EXPECT_TRUE(rig.off->activeSelf());
    EXPECT_FALSE(rig.menu->activeSelf());
    EXPECT_FALSE(rig.hora->activeSelf());
    EXPECT_FALSE(rig.fecha->activeSelf());
    rig.step();
    rig.send("OnBotonUnico");
    EXPECT_TRUE(rig.menu->activeSelf());
    EXPECT_TRUE(rig.hora->activeSelf());
    // Read without running a frame after the second press: the strip is put back, not slid back.
    EXPECT_FLOAT_EQ(rig.stripX(), 0.0f) << "back at page 1 at once";
    EXPECT_TRUE(rig.fondo0->activeSelf());
    EXPECT_FALSE(rig.shown(rig.anterior));
    EXPECT_TRUE(rig.shown(rig.siguiente));
}

// No frame runs after the message, so the page, the buttons, the flag and the first ring must all
// be set by the message itself.
TEST_P(IvraAtDt, TheCallPageShowsTheClockAndOnlyTheTalkButton) {
    IvraRig rig(GetParam());
    rig.send("emularLlamada");
    EXPECT_TRUE(rig.call->activeSelf());
    EXPECT_FALSE(rig.menu->activeSelf());
    EXPECT_FALSE(rig.off->activeSelf());
    EXPECT_TRUE(rig.hora->activeSelf());
    EXPECT_TRUE(rig.fecha->activeSelf());
    EXPECT_EQ(rig.callPicture(), "llamada");
    EXPECT_TRUE(rig.shown(rig.hablar));
    EXPECT_FALSE(rig.shown(rig.colgar));
    EXPECT_TRUE(rig.ivra->bRutinaLlamada);
    EXPECT_EQ(rig.audio->playingClipName(), "timbre");
}

TEST_P(IvraAtDt, TheBellRingsAgainAsSoonAsItEnds) {
    Timeline t(GetParam());
    // Five seconds take in the rings at 0, 2 and 4 s and stop short of the one at 6 s.
    t.run(t.frameAt(5.0), {});
    EXPECT_EQ(t.rig.countSound("play:timbre"), 3) << "at the start, then 2 s and 4 s later";
}

TEST_P(IvraAtDt, TalkHangUpAndDoorOutsideACallChangeOnlyThePictureFlagsAndButtons) {
    IvraRig rig(GetParam());
    // Enough frames for the 0.3 s of feedback plus one to spare: at 1/64 s, 19.2 rounded up to 20,
    // and then 21.
    const auto wait = static_cast<std::int64_t>(std::ceil(0.3 / GetParam())) + 1;
    rig.send("OnBotonLlamadaHablar");
    rig.send("OnBotonLlamadaAbrir");
    rig.runTo(rig.engine.frameCount() + wait);
    EXPECT_FALSE(rig.ivra->llamadaNoContestada);
    EXPECT_FALSE(rig.ivra->llamadaNoAbierta);
    EXPECT_TRUE(rig.shown(rig.colgar));
    EXPECT_FALSE(rig.shown(rig.hablar));
    EXPECT_TRUE(rig.menu->activeSelf()) << "the menu stays";
    EXPECT_EQ(rig.countSound("play:puedesAbrirmeLaPuertaEN"), 0);
    EXPECT_EQ(rig.countSound("oneshot:puertaAbiertaEN"), 0);
    // The next call resets the flags and the buttons and rings unanswered.
    rig.send("emularLlamada");
    EXPECT_TRUE(rig.ivra->llamadaNoContestada);
    EXPECT_TRUE(rig.ivra->llamadaNoAbierta);
    EXPECT_TRUE(rig.shown(rig.hablar));
    EXPECT_FALSE(rig.shown(rig.colgar));
    rig.runTo(rig.engine.frameCount() + 30);
    EXPECT_EQ(rig.audio->playingClipName(), "timbre");
}

TEST_P(IvraAtDt, SwitchOffOutsideACallShowsItsFeedbackAndCountsNothing) {
    IvraRig rig(GetParam());
    const std::int64_t pressed = rig.engine.frameCount();
    rig.send("OnBotonLlamadaApagar");
    EXPECT_EQ(rig.callPicture(), "apagar");
    // Forty frames are at least 0.625 s, past the 0.3 s of feedback and the 0.1 s before the
    // screen goes dark.
    rig.runTo(pressed + 40);
    EXPECT_EQ(rig.callPicture(), "llamada");
    EXPECT_TRUE(rig.off->activeSelf());
    EXPECT_EQ(rig.ivra->llamadasPerdidas, 0);
}

TEST_P(IvraAtDt, EachSwitchedOffCallIsCountedAndTheMenuShowsTheCount) {
    IvraRig rig(GetParam());
    EXPECT_FALSE(rig.counter->activeSelf()) << "no missed calls, no count";
    for (int call = 1; call <= 2; ++call) {
        rig.send("emularLlamada");
        rig.runTo(rig.engine.frameCount() + 20);
        if (call == 2) {
            rig.send("OnBotonLlamadaHablar"); // answered calls count too
            // At least 0.46 s, so the 0.3 s after the talk button are over and the second call is
            // really answered when it is switched off.
            rig.runTo(rig.engine.frameCount() + 30);
        }
        rig.send("OnBotonLlamadaApagar");
        // The count goes up and the call routine ends within the message; what still runs is the
        // wait before the screen goes dark.
        EXPECT_EQ(rig.ivra->llamadasPerdidas, call);
        EXPECT_FALSE(rig.ivra->bRutinaLlamada);
        EXPECT_EQ(rig.ivra->routineCount(), 1u) << "only the switch-off routine runs";
        // Lets that wait finish, so the next call, or the screen button after the loop, starts
        // from a dark screen.
        rig.runTo(rig.engine.frameCount() + 40);
    }
    rig.send("OnBotonUnico");
    EXPECT_TRUE(rig.menu->activeSelf());
    EXPECT_TRUE(rig.counter->activeSelf());
    EXPECT_EQ(rig.counterText->text(), "2");
    // Pressing the missed-calls button leaves the count and the screen as they are.
    rig.send("OnBotonLlamadasPerdidas");
    EXPECT_EQ(rig.ivra->llamadasPerdidas, 2);
    EXPECT_TRUE(rig.menu->activeSelf());
    EXPECT_EQ(rig.counterText->text(), "2");
}

TEST_P(IvraAtDt, HidingStopsEverythingAndKeepsTheCount) {
    IvraRig rig(GetParam());
    rig.send("emularLlamada");
    rig.send("OnBotonLlamadaHablar");
    // Only four frames after the talk button, so both the call and the button's 0.3 s wait are
    // still pending when the monitor is hidden.
    rig.runTo(5);
    // Set by hand, as no call has been switched off here; hiding must not reset it.
    rig.ivra->llamadasPerdidas = 3;
    rig.send("onOcultar");
    EXPECT_TRUE(rig.off->activeSelf());
    EXPECT_FALSE(rig.hora->activeSelf());
    EXPECT_TRUE(rig.audio->isSilent());
    EXPECT_EQ(rig.ivra->routineCount(), 0u);
    EXPECT_EQ(rig.ivra->llamadasPerdidas, 3);
}

TEST_P(IvraAtDt, ACallSendsItsUsageEvent) {
    IvraRig rig(GetParam());
    std::vector<nlohmann::json> seen;
    const int listener = rig.engine.journal().subscribe([&](const nlohmann::json& e) {
        if (e["type"] == "event") {
            seen.push_back(e);
        }
    });
    rig.engine.createObject("analytics")->addComponent<rt::Analytics>();
    rig.send("emularLlamada");
    // The listener refers to `seen`, which is destroyed before the rig, so it is removed while
    // both still exist.
    rig.engine.journal().unsubscribe(listener);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0]["category"], "AppButtonClick");
    EXPECT_EQ(seen[0]["action"], "emulateCallIVRA");
}

INSTANTIATE_TEST_SUITE_P(Dt, IvraAtDt, ::testing::Values(1.0 / 60, 1.0 / 64),
                         [](const auto& p) { return p.param == 1.0 / 60 ? "at_60" : "at_64"; });

struct Wiring {
    // A pointer to a data member, so the table can name the rig's colliders and the loop picks
    // each one out of the rig with `.*`.
    rt::Collider* IvraRig::*button;
    const char* method;
};

TEST(Ivra, StartWiresEachColliderToItsOperation) {
    IvraRig rig(1.0 / 60);
    const Wiring wiring[] = {
        {&IvraRig::unico, "OnBotonUnico"},          {&IvraRig::siguiente, "OnBotonSiguiente"},
        {&IvraRig::anterior, "OnBotonAnterior"},    {&IvraRig::perdidas, "OnBotonLlamadasPerdidas"},
        {&IvraRig::abrir, "OnBotonLlamadaAbrir"},   {&IvraRig::apagar, "OnBotonLlamadaApagar"},
        {&IvraRig::hablar, "OnBotonLlamadaHablar"}, {&IvraRig::colgar, "OnBotonLlamadaColgar"},
    };
    for (const auto& w : wiring) {
        rt::SceneObject& o = (rig.*w.button)->object();
        auto* b = o.getComponent<portiqa::onBotonMensaje>();
        // Ends the test if the start added no button, since the lines below dereference it.
        ASSERT_NE(b, nullptr) << o.name();
        EXPECT_EQ(b->method, w.method) << o.name();
        EXPECT_EQ(b->target.get(), rig.model) << o.name();
        // Without a parameter the button calls its method with no argument.
        EXPECT_FALSE(b->param) << o.name();
    }
}

TEST(Ivra, APressOnTheTalkColliderAnswersTheCall) {
    IvraRig rig(1.0 / 60);
    rig.send("emularLlamada");
    rig.step();
    // Calls the button's handler directly, so the way from the component to the model is tested
    // without the pointer queue.
    rig.hablar->object().getComponent<portiqa::onBotonMensaje>()->onPointerDown();
    EXPECT_EQ(rig.callPicture(), "hablar");
    EXPECT_FALSE(rig.shown(rig.hablar));
    // Twenty frames at 1/60 s are 0.33 s, just past the 0.3 s of feedback.
    rig.runTo(rig.engine.frameCount() + 20);
    EXPECT_EQ(rig.callPicture(), "hablando");
    EXPECT_EQ(rig.audio->playingClipName(), "puedesAbrirmeLaPuertaEN");
}

TEST(Ivra, AMenuWithoutItsSlideIsLoggedAndStillSwitchesPages) {
    IvraRig rig(1.0 / 60);
    rt::ScopedLogCapture log;
    // The slide is gone before the message is sent, without a frame in between. The strip then
    // cannot move, but the background and the buttons must still change.
    rig.engine.destroyImmediate(rig.slide);
    rig.send("OnBotonSiguiente");
    EXPECT_TRUE(log.contains("menuIvra"));
    EXPECT_TRUE(rig.fondo1->activeSelf());
    EXPECT_TRUE(rig.shown(rig.anterior));
}

} // namespace
