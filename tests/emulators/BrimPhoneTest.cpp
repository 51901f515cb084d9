/*
 * Plays calls on the handset rig frame by frame and checks in which frame each sound, stop and end
 * of the call routine falls. The table of calls runs at two frame rates: messages are sent between
 * steps, the routine count is sampled after each step, and the rig's history and sound log are
 * searched afterwards. Single tests then cover what a timeline does not show: the flags, the
 * housing's materials, the extra buttons and hiding. The last group adds captions to the rig and
 * follows which one is shown while the clips play.
 */
#include "BrimPhoneRig.h"
#include "support/TestName.h"

#include "emulators/avisoSonido.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <tuple>

using brimphonetest::BrimPhoneRig;

namespace {

// The rig's frame 1 runs the start; the call is sent between frames 1 and 2, so "call frame
// k" is engine frame 1 + k, and a sound operation sent between frames belongs to the frame
// before (a press after call frame k is dated k). The call routine adds each frame's dt, as
// a float, at the end of the frame: after k frames the call has counted k of them.
//
// Per dt, what the timeline is made of:
//  - ringing ends in the first frame whose float count exceeds 8 s: 480 frames at 1/60
//    (the float sum of 480 sixtieths is just over 8), 513 at 1/64;
//  - the door wait ends when it exceeds 15 s: 901 frames at 1/60, 961 at 1/64;
//  - the visitor's clip (2.5 s) plus 0.5 s: 180 frames at 1/60, 192 at 1/64, of which the
//    last one is counted (the wait resumes in a frame whose end adds its dt);
//  - the bell (2 s) is 120 or 128 frames.
struct Timing {
    double dt;
    std::int64_t over8, over15, voiceWait;
    // Rounded, not truncated, because seconds / dt can land just under a whole number; at(2) is
    // 120 frames at 1/60 and 128 at 1/64.
    std::int64_t at(double seconds) const { return std::llround(seconds / dt); }
};
const Timing k60{1.0 / 60.0, 480, 901, 180};
// 1/64 is exact in binary, so 512 frames sum to exactly 8 s, which does not exceed it; the 513th
// does. In the same way 15 s takes 960 + 1 frames.
const Timing k64{1.0 / 64.0, 513, 961, 192};

constexpr std::int64_t kStart = 1;
// Turns a call frame into an engine frame. This holds only when the call is sent right after the
// rig's start; a call sent later needs its own base taken from frameCount().
std::int64_t callFrame(std::int64_t k) {
    return kStart + k;
}

struct Action {
    std::int64_t afterCallFrame; // sent between call frames k and k+1
    const char* message;
};

// What is looked at, in call frames; -1: never.
//  "play:clip", "stop:clip", "oneshot:clip": the first such sound operation;
//  "ends": the first frame after which no call routine runs;
//  "quiet": the first frame, after the call's first, whose record shows no clip playing.
struct Expect {
    // Either one of the two words "ends" and "quiet", or a sound operation passed as it stands to
    // the rig's firstSound, so the clip name must match the one the rig gave its clip.
    std::string what;
    std::int64_t callFrame;
};

struct CallCase {
    const char* name;
    // Functions of the timing, so that one case written in seconds gives the right frame numbers
    // at both frame rates.
    std::function<std::vector<Action>(const Timing&)> actions;
    std::function<std::vector<Expect>(const Timing&)> expects;
};

// Readable parameters in failure messages.
void PrintTo(const CallCase& c, std::ostream* os) {
    *os << c.name;
}
// gtest finds these printers by argument-dependent lookup, so they have to stay in the namespace
// of the types they print.
void PrintTo(const Timing& t, std::ostream* os) {
    *os << "dt " << t.dt;
}

class BrimPhoneCall : public ::testing::TestWithParam<std::tuple<CallCase, Timing>> {};

TEST_P(BrimPhoneCall, ChangesAtItsFrameAndNotOneBefore) {
    const auto& [c, t] = GetParam();
    BrimPhoneRig rig(t.dt);
    rig.start();
    const std::vector<Action> actions = c.actions(t);
    const std::vector<Expect> expects = c.expects(t);
    std::int64_t last = 0;
    for (const auto& e : expects) {
        last = std::max(last, e.callFrame);
    }
    // The run goes past the last expected event and at least past the end of ringing, with 30
    // frames to spare, so that an event expected at -1 has time to show up if it does happen.
    const std::int64_t runTo = std::max<std::int64_t>(last, t.over8) + 30;

    rig.send("emularLlamada");
    // Entry k is the count after call frame k; entry 0 is taken before any step, which is why the
    // call has to be sent first.
    std::vector<std::size_t> running{rig.phone->routineCount("rutinaLlamada")};
    for (std::int64_t k = 0; k < runTo; ++k) {
        // Sent before the step, so an action with afterCallFrame k is first seen by the routine in
        // call frame k + 1. Actions for the same frame go out in list order.
        for (const auto& a : actions) {
            if (a.afterCallFrame == k) {
                rig.send(a.message);
            }
        }
        rig.step();
        running.push_back(rig.phone->routineCount("rutinaLlamada"));
    }
    auto recordAt = [&](std::int64_t k) {
        // Call frame 1 is entry 0 of the history, so k has to be at least 1; at() throws for
        // anything outside the record.
        return rig.history.at(static_cast<std::size_t>(k - 1));
    };

    for (const auto& e : expects) {
        SCOPED_TRACE(std::string(c.name) + " at dt " + std::to_string(t.dt) + ": " + e.what);
        std::int64_t seen = -1;
        if (e.what == "ends") {
            for (std::size_t k = 0; k < running.size(); ++k) {
                if (running[k] == 0) {
                    seen = static_cast<std::int64_t>(k);
                    break;
                }
            }
            // Exactly one routine, not just some: a second call that left the first one running
            // would count 2 here.
            if (e.callFrame > 0) {
                EXPECT_EQ(running.at(static_cast<std::size_t>(e.callFrame - 1)), 1u)
                    << "still running one frame before";
            }
        } else if (e.what == "quiet") {
            for (std::int64_t k = 1; k <= runTo; ++k) {
                if (recordAt(k).playing.empty()) {
                    seen = k;
                    break;
                }
            }
            if (e.callFrame > 1) {
                // The frame before has to hold the bell, so "quiet" suits only the calls in which
                // the bell is the last clip on the source.
                EXPECT_EQ(recordAt(e.callFrame - 1).playing, "timbre") << "one frame before";
            }
        } else {
            // The search starts at the frame the call is dated to, so the first ring is found as
            // call frame 0. A result of -1 is kept as it is, since taking kStart off would turn it
            // into -2.
            const std::int64_t frame = rig.firstSound(e.what, callFrame(0));
            seen = frame < 0 ? -1 : frame - kStart;
        }
        EXPECT_EQ(seen, e.callFrame);
    }
}

using E = std::vector<Expect>;
using A = std::vector<Action>;
// Operations in the form firstSound takes, unlike the rig's constants of the same names, which are
// lengths in seconds. The visitor's words play as the source's clip, the door's as a one-shot over
// it.
const char* kVoice = "play:puedesAbrirmeLaPuertaEN";
const char* kDoor = "oneshot:puertaAbiertaEN";

INSTANTIATE_TEST_SUITE_P(
    Timelines, BrimPhoneCall,
    ::testing::Combine(
        ::testing::Values(
            CallCase{"unanswered", [](const Timing&) { return A{}; },
                     [](const Timing& tm) {
                         // No press at all: the stop of the bell, the end of the routine and the
                         // silence fall in the same frame, 480 at 1/60 and 513 at 1/64.
                         return E{{"play:timbre", 0},
                                  {"stop:timbre", tm.over8},
                                  {"ends", tm.over8},
                                  {"quiet", tm.over8},
                                  {kVoice, -1}};
                     }},
            CallCase{"answered at 2 s then timed out",
                     [](const Timing& tm) {
                         // The 15 s include the ringing before the answer, and all but one frame
                         // of the voice wait come on top: 901 + 180 - 1 = 1080 frames at 1/60, 961
                         // + 192 - 1 = 1152 at 1/64.
                         return A{{tm.at(2), "onBotonContestar"}};
                     },
                     [](const Timing& tm) {
                         // The clip's wait is not counted, but for its last frame.
                         return E{{"stop:timbre", tm.at(2)},
                                  {kVoice, tm.at(2) + 1},
                                  {"ends", tm.over15 + tm.voiceWait - 1},
                                  {kDoor, -1}};
                     }},
            CallCase{"answered at 6 s times out at the same frame",
                     [](const Timing& tm) {
                         return A{{tm.at(6), "onBotonContestar"}};
                     },
                     [](const Timing& tm) {
                         // The same end as for the answer at 2 s: the count goes on from the
                         // ringing instead of starting again, so answering later gives no extra
                         // time.
                         return E{{kVoice, tm.at(6) + 1}, {"ends", tm.over15 + tm.voiceWait - 1}};
                     }},
            CallCase{"answered in the last frame of ringing",
                     [](const Timing& tm) {
                         // The latest press that still counts. At 1/64 it is sent after frame 511
                         // and the voice starts in frame 512, one before the ringing would end.
                         return A{{tm.over8 - 2, "onBotonContestar"}};
                     },
                     [](const Timing& tm) {
                         return E{{"stop:timbre", tm.over8 - 2}, {kVoice, tm.over8 - 1}};
                     }},
            CallCase{"answered one frame too late",
                     [](const Timing& tm) {
                         // In the next frame both the answer and the end of ringing hold, and the
                         // end of ringing wins: no voice follows.
                         return A{{tm.over8 - 1, "onBotonContestar"}};
                     },
                     [](const Timing& tm) {
                         // The press still silences the bell; the call then ends unanswered.
                         return E{{"stop:timbre", tm.over8 - 1}, {"ends", tm.over8}, {kVoice, -1}};
                     }},
            CallCase{"door while ringing without answering",
                     [](const Timing& tm) {
                         // The door button alone ends the call, one frame after the press: frame
                         // 181 at 1/60. The routine no longer renews the bell, so the ring under
                         // way is the last.
                         return A{{tm.at(3), "onBotonAbrir"}};
                     },
                     [](const Timing& tm) {
                         // The second ring began at 2 s and plays to its end at 4 s.
                         return E{{kDoor, tm.at(3) + 1},
                                  {"ends", tm.at(3) + 1},
                                  {"stop:timbre", -1},
                                  {"quiet", tm.at(4)},
                                  {kVoice, -1}};
                     }},
            CallCase{"door during the visitor's words",
                     [](const Timing& tm) {
                         // At 1/60 the voice starts in frame 121 and the press comes after frame
                         // 180, but the door sounds only in frame 121 + 180 = 301, because the
                         // routine does not look at the flag while it waits for the clip.
                         return A{{tm.at(2), "onBotonContestar"}, {tm.at(3), "onBotonAbrir"}};
                     },
                     [](const Timing& tm) {
                         // Seen when the clip's wait ends, in that frame.
                         return E{{kVoice, tm.at(2) + 1},
                                  {kDoor, tm.at(2) + 1 + tm.voiceWait},
                                  {"ends", tm.at(2) + 1 + tm.voiceWait}};
                     }},
            CallCase{"door after the visitor's words",
                     [](const Timing& tm) {
                         // By 7 s the voice wait is over (frame 301 of 420 at 1/60), so the
                         // routine is checking every frame again and the door sounds in the one
                         // after the press.
                         return A{{tm.at(2), "onBotonContestar"}, {tm.at(7), "onBotonAbrir"}};
                     },
                     [](const Timing& tm) {
                         return E{{kDoor, tm.at(7) + 1}, {"ends", tm.at(7) + 1}};
                     }},
            CallCase{
                "a second call restarts the count",
                [](const Timing& tm) {
                    return A{{tm.at(4), "emularLlamada"}};
                },
                [](const Timing& tm) {
                    // At 1/60 this is 240 + 480 = 720. Being the first stop in the log, it also
                    // shows that the second call stops no bell when it takes over.
                    return E{{"stop:timbre", tm.at(4) + tm.over8}, {"ends", tm.at(4) + tm.over8}};
                }},
            CallCase{"hiding stops the call at once",
                     [](const Timing& tm) {
                         return A{{tm.at(3), "onOcultar"}};
                     },
                     [](const Timing& tm) {
                         // Sent between frames: the stop is dated to the frame before.
                         return E{{"stop:timbre", tm.at(3)},
                                  {"ends", tm.at(3) + 1},
                                  {"quiet", tm.at(3) + 1},
                                  {kVoice, -1}};
                     }},
            CallCase{"switching versions leaves the call alone",
                     [](const Timing& tm) {
                         // Both versions are switched while the bell rings; the answer and the
                         // time-out must then fall where they do in the calls without a switch.
                         return A{{tm.at(1), "mostrarCarcasaExtra"},
                                  {tm.at(2), "mostrarCarcasaSimple"},
                                  {tm.at(3), "onBotonContestar"}};
                     },
                     [](const Timing& tm) {
                         return E{{kVoice, tm.at(3) + 1}, {"ends", tm.over15 + tm.voiceWait - 1}};
                     }}),
        ::testing::Values(k60, k64)),
    [](const ::testing::TestParamInfo<std::tuple<CallCase, Timing>>& p) {
        // The case names hold spaces, which gtest does not accept in a test name, and each case
        // runs twice, so the suffix keeps the two names apart: 1/60 is above 1/62, 1/64 below.
        std::string n = testsupport::testName(std::get<0>(p.param).name);
        return n + (std::get<1>(p.param).dt > 1.0 / 62 ? "_dt60" : "_dt64");
    });

TEST(BrimPhone, TheBellRingsAgainAsSoonAsItEnds) {
    BrimPhoneRig rig(k60.dt);
    rig.start();
    rig.send("emularLlamada");
    // The rings start at call frames 0, 120 and 240; the run ends at 300, before a fourth could
    // start at 360.
    rig.runTo(callFrame(k60.at(5)));
    EXPECT_EQ(rig.countSound("play:timbre"), 3) << "rung at the start, then 2 s and 4 s later";
    // Searching from call frame 1 skips the ring at frame 0 and finds the second.
    EXPECT_EQ(rig.firstSound("play:timbre", callFrame(1)), callFrame(k60.at(2)));
}

TEST(BrimPhone, AnsweringSilencesTheBellAtOnce) {
    BrimPhoneRig rig(k64.dt);
    rig.start();
    rig.send("emularLlamada");
    rig.runTo(callFrame(10));
    rig.send("onBotonContestar");
    // Read before any step: the press itself stops the bell and clears the flag, while the voice
    // waits for the routine's next frame.
    EXPECT_TRUE(rig.audio->isSilent());
    EXPECT_FALSE(rig.phone->llamadaNoContestada);
    rig.step();
    EXPECT_EQ(rig.audio->playingClipName(), "puedesAbrirmeLaPuertaEN");
}

TEST(BrimPhone, TheDoorClipPlaysOverTheBellWhichKeepsItsClip) {
    BrimPhoneRig rig(k64.dt);
    rig.start();
    rig.send("emularLlamada");
    rig.runTo(callFrame(10));
    rig.send("onBotonAbrir");
    EXPECT_EQ(rig.audio->playingClipName(), "timbre") << "the press does not stop the bell";
    rig.step();
    EXPECT_TRUE(rig.audio->isSounding("puertaAbiertaEN"));
    EXPECT_EQ(rig.audio->playingClipName(), "timbre");
    // The call is over although the bell still sounds: the one-shot neither replaces the source's
    // clip nor stops it.
    EXPECT_EQ(rig.phone->routineCount(), 0u);
}

TEST(BrimPhone, PressesWithoutACallOnlyChangeTheFlagsAndTheNextCallResetsThem) {
    BrimPhoneRig rig(k60.dt);
    rig.start();
    // The flags read the other way round: false means answered, or opened. If a call did not set
    // them back to true, it would take these old presses for its own.
    rig.send("onBotonContestar");
    rig.send("onBotonAbrir");
    EXPECT_FALSE(rig.phone->llamadaNoContestada);
    EXPECT_FALSE(rig.phone->llamadaNoAbierta);
    rig.runTo(callFrame(20));
    EXPECT_TRUE(rig.audio->isSilent());
    EXPECT_EQ(rig.firstSound("oneshot:puertaAbiertaEN"), -1);

    // This call starts long after frame 1, so its frames are counted from here and not with
    // callFrame().
    const std::int64_t call = rig.engine.frameCount();
    rig.send("emularLlamada");
    EXPECT_TRUE(rig.phone->llamadaNoContestada);
    EXPECT_TRUE(rig.phone->llamadaNoAbierta);
    EXPECT_EQ(rig.audio->playingClipName(), "timbre");
    rig.runTo(call + k60.over8 + 5);
    EXPECT_EQ(rig.firstSound("stop:timbre"), call + k60.over8) << "an unanswered call";
    EXPECT_EQ(rig.firstSound("oneshot:puertaAbiertaEN"), -1);
}

TEST(BrimPhone, StartsAsTheSimpleVersion) {
    BrimPhoneRig rig(k60.dt);
    rig.start();
    EXPECT_TRUE(rig.extrasHidden());
    // The rig puts another material in this slot at first, so the comparison of pointers shows
    // that the start replaced it.
    EXPECT_EQ(rig.face(), rig.phone->matSimple);
    EXPECT_EQ(rig.housingRenderer->sharedMaterials().at(0), rig.body);
}

TEST(BrimPhone, ExtendedThenSimpleSwitchesTheExtraButtonsAndOnlyTheFace) {
    BrimPhoneRig rig(k60.dt);
    rig.start();
    rig.send("mostrarCarcasaExtra");
    EXPECT_TRUE(rig.extrasShown());
    EXPECT_TRUE(rig.extraGroup->activeSelf()) << "the buttons themselves switch, not their group";
    EXPECT_EQ(rig.face(), rig.phone->matSimpleExtra);
    // The material list is set as a whole on the renderer, so slot 0 and the number of slots are
    // checked too: switching the face must leave the body as it was.
    EXPECT_EQ(rig.housingRenderer->sharedMaterials().at(0), rig.body);
    EXPECT_EQ(rig.housingRenderer->sharedMaterials().size(), 2u);
    EXPECT_TRUE(rig.answer->activeSelf());
    EXPECT_TRUE(rig.door->activeSelf());

    rig.send("mostrarCarcasaSimple");
    EXPECT_TRUE(rig.extrasHidden());
    EXPECT_EQ(rig.face(), rig.phone->matSimple);
    EXPECT_EQ(rig.housingRenderer->sharedMaterials().at(0), rig.body);
    EXPECT_TRUE(rig.answer->activeSelf());
}

TEST(BrimPhone, WithoutAHousingTheVersionsChangeNothing) {
    BrimPhoneRig rig(k60.dt);
    // Has to come before the start, which already applies the simple version.
    rig.phone->carcasa.reset();
    rig.start();
    EXPECT_TRUE(rig.extrasShown()) << "the start's simple version did nothing";
    rig.send("mostrarCarcasaSimple");
    EXPECT_TRUE(rig.extrasShown());
    // The rig's first material, with a capital C; the phone's own simple face is named
    // "caraSimple", so the name tells that nothing was assigned.
    EXPECT_EQ(rig.face()->name(), "CaraSimple");
    for (const char* m : {"mostrarCarcasaExtra", "mostrarCarcasaSimple"}) {
        // One button is switched off by hand, so that a message that turned the extras on would be
        // noticed.
        rig.extras[0]->setActive(false);
        rig.send(m);
        EXPECT_FALSE(rig.extras[0]->activeSelf()) << m;
    }
}

TEST(BrimPhone, AHousingWithOneSlotIsReportedAndKeepsItsMaterial) {
    BrimPhoneRig rig(k60.dt);
    rig.housingRenderer->setSharedMaterials({rig.body});
    // Set up before the start, so that a report made while the simple version is applied is
    // captured as well.
    rt::ScopedLogCapture log;
    rig.start();
    rig.send("mostrarCarcasaExtra");
    EXPECT_GE(log.count(rt::LogLevel::Error, "material slot"), 1u);
    EXPECT_EQ(rig.housingRenderer->sharedMaterials().size(), 1u);
    // Read through slot 0, as face() asks for slot 1 and would throw with a single material.
    EXPECT_EQ(rig.housingRenderer->sharedMaterials().at(0), rig.body);
    EXPECT_TRUE(rig.extrasShown());
}

TEST(BrimPhone, HidingSilencesAndStopsEveryRoutine) {
    BrimPhoneRig rig(k64.dt);
    rig.start();
    rig.send("emularLlamada");
    rig.runTo(callFrame(3));
    rig.send("onBotonContestar");
    // This step lets the voice begin, so the hiding below interrupts the visitor's clip and its
    // wait, not the bell.
    rig.step();
    rig.send("onOcultar");
    EXPECT_TRUE(rig.audio->isSilent());
    EXPECT_EQ(rig.phone->routineCount(), 0u);
    // Runs to call frame 1153, one past the 1152 in which an answered call would have timed out,
    // so a routine that had survived would have had its full time. The one ring is that of the
    // call's start.
    rig.runTo(callFrame(k64.over15 + k64.voiceWait));
    EXPECT_EQ(rig.countSound("play:timbre"), 1);
}

// The captions that show what the handset plays.
class CaptionRig : public BrimPhoneRig {
public:
    // Each caption stands at the same index as its clip: the bell in the sounds, the visitor and
    // the door in the voices. The start comes last, once everything is wired, so tests on this rig
    // must not call it again; callFrame() still fits them.
    explicit CaptionRig(double dt) : BrimPhoneRig(dt) {
        captions = engine.createObject("AvisoSonido", model);
        bell = engine.createObject("AvisoTimbre", captions);
        visitor = engine.createObject("AvisoVisitante", captions);
        doorOpen = engine.createObject("AvisoPuertaAbierta", captions);
        aviso = captions->addComponent<portiqa::avisoSonido>();
        aviso->fuente = model;
        aviso->sonidos = {phone->timbre};
        aviso->avisosSonidos = {bell};
        aviso->voces = {phone->puedesAbrirmeLaPuerta, phone->puertaAbierta};
        aviso->avisosVoces = {visitor, doorOpen};
        pages = {bell, visitor, doorOpen};
        start();
    }
    rt::SceneObject *captions, *bell, *visitor, *doorOpen;
    portiqa::avisoSonido* aviso;
};

TEST(BrimPhoneCaptions, FollowWhatIsHeardThroughAWholeCall) {
    CaptionRig rig(k64.dt);
    EXPECT_EQ(rig.bell->activeSelf() || rig.visitor->activeSelf() || rig.doorOpen->activeSelf(),
              false)
        << "nothing is shown before a call";
    rig.send("emularLlamada");
    rig.step();
    // One step is enough here, since the bell was already playing when the frame began.
    EXPECT_EQ(rig.history.back().page, "AvisoTimbre");
    rig.runTo(callFrame(k64.at(1)));
    rig.send("onBotonContestar");
    rig.step();
    // The voice starts at the end of that frame, and shows from the next one.
    rig.step();
    EXPECT_EQ(rig.history.back().page, "AvisoVisitante");
    // Call frame 64 + 1 + 192 + 10 = 267: the words began in frame 65 and last 160 frames, so the
    // clip and the half second after it are both over.
    rig.runTo(callFrame(k64.at(1) + 1 + k64.voiceWait + 10));
    EXPECT_EQ(rig.history.back().page, "") << "the words have ended, the door is awaited";
    rig.send("onBotonAbrir");
    rig.step();
    rig.step();
    EXPECT_EQ(rig.history.back().page, "AvisoPuertaAbierta");
    // 96 frames, against 64 for the door clip, which leaves half a second for the caption to go.
    rig.runTo(rig.engine.frameCount() + k64.at(1.5));
    EXPECT_EQ(rig.history.back().page, "") << "the door clip has ended";
}

TEST(BrimPhoneCaptions, TheDoorClipOverTheBellShowsTheDoorAndThenTheBellAgain) {
    CaptionRig rig(k64.dt);
    rig.send("emularLlamada");
    // Call frame 160, inside the second ring, which lasts from frame 128 to 256.
    rig.runTo(callFrame(k64.at(2.5)));
    rig.send("onBotonAbrir");
    rig.step();
    rig.step();
    EXPECT_EQ(rig.history.back().page, "AvisoPuertaAbierta");
    // Rounds to call frame 230: the door clip began in 161 and lasts 64 frames, so it is over
    // while the bell has some 26 frames left.
    rig.runTo(callFrame(k64.at(3.6)));
    EXPECT_EQ(rig.history.back().page, "AvisoTimbre") << "the bell still plays to its end";
    rig.runTo(callFrame(k64.at(4) + 2));
    EXPECT_EQ(rig.history.back().page, "");
}

TEST(BrimPhoneCaptions, AnUnansweredCallLeavesNoCaption) {
    CaptionRig rig(k60.dt);
    rig.send("emularLlamada");
    rig.runTo(callFrame(k60.over8 - 1));
    EXPECT_EQ(rig.history.back().page, "AvisoTimbre");
    // The bell stops in frame 480, and the caption is read one frame later, as it follows the
    // sound with a delay of up to a frame.
    rig.runTo(callFrame(k60.over8 + 1));
    EXPECT_EQ(rig.history.back().page, "");
}

} // namespace
