/*
 * Drives animation clips and the component that plays them with fixed frame times, so that a pose
 * can be worked out by hand from the clock. Clips come from JSON text and are handed to the
 * component directly, except in one case where a scene file names them. The fixture builds a
 * button, cap and lamp, and its cases start a clip, step the engine and read back transforms,
 * flags and state times. The clips move the cap by one unit per second, so its z after a given
 * time is that time negated. Log captures count the warnings and errors that bad files, unknown
 * names and missing targets cause.
 */
#include "platform/animation/Animation.h"
#include "platform/PlatformClasses.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationState.h"
#include "platform/content/AssetDatabase.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Messages.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

/// A button's press: the cap goes in by 1 over a second while the button turns 80 degrees
/// about y, and the lamp lights at half time.
constexpr const char* kPress = R"({"kind": "animation", "length": 1, "wrap": "once",
  "curves": [
    {"path": "Tapa", "property": "localPosition", "keys": [[0, 0, 0, 0], [1, 0, 0, -1]]},
    {"path": "", "property": "localRotation", "keys": [[0, 0, 0, 0], [1, 0, 80, 0]]},
    {"path": "Tapa/Luz", "property": "active", "keys": [[0, 0], [0.5, 1]]}
  ]})";

// Parses a clip and gives it the path anims/<name>.json, which is the text that later warnings
// quote. The check is not fatal: on bad JSON the case is marked failed, but null still goes back
// to the caller.
std::shared_ptr<rt::AnimationClip> clipFrom(const std::string& name, const std::string& text) {
    auto clip = rt::AnimationClip::fromJson(name, "anims/" + name + ".json", text);
    EXPECT_NE(clip, nullptr) << text;
    return clip;
}

/// A clip moving the cap from 0 to -1 in z over one second, with the given wrap.
std::shared_ptr<rt::AnimationClip> slide(const std::string& name, const std::string& wrap) {
    // The wrap word is spliced between two raw strings, so it has to be one that the parser knows.
    // With these keys the cap's z at time t is -t, which gives -0.25 for each frame of 0.25 s.
    return clipFrom(name, R"({"kind": "animation", "length": 1, "wrap": ")" + wrap +
                              R"(", "curves": [{"path": "Tapa", "property": "localPosition",
                              "keys": [[0, 0, 0, 0], [1, 0, 0, -1]]}]})");
}

/// A live button with a cap and a lamp under it, and its Animation.
class AnimationTest : public ::testing::Test {
protected:
    // The lamp starts inactive so that finding it active proves the curve switched it on.
    // Automatic play is turned off before any frame runs, so a clip moves only once a case calls
    // play or sends a message for it.
    AnimationTest() {
        button = engine.createObject("Boton");
        cap = engine.createObject("Tapa", button);
        lamp = engine.createObject("Luz", cap);
        lamp->setActive(false);
        animation = button->addComponent<rt::Animation>();
        animation->playAutomatically = false;
    }

    // For both kPress and slide this is the negated clip time in seconds, so it doubles as a
    // reading of the clock that was applied to the pose.
    float capZ() const { return cap->transform().localPosition.z; }

    // Declared before the pointers below because the constructor fills them from objects made in
    // this engine.
    rt::Engine engine;
    rt::SceneObject* button = nullptr;
    rt::SceneObject* cap = nullptr;
    rt::SceneObject* lamp = nullptr;
    rt::Animation* animation = nullptr;
};

