#include "QexRig.h"
#include "support/TestName.h"

#include <gtest/gtest.h>

#include <functional>

using qextest::QexRig;

namespace {

// Timelines at dt = 0.125 s, exact in binary, so frame numbers are plain arithmetic.
// The rig's frame 1 ran the start; the call starts between frames 1 and 2, so "frame
// k of the call" is engine frame 1 + k. The call routine adds each frame's dt at the
// end of the frame: after k frames its accumulated time is k * 0.125 s.
//  - ringing ends when it exceeds 8 s: the 65th frame (8.125 s);
//  - a button's 0.3 s wait begun at time T resumes in the first frame at T + 0.375;
//  - the voice (2.5 s) plus 0.5 s is 24 frames not counted in the accumulated time;
//  - the door time-out comes when the count exceeds 15 s: 121 counted frames.
constexpr std::int64_t kStart = 1;
std::int64_t callFrame(std::int64_t k) {
    return kStart + k;
}

struct Action {
    std::int64_t afterCallFrame; // between call frames k and k+1
    const char* message;
};

struct Expect {
    const char* what;       // "page:NAME" or a sound operation "play:clip"
    std::int64_t callFrame; // first frame of the call where it happens; -1: never
};

struct CallCase {
    const char* name;
    bool doNotDisturb;
    std::vector<Action> actions;
    std::int64_t runTo; // call frames to run
    std::vector<Expect> expects;
};

class QexCall : public ::testing::TestWithParam<CallCase> {};

TEST_P(QexCall, ChangesStateAtItsFrameAndNotOneBefore) {
    const CallCase& c = GetParam();
    QexRig rig;
    rig.qex->setNoMolestar(c.doNotDisturb);
    rig.send("emularLlamada");
    for (std::int64_t k = 0; k < c.runTo; ++k) {
        for (const auto& a : c.actions) {
            if (a.afterCallFrame == k) {
                rig.send(a.message);
            }
        }
        rig.step();
    }
    for (const auto& e : c.expects) {
        const std::string what = e.what;
        std::int64_t seen = -1;
        // Searched after the call's own first frame so that the start's page is not taken.
        if (what.rfind("page:", 0) == 0) {
            seen = rig.firstPage(what.substr(5), callFrame(1));
        } else {
            seen = rig.firstSound(what, callFrame(0));
        }
        EXPECT_EQ(seen, e.callFrame < 0 ? -1 : callFrame(e.callFrame)) << c.name << ": " << what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Timelines, QexCall,
    ::testing::Values(
        CallCase{
            "unanswered",
            false,
            {},
            70,
            {{"page:PantallaOff", 65}, {"stop:timbre", 65}, {"play:puedesAbrirmeLaPuertaEN", -1}}},
        CallCase{"answered at 2 s",
                 false,
                 {{16, "OnBotonLlamadaHablar"}},
                 150,
                 {{"play:puedesAbrirmeLaPuertaEN", 19}, {"page:PantallaOff", 144}}},
        CallCase{"answered at 6 s",
                 false,
                 {{48, "OnBotonLlamadaHablar"}},
                 150,
                 {{"play:puedesAbrirmeLaPuertaEN", 51}, {"page:PantallaOff", 144}}},
        CallCase{"answered after 7.7 s comes too late",
                 false,
                 {{62, "OnBotonLlamadaHablar"}},
                 100,
                 {{"page:PantallaOff", 65}, {"play:puedesAbrirmeLaPuertaEN", -1}}},
        CallCase{"door opened without answering",
                 false,
                 {{16, "OnBotonLlamadaAbrir"}},
                 90,
                 {{"oneshot:puertaAbiertaEN", 19}, {"page:PantallaOff", 83}, {"stop:timbre", -1}}},
        CallCase{"answered then opened",
                 false,
                 {{16, "OnBotonLlamadaHablar"}, {50, "OnBotonLlamadaAbrir"}},
                 130,
                 {{"play:puedesAbrirmeLaPuertaEN", 19},
                  {"oneshot:puertaAbiertaEN", 53},
                  {"page:PantallaOff", 117}}},
        CallCase{"hang-up then time-out",
                 false,
                 {{16, "OnBotonLlamadaHablar"}, {24, "OnBotonLlamadaColgar"}},
                 150,
                 {{"stop:puedesAbrirmeLaPuertaEN", 24}, {"page:PantallaOff", 144}}},
        CallCase{"switch-off during a call",
                 false,
                 {{16, "OnBotonLlamadaApagar"}},
                 70,
                 {{"stop:timbre", 16}, {"page:PantallaOff", 20}}},
        CallCase{"a second call restarts ringing",
                 false,
                 {{40, "emularLlamada"}},
                 110,
                 {{"page:PantallaOff", 105}}},
        CallCase{"do-not-disturb rings no bell",
                 true,
                 {},
                 70,
                 {{"play:timbre", -1}, {"page:PantallaOff", 65}}},
        CallCase{"do-not-disturb still plays the voice",
                 true,
                 {{16, "OnBotonLlamadaHablar"}},
                 30,
                 {{"play:timbre", -1}, {"play:puedesAbrirmeLaPuertaEN", 19}}}),
    [](const ::testing::TestParamInfo<CallCase>& p) {
        return testsupport::testName(p.param.name);
    });

TEST(Qex, TheCallLightsTheCallPageWithItsMaterialAndBothButtons) {
    QexRig rig;
    rig.talk->setActive(false);
    rig.send("emularLlamada");
    EXPECT_TRUE(rig.call->activeSelf());
    EXPECT_FALSE(rig.off->activeSelf());
    EXPECT_EQ(rig.callRenderer->sharedMaterial(), rig.qex->matPantallaLlamada);
    EXPECT_TRUE(rig.talk->activeSelf());
    EXPECT_TRUE(rig.hangUp->activeSelf());
    EXPECT_TRUE(rig.qex->bRutinaLlamada);
    rig.send("OnBotonLlamadaHablar");
    EXPECT_FALSE(rig.talk->activeSelf());
    EXPECT_EQ(rig.callRenderer->sharedMaterial(), rig.qex->matPantallaLlamadaHablando);
}

TEST(Qex, TheBellRingsAgainAsSoonAsItEnds) {
    QexRig rig;
    rig.send("emularLlamada");
    rig.runTo(callFrame(40)); // 5 s of ringing with a 2 s bell
    EXPECT_EQ(rig.countSound("play:timbre"), 3) << "rung at the start, then 2 s and 4 s later";
    EXPECT_EQ(rig.audio->playingClipName(), "timbre");
}

TEST(Qex, HangingUpSilencesTheBellWhichRingsAgainNextFrame) {
    QexRig rig;
    rig.send("emularLlamada");
    rig.runTo(callFrame(4));
    rig.send("OnBotonLlamadaColgar");
    EXPECT_TRUE(rig.audio->isSilent());
    EXPECT_FALSE(rig.hangUp->activeSelf());
    rig.step();
    EXPECT_EQ(rig.audio->playingClipName(), "timbre");
    rig.runTo(callFrame(7));
    EXPECT_TRUE(rig.talk->activeSelf()) << "offered again 0.3 s after the hang-up";
}

TEST(Qex, TheMenuSwitchesOffSixSecondsAfterItFirstOpened) {
    QexRig rig;
    rig.send("PantallaMenu");
    rig.runTo(kStart + 32); // 4 s later
    rig.send("PantallaMenu");
    rig.runTo(kStart + 60);
    EXPECT_EQ(rig.firstPage("PantallaOff", kStart + 1), kStart + 48);
    // The second routine was stopped with the first: a menu opened at 7.5 s stays on
    // past 10 s and goes off at 13.5 s.
    rig.send("PantallaMenu");
    rig.runTo(kStart + 120);
    EXPECT_EQ(rig.firstPage("PantallaOff", kStart + 61), kStart + 108);
}

TEST(Qex, ThePageOpeningStopsTheAutoSwitchOff) {
    QexRig rig;
    rig.send("PantallaMenu");
    rig.runTo(kStart + 8);
    rig.send("PantallaNoMolestar");
    rig.runTo(kStart + 100);
    EXPECT_EQ(rig.firstPage("PantallaOff", kStart + 1), -1);
    EXPECT_TRUE(rig.dnd->activeSelf());
}

TEST(Qex, TheDoNotDisturbPageOpensOnOffAndOkDecides) {
    QexRig rig;
    rig.qex->setNoMolestar(true);
    rig.send("PantallaNoMolestar");
    EXPECT_TRUE(rig.marks[5]->activeSelf())
        << "off is selected on opening, even while the lamp is lit";
    EXPECT_FALSE(rig.page->noMolestar());
    rig.page->OnOK();
    EXPECT_FALSE(rig.qex->noMolestar());
    EXPECT_TRUE(rig.menu->activeSelf());

    rig.send("PantallaNoMolestar");
    rig.page->Set4Horas();
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(rig.marks[static_cast<std::size_t>(i)]->activeSelf(), i == 2);
    }
    rig.page->OnCancel();
    EXPECT_FALSE(rig.qex->noMolestar()) << "cancel keeps the state";
    rig.send("PantallaNoMolestar");
    rig.page->Set12Horas();
    rig.page->OnOK();
    EXPECT_TRUE(rig.qex->noMolestar());
    EXPECT_TRUE(rig.lamp->activeSelf());
}

TEST(Qex, WithoutALampDoNotDisturbIsNeverOn) {
    QexRig rig;
    rig.qex->LED_noMolestar.reset();
    rig.qex->setNoMolestar(true);
    EXPECT_FALSE(rig.qex->noMolestar());
}

TEST(Qex, HidingStopsEverythingAtOnce) {
    QexRig rig;
    rig.send("emularLlamada");
    rig.send("PantallaMenu");
    rig.runTo(callFrame(3));
    rig.send("onOcultar");
    EXPECT_TRUE(rig.off->activeSelf());
    EXPECT_TRUE(rig.audio->isSilent());
    EXPECT_EQ(rig.qex->routineCount(), 0u);
}

TEST(Qex, StartingSwitchesTheScreenAndTheLampOff) {
    QexRig rig;
    EXPECT_TRUE(rig.off->activeSelf());
    EXPECT_FALSE(rig.lamp->activeSelf());
    EXPECT_FALSE(rig.call->activeSelf());
}

} // namespace
