/*
 * Plays timed button presses and hides on the panel rig at two fixed frame steps and checks in
 * which frame the movement, the light and the sounds change. The table gives actions and expected
 * changes in seconds; the parameterised test turns both into frame numbers, sends each action
 * between two frames, and judges the recorded states and sounds only once the whole run is over.
 * The plain tests at the end look at the panel directly after its start, a press or a hide.
 */
#include "KelvaraRig.h"
#include "support/TestName.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

using kelvaratest::KelvaraRig;
using paneltest::framesFor;

namespace {

// As for the keypad panel: an action at t seconds is sent after the frame that ends at t;
// what it changes at once belongs to that frame, what it starts after a wait w to the frame
// that ends at t + w.
constexpr std::int64_t kBase = 1;

struct Action {
    double at;
    int button; // 1 to 3; 0: the model is hidden
};

struct Expect {
    double at;        // seconds; -1: never (sounds only)
    std::string what; // "light:0|1", "anim:NAME" ("anim:" for none), or a sound "oneshot:clip"
};

struct TimelineCase {
    const char* name;
    std::vector<Action> actions;
    double runFor;
    std::vector<Expect> expects;
};

// From the middle of the press: the ring, 4 s later the request (2.5 s), 1 s later the
// door-opened clip (1.25 s), then the light goes out.
constexpr double kRequest = 4.0, kDoorAt = 4.0 + 2.5 + 1.0, kEnd = kDoorAt + 1.25;

const std::vector<TimelineCase>& cases() {
    static const std::vector<TimelineCase> list = {
        {"a half-second press rings at its middle",
         {{0.25, 1}},
         11.0,
         {{0.25, "anim:Boton1"},
          {0.5, "light:1"},
          {0.5, "oneshot:timbre"},
          {0.75, "anim:"},
          {0.5 + kRequest, "oneshot:puedesAbrirmeLaPuertaEN"},
          {0.5 + kDoorAt, "oneshot:puertaAbiertaEN"},
          {0.5 + kEnd, "light:0"}}},
        {"a one-second press delays the ring by half a second",
         {{0.25, 2}},
         11.0,
         {{0.25, "anim:Boton2"},
          {0.75, "light:1"},
          {0.75, "oneshot:timbre"},
          {0.75 + kRequest, "oneshot:puedesAbrirmeLaPuertaEN"},
          {0.75 + kDoorAt, "oneshot:puertaAbiertaEN"},
          {0.75 + kEnd, "light:0"}}},
        // Half of 0.3 s is 9 frames at 1/60 and 9.6 at 1/64: the ring waits for the tenth.
        {"a press whose middle falls between frames rings at the next one",
         {{0.25, 3}},
         11.0,
         {{0.25, "anim:Boton3"},
          {0.4, "light:1"},
          {0.4, "oneshot:timbre"},
          {0.4 + kRequest, "oneshot:puedesAbrirmeLaPuertaEN"},
          {0.4 + kDoorAt, "oneshot:puertaAbiertaEN"},
          {0.4 + kEnd, "light:0"}}},
        {"a second button during the sequence starts it again from its own press",
         {{0.25, 1}, {2.25, 2}},
         13.0,
         {{0.25, "anim:Boton1"},
          {0.5, "light:1"},
          {2.25, "anim:Boton2"},
          {0.5, "oneshot:timbre"},
          {2.75, "oneshot:timbre"},
          {2.75 + kRequest, "oneshot:puedesAbrirmeLaPuertaEN"},
          {2.75 + kDoorAt, "oneshot:puertaAbiertaEN"},
          {2.75 + kEnd, "light:0"}}},
        {"a press during the request cuts it and rings again",
         {{0.25, 1}, {5.0, 3}},
         15.0,
         {{0.5 + kRequest, "oneshot:puedesAbrirmeLaPuertaEN"},
          {5.15, "oneshot:timbre"},
          {0.5, "oneshot:timbre"},
          {5.15 + kRequest, "oneshot:puedesAbrirmeLaPuertaEN"},
          {5.15 + kDoorAt, "oneshot:puertaAbiertaEN"},
          {5.15 + kEnd, "light:0"}}},
        {"hiding in the middle leaves the light off and nothing more sounds",
         {{0.25, 1}, {5.0, 0}},
         12.0,
         {{0.5, "light:1"},
          {5.0, "light:0"},
          {0.5 + kRequest, "oneshot:puedesAbrirmeLaPuertaEN"},
          {-1, "oneshot:puertaAbiertaEN"}}},
    };
    return list;
}

class KelvaraTimeline : public ::testing::TestWithParam<std::tuple<TimelineCase, double>> {};

TEST_P(KelvaraTimeline, ChangesAtItsFrameAndNotOneBefore) {
    const auto& [c, dt] = GetParam();
    KelvaraRig rig(dt);
    const std::int64_t last = kBase + framesFor(c.runFor, dt);
    for (std::int64_t f = kBase; f < last; ++f) {
        for (const Action& a : c.actions) {
            // At 1/64 s a press at 0.25 s is 16 frames in, so it is sent when f is 17, before the
            // frame that follows.
            if (kBase + framesFor(a.at, dt) == f) {
                // Both calls record the state again under the current frame number, so what the
                // action changes at once is dated to frame f and not to the next one.
                a.button == 0 ? rig.hide() : rig.press(a.button);
            }
        }
        rig.frame();
    }

    std::vector<std::string> soundOps;
    for (const Expect& e : c.expects) {
        const std::string kind = e.what.substr(0, e.what.find(':'));
        const std::string value = e.what.substr(e.what.find(':') + 1);
        if (kind == "oneshot") {
            // The restart cases expect the same clip twice; its name goes into the list once,
            // while c.expects keeps both times.
            if (std::find(soundOps.begin(), soundOps.end(), e.what) == soundOps.end()) {
                soundOps.push_back(e.what);
            }
            // Sounds are left to the check after the loop, as a time of -1 has no frame to
            // convert.
            continue;
        }
        const std::int64_t at = kBase + framesFor(e.at, dt);
        auto field = [&](std::int64_t frame) {
            const paneltest::State& s = rig.records.at(frame);
            return kind == "light" ? std::string(s.light ? "1" : "0") : s.anim;
        };
        paneltest::expectChangeAtItsFrame(field, at, value, c.name, e.what);
    }
    paneltest::expectSoundsAtTheirFramesOnly(rig, soundOps, c.expects, kBase, dt, c.name);
}

INSTANTIATE_TEST_SUITE_P(Timelines, KelvaraTimeline,
                         ::testing::Combine(::testing::ValuesIn(cases()),
                                            ::testing::Values(1.0 / 60.0, 1.0 / 64.0)),
                         [](const ::testing::TestParamInfo<std::tuple<TimelineCase, double>>& p) {
                             std::string n = testsupport::testName(std::get<0>(p.param).name);
                             // The exact comparison holds because the parameter was made from the
                             // same expression, and the suffix keeps the names of the two runs of
                             // a case apart.
                             return n + (std::get<1>(p.param) == 1.0 / 60.0 ? "_at_60" : "_at_64");
                         });

TEST(Kelvara, StartPutsTheLightOut) {
    KelvaraRig rig(1.0 / 60.0);
    EXPECT_FALSE(rig.light->activeSelf());
    EXPECT_TRUE(rig.audio->isSilent());
}

// Button 1 rings 0.25 s after its press and the bell lasts 2 s, so at 1 s it is still sounding.
// Button 2 would not ring for another 0.5 s, so the silence comes from the press itself. One
// routine means that the new sequence replaced the old one.
TEST(Kelvara, ANewPressSilencesWhatWasSoundingAtOnce) {
    KelvaraRig rig(1.0 / 64.0);
    rig.press(1);
    rig.runTo(kBase + framesFor(1.0, rig.dt()));
    ASSERT_TRUE(rig.audio->isSounding("timbre"));
    rig.press(2);
    EXPECT_TRUE(rig.audio->isSilent());
    EXPECT_TRUE(rig.light->activeSelf()) << "the light stays as it was until the next ring";
    EXPECT_EQ(rig.panel->routineCount(), 1u);
}

TEST(Kelvara, HidingStopsEverythingAtOnce) {
    KelvaraRig rig(1.0 / 60.0);
    rig.press(1);
    rig.runTo(kBase + framesFor(1.0, rig.dt()));
    rig.hide();
    EXPECT_FALSE(rig.light->activeSelf());
    EXPECT_TRUE(rig.audio->isSilent());
    EXPECT_EQ(rig.panel->routineCount(), 0u);
}

// The message is sent directly because press() can only pass one of the rig's three buttons.
TEST(Kelvara, APressWithoutItsButtonIsReportedAndStartsNothing) {
    KelvaraRig rig(1.0 / 60.0);
    rt::ScopedLogCapture log;
    rt::sendMessage(*rig.model, "OnBotonLlamar", rt::Value(static_cast<rt::SceneObject*>(nullptr)));
    EXPECT_EQ(log.count(rt::LogLevel::Error, "OnBotonLlamar"), 1u);
    EXPECT_EQ(rig.panel->routineCount(), 0u);
}

} // namespace