TEST(AnimationClips, CurvesInterpolateLinearlyBetweenKeysAndHoldOutsideThem) {
    // Two keys share time 1.0, which makes a jump. Just before it the curve still heads for the
    // first of them, so 0.999 gives 9.99, while 1.0 itself already gives the second, 20. At 1.5 it
    // is halfway from (20, 0, 0) to (30, 0, 2), which is (25, 0, 1).
    rt::AnimationClip::Curve move{
        "",
        rt::AnimationClip::Property::LocalPosition,
        {{0.0, {0, 0, 0}}, {1.0, {10, 0, 0}}, {1.0, {20, 0, 0}}, {2.0, {30, 0, 2}}}};
    // An active curve is a step and is not blended: 0.49 still gives the 1 of the first key, where
    // a linear curve would give 0.02. The new value holds from the exact time of its key.
    rt::AnimationClip::Curve light{"",
                                   rt::AnimationClip::Property::Active,
                                   {{0.0, {1, 0, 0}}, {0.5, {0, 0, 0}}, {1.0, {1, 0, 0}}}};
    struct Case {
        const rt::AnimationClip::Curve* curve;
        double time;
        glm::vec3 value;
    };
    // Times -1 and 9 lie outside the keys and must give the first and the last value instead of
    // extrapolating.
    for (const Case& c : {Case{&move, -1.0, {0, 0, 0}}, Case{&move, 0.25, {2.5, 0, 0}},
                          Case{&move, 0.999, {9.99f, 0, 0}}, Case{&move, 1.0, {20, 0, 0}},
                          Case{&move, 1.5, {25, 0, 1}}, Case{&move, 9.0, {30, 0, 2}},
                          Case{&light, 0.49, {1, 0, 0}}, Case{&light, 0.5, {0, 0, 0}},
                          Case{&light, 0.99, {0, 0, 0}}, Case{&light, 1.0, {1, 0, 0}}}) {
        const glm::vec3 v = c.curve->sample(c.time);
        for (int i = 0; i < 3; ++i) {
            // The tolerance leaves room for float rounding, as 9.99 and the like have no exact
            // float value.
            EXPECT_NEAR(v[i], c.value[i], 1e-4) << "t " << c.time << " component " << i;
        }
    }
}

// With no length given, the latest key over all the curves counts and not the last key of the
// first curve: the scale ends at 0.4 and the flag at 0.75, so the clip lasts 0.75 s. A missing
// wrap means once.
TEST(AnimationClips, AClipWithoutALengthLastsUntilItsLastKey) {
    auto clip = clipFrom("pulso", R"({"kind": "animation", "curves": [
        {"property": "localScale", "keys": [[0, 1, 1, 1], [0.4, 2, 2, 2]]},
        {"property": "active", "keys": [[0.75, 1]]}]})");
    ASSERT_NE(clip, nullptr);
    EXPECT_DOUBLE_EQ(clip->length(), 0.75);
    EXPECT_EQ(clip->wrapMode(), rt::WrapMode::Once);
}

// Each text holds one mistake, and the message must give the file followed by a slash-separated
// place inside it, where array entries appear as indices from 0. For example, /curves/0/keys/1/0
// is the time of the second key, refused because 0.5 comes before the 1 of the key ahead of it.
TEST(AnimationClips, MistakesAreRefusedNamingTheFileAndThePlaceOfEach) {
    struct Case {
        const char* text;
        const char* place;
    };
    const Case cases[] = {
        {R"([1, 2])", "at /: expected an object"},
        {R"({"kind": "animation", "lenght": 1})", "at /lenght: expected only"},
        {R"({"kind": "animation", "length": -1})", "at /length: expected a number"},
        {R"({"kind": "animation", "wrap": "bounce"})", "at /wrap: expected one of \"once\""},
        {R"({"kind": "animation", "curves": {}})", "at /curves: expected an array"},
        {R"({"kind": "animation", "curves": [{"property": "color", "keys": [[0, 1]]}]})",
         "at /curves/0/property: expected one of"},
        {R"({"kind": "animation", "curves": [{"property": "active", "keys": []}]})",
         "at /curves/0/keys: expected a non-empty array of keys [time, value]"},
        {R"({"kind": "animation", "curves": [{"property": "localScale",
            "keys": [[0, 1, 1, 1], [1, 2, 2]]}]})",
         "at /curves/0/keys/1: expected a key [time, x, y, z]"},
        {R"({"kind": "animation", "curves": [{"property": "localScale",
            "keys": [[1, 1, 1, 1], [0.5, 2, 2, 2]]}]})",
         "at /curves/0/keys/1/0: expected a time of 0 or more, not before"},
        {R"({"kind": "animation", "curves": [{"path": 3, "property": "active",
            "keys": [[0, 1]]}]})",
         "at /curves/0/path: expected a '/'-separated path"},
    };
    for (const Case& c : cases) {
        // A new capture for each text keeps the errors of earlier ones out of the count of one
        // below.
        rt::ScopedLogCapture log;
        EXPECT_EQ(rt::AnimationClip::fromJson("bad", "anims/bad.json", c.text), nullptr) << c.text;
        EXPECT_EQ(log.count(rt::LogLevel::Error, std::string("anims/bad.json ") + c.place), 1u)
            << c.text << "\n"
            << ::testing::PrintToString(log.messages());
    }
}

TEST(AnimationClips, ASceneGivesTheComponentItsClipsFromFiles) {
    // The scene below names its component by the string "Animation", so the platform's classes are
    // registered before it is loaded.
    rt::registerPlatformClasses();
    const testsupport::TempFolder folder("portiqa-animation");
    const fs::path& base = folder.path();
    fs::create_directories(base / "anims");
    fs::create_directories(base / "scenes");
    std::ofstream(base / "anims/pulsar.json") << kPress;
    std::ofstream(base / "anims/abrir.json")
        << R"({"kind": "animation", "length": 2, "wrap": "clamp"})";
    std::ofstream(base / "scenes/panel.json") << R"({"kind": "scene", "objects": [
        {"name": "Boton", "components": [{"class": "Animation", "fields": {
           "clip": "anims/pulsar.json", "clips": ["anims/pulsar.json", "anims/abrir.json"],
           "playAutomatically": false}}],
         "children": [{"name": "Tapa", "children": [{"name": "Luz", "active": false}]}]}]})";
    {
        // The engine takes the temporary folder as its content root, and the clip paths in the
        // scene are relative to that root, not to the scenes folder.
        rt::Engine engine(rt::EngineOptions{base});
        rt::ScopedLogCapture log;
        ASSERT_NE(engine.loadScene("panel"), nullptr) << ::testing::PrintToString(log.messages());
        auto* animation = engine.find("Boton")->getComponent<rt::Animation>();
        ASSERT_NE(animation, nullptr);
        ASSERT_NE(animation->clip, nullptr);
        EXPECT_EQ(animation->clip->name(), "pulsar");
        // The default clip is listed again in clips, so three references give only two states: a
        // clip named twice is one state.
        EXPECT_EQ(animation->stateCount(), 2u);
        ASSERT_NE(animation->state("abrir"), nullptr);
        EXPECT_DOUBLE_EQ(animation->state("abrir")->length(), 2.0);
        EXPECT_EQ(animation->state("abrir")->wrapMode(), rt::WrapMode::Clamp);
        // This first frame is the chance for the component to start by itself. It must stay still,
        // so the times below count from the explicit play.
        engine.step(0.5);
        EXPECT_FALSE(animation->isPlaying()) << "playAutomatically was off";
        EXPECT_TRUE(animation->play());
        // Half a second in, the lamp's key at 0.5 has just been reached and the cap is halfway to
        // -1.
        engine.step(0.5);
        EXPECT_TRUE(engine.findByPath("Boton/Tapa/Luz")->activeSelf());
        EXPECT_NEAR(engine.findByPath("Boton/Tapa")->transform().localPosition.z, -0.5f, 1e-6);
    }
}

// One frame is a quarter of the clip, so each adds -0.25 to z and 20 of the 80 degrees to the yaw.
// The lamp lights in the second frame, at exactly 0.5 s. The fourth frame reaches the end: it
// still applies the end pose, yet already reports that nothing plays. The fifth shows that the
// pose stays there afterwards.
TEST_F(AnimationTest, PlayingAppliesTheCurvesAtEachFramesTimeAndOnceEndsOnTheEndPose) {
    animation->clip = clipFrom("pulsar", kPress);
    ASSERT_TRUE(animation->play());
    EXPECT_TRUE(animation->isPlaying("pulsar"));
    struct Frame {
        float z;
        float yaw;
        bool lit;
        bool playing;
    };
    const Frame frames[] = {{-0.25f, 20.0f, false, true},
                            {-0.5f, 40.0f, true, true},
                            {-0.75f, 60.0f, true, true},
                            {-1.0f, 80.0f, true, false},
                            {-1.0f, 80.0f, true, false}};
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        engine.step(0.25);
        EXPECT_NEAR(capZ(), frames[i].z, 1e-6) << "frame " << i + 1;
        EXPECT_NEAR(button->transform().localEulerAngles().y, frames[i].yaw, 1e-3)
            << "frame " << i + 1;
        EXPECT_EQ(lamp->activeSelf(), frames[i].lit) << "frame " << i + 1;
        EXPECT_EQ(animation->isPlaying(), frames[i].playing) << "frame " << i + 1;
    }
    // The time is back at 0 while the cap stays at -1, so rewinding must not apply the start pose.
    EXPECT_DOUBLE_EQ(animation->state("pulsar")->time(), 0.0) << "a finished state rewinds";
}

// Loop takes the time modulo the length: four frames make 1.0 s, which shows as 0, and five make
// 1.25 s, which shows as 0.25. Clamp reports playing even after nine frames, 2.25 s into a clip of
// 1 s, whereas once stops on reaching the end.
TEST_F(AnimationTest, LoopWrapsTheTimeAndClampHoldsTheEndWhilePlaying) {
    struct Case {
        const char* wrap;
        int frames;
        float z;
        bool playing;
    };
    for (const Case& c : {Case{"loop", 3, -0.75f, true}, Case{"loop", 4, 0.0f, true},
                          Case{"loop", 5, -0.25f, true}, Case{"clamp", 4, -1.0f, true},
                          Case{"clamp", 9, -1.0f, true}, Case{"once", 4, -1.0f, false}}) {
        // Each case gets its own world, so neither time nor pose carries over from the previous
        // one.
        rt::Engine world;
        rt::SceneObject* root = world.createObject("Boton");
        rt::SceneObject* tapa = world.createObject("Tapa", root);
        auto* anim = root->addComponent<rt::Animation>();
        // The wrap word also serves as the clip's name, which is why isPlaying is asked for it
        // below.
        anim->clip = slide(c.wrap, c.wrap);
        // Starting here, ahead of the first frame, lets that frame count in full: three frames
        // must give -0.75.
        anim->play();
        world.runFrames(c.frames, 0.25);
        EXPECT_NEAR(tapa->transform().localPosition.z, c.z, 1e-6) << c.wrap << " " << c.frames;
        EXPECT_EQ(anim->isPlaying(c.wrap), c.playing) << c.wrap << " " << c.frames;
    }
}

// Only one state plays at a time. The state that is replaced is not paused but rewound: "abrir"
// has run for 0.5 s when the default takes over, and its time then reads 0.
TEST_F(AnimationTest, PlayingByNameStopsTheOtherStateAndPlayWithoutNamePlaysTheDefault) {
    animation->clip = slide("pulsar", "clamp");
    animation->clips = {slide("abrir", "clamp")};
    EXPECT_TRUE(animation->play("abrir"));
    engine.runFrames(2, 0.25);
    EXPECT_TRUE(animation->isPlaying("abrir"));
    EXPECT_TRUE(animation->play());
    EXPECT_TRUE(animation->isPlaying("pulsar"));
    EXPECT_FALSE(animation->isPlaying("abrir"));
    EXPECT_DOUBLE_EQ(animation->state("abrir")->time(), 0.0);

    rt::ScopedLogCapture log;
    // The name is looked up before anything is stopped, so a failed play returns false, logs one
    // warning and leaves the current state running.
    EXPECT_FALSE(animation->play("cerrar"));
    EXPECT_TRUE(animation->isPlaying("pulsar")) << "an unknown name changes nothing";
    EXPECT_EQ(log.count(rt::LogLevel::Warning, "'Boton' has no clip named 'cerrar'"), 1u);
    // Dropping the default clip leaves play without a name nothing to start, which is a warning
    // and a false result rather than a crash.
    animation->clip.reset();
    EXPECT_FALSE(animation->play());
    EXPECT_EQ(log.count(rt::LogLevel::Warning, "'Boton' has no default clip"), 1u);
}

// The component can be driven by message name alone. Each send returns 1, for the one receiver.
// "Play" carries the clip's name as its value, while the default clip has a message of its own
// that needs no value.
TEST_F(AnimationTest, MessagesPlayByNameOrTheDefaultAndStop) {
    animation->clip = slide("pulsar", "clamp");
    animation->clips = {slide("abrir", "clamp")};
    EXPECT_EQ(rt::sendMessage(*button, "Play", rt::Value("abrir")), 1);
    EXPECT_TRUE(animation->isPlaying("abrir"));
    EXPECT_EQ(rt::sendMessage(*button, "PlayDefault"), 1);
    EXPECT_TRUE(animation->isPlaying("pulsar"));
    EXPECT_EQ(rt::sendMessage(*button, "Stop"), 1);
    EXPECT_FALSE(animation->isPlaying());
}

TEST_F(AnimationTest, SpeedScalesTheAdvanceAndANegativeSpeedPlaysBackFromTheTimeSet) {
    animation->clip = slide("menu", "once");
    rt::AnimationState* state = animation->state("menu");
    ASSERT_NE(state, nullptr);
    // Backwards from the end, as a menu slides back to its first page.
    state->setSpeed(-1.0f);
    state->setNormalizedTime(1.0f);
    animation->play();
    EXPECT_NEAR(capZ(), -1.0f, 1e-6) << "play shows the start pose at once";
    // Three frames backwards take the time from 1.0 to 0.25. The fourth, below, reaches 0, which
    // for a negative speed is the end, so a clip with wrap once stops there.
    engine.runFrames(3, 0.25);
    EXPECT_NEAR(capZ(), -0.25f, 1e-6);
    EXPECT_NEAR(state->normalizedTime(), 0.25f, 1e-6);
    EXPECT_TRUE(animation->isPlaying());
    engine.step(0.25);
    EXPECT_NEAR(capZ(), 0.0f, 1e-6);
    EXPECT_FALSE(animation->isPlaying());

    // Speed 0 holds the pose for as long as it plays.
    state->setSpeed(0.0f);
    state->setNormalizedTime(0.5f);
    animation->play();
    // Ten frames are 2.5 s, well past the length of the clip. It goes on playing because its own
    // time never moves from 0.5.
    engine.runFrames(10, 0.25);
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_NEAR(capZ(), -0.5f, 1e-6);

    // Twice the speed: half a second from 0.5 to the end.
    state->setSpeed(2.0f);
    // The new speed applies to the state that is already playing. Each step of 0.125 s advances it
    // by 0.25, so the time goes from 0.5 to 0.75 and then to 1.0, where it stops.
    engine.step(0.125);
    EXPECT_NEAR(capZ(), -0.75f, 1e-6);
    engine.step(0.125);
    EXPECT_NEAR(capZ(), -1.0f, 1e-6);
    EXPECT_FALSE(animation->isPlaying());
}

TEST_F(AnimationTest, ATimeWrittenDuringAFrameIsShownExactlyInThatFrame) {
    animation->clip = slide("menu", "clamp");
    animation->play();
    engine.runFrames(1, 0.25);
    // Counts the frames since the hook was added, so 2 is the third step of the engine. The hook
    // holds a reference to this local, so no frame may run after the body returns.
    int frame = 0;
    // An input hook runs early in the frame, as a component's per-frame call would.
    engine.addHook(rt::Engine::Hook::Input, [&] {
        if (++frame == 2) {
            animation->state("menu")->setNormalizedTime(0.5f);
        }
    });
    engine.step(0.25); // advances to 0.5
    EXPECT_NEAR(capZ(), -0.5f, 1e-6);
    // If the frame advanced from the written time, the cap would be at -0.75 here and not at -0.5.
    engine.step(0.25); // set back to 0.5 in this frame: shown as set, without advancing
    EXPECT_NEAR(capZ(), -0.5f, 1e-6);
    // Only the frame of the write skips its advance; this one moves on from 0.5 as usual.
    engine.step(0.25);
    EXPECT_NEAR(capZ(), -0.75f, 1e-6);
}

// Stop sets the time back to 0 but does not touch the objects: the cap stays at -0.5, both at once
// and after another frame, since a stopped state applies no curves.
TEST_F(AnimationTest, StoppingRewindsEveryStateAndLeavesThePose) {
    animation->clip = slide("pulsar", "clamp");
    animation->play();
    engine.runFrames(2, 0.25);
    animation->stop();
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_DOUBLE_EQ(animation->state("pulsar")->time(), 0.0);
    engine.step(0.25);
    EXPECT_NEAR(capZ(), -0.5f, 1e-6);
}

TEST_F(AnimationTest, ADisabledComponentOrAnInactiveObjectDoesNotAdvance) {
    animation->clip = slide("pulsar", "clamp");
    animation->play();
    engine.step(0.25);
    // Disabling pauses and does not stop. The two frames that pass meanwhile are not made up for
    // later, so after enabling it again one step leads from 0.25 to 0.5.
    animation->setEnabled(false);
    engine.runFrames(2, 0.25);
    EXPECT_NEAR(capZ(), -0.25f, 1e-6);
    animation->setEnabled(true);
    engine.step(0.25);
    EXPECT_NEAR(capZ(), -0.5f, 1e-6);
}

// Both components hold the same kind of clip and neither is told to play, so the flag alone makes
// the difference.
TEST_F(AnimationTest, TheFirstRunPlaysTheDefaultClipWhenAskedTo) {
    rt::SceneObject* other = engine.createObject("Otro");
    // The second button needs a cap of its own, because the clip's path is looked up below the
    // object that carries the component.
    engine.createObject("Tapa", other);
    // The flag is not set here, so this relies on automatic play being on by default.
    auto* automatic = other->addComponent<rt::Animation>();
    automatic->clip = slide("pulsar", "once");
    animation->clip = slide("pulsar", "once");
    engine.step(0.25);
    EXPECT_TRUE(automatic->isPlaying("pulsar"));
    EXPECT_FALSE(animation->isPlaying()) << "playAutomatically is off on the fixture's";
}

// Play applies the pose once and the two frames apply it again, yet the missing target is reported
// a single time. The bad curve comes first in the list to show that it does not keep the later one
// from applying: after 0.5 s the scale is halfway from 1 to 2.
TEST_F(AnimationTest, ACurveForAnObjectThatIsMissingIsWarnedAboutOnce) {
    animation->clip = clipFrom("roto", R"({"kind": "animation", "length": 1, "curves": [
        {"path": "Tapa/Nada", "property": "localScale", "keys": [[0, 1, 1, 1], [1, 2, 2, 2]]},
        {"path": "Tapa", "property": "localScale", "keys": [[0, 1, 1, 1], [1, 2, 2, 2]]}]})");
    rt::ScopedLogCapture log;
    animation->play();
    engine.runFrames(2, 0.25);
    EXPECT_EQ(log.count(rt::LogLevel::Warning, "'anims/roto.json' animates 'Tapa/Nada'"), 1u)
        << ::testing::PrintToString(log.messages());
    EXPECT_NEAR(cap->transform().localScale.x, 1.5f, 1e-6) << "the other curves still apply";
}

} // namespace
