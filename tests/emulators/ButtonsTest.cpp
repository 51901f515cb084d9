/*
 * Drives the button components through an engine stepped at a fixed dt and checks which messages
 * come out of them and, for the timed ones, in which frame. The press tests set a button up on an
 * object with a collider, queue pointer events and step; a queued event waits for the input step
 * of the next frame. The Panel at the receiving end logs its calls as text, so an extra message
 * fails a comparison as surely as a missing one. The lamp and the call emulation are called
 * directly, without the pointer.
 */
#include "emulators/botonLED.h"
#include "emulators/emulaLlamada.h"
#include "emulators/onBoton3D.h"
#include "emulators/onBotonMensaje.h"
#include "emulators/onBotonPlayAnimation.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "support/TestName.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Collider.h"
#include "platform/input/PointerInput.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

using namespace portiqa;

namespace {

// Receives the buttons' messages and remembers them with the frame they arrived in.
class Panel : public rt::Component {
public:
    static constexpr const char* kClassName = "ButtonTestPanel";
    static void describe(rt::ClassBuilder<Panel>& b) {
        // Buttons address these handlers by the registered string, not by the C++ name: the
        // message "emularLlamada" ends up in emular and is logged as "emular".
        b.method("corto", &Panel::corto)
            .method("largo", &Panel::largo)
            .method("conObjeto", &Panel::conObjeto)
            .method("conTexto", &Panel::conTexto)
            .method("emularLlamada", &Panel::emular);
    }
    // Calls in order of arrival. The two press handlers add the frame number, so a message that
    // comes one frame late no longer matches.
    std::vector<std::string> got;
    void corto() { got.push_back("corto@" + std::to_string(engine().frameCount())); }
    void largo() { got.push_back("largo@" + std::to_string(engine().frameCount())); }
    // A null object is logged as "obj:none", which keeps a call with no object apart from no call
    // at all.
    void conObjeto(rt::SceneObject* o) {
        got.push_back("obj:" + (o ? o->name() : std::string("none")));
    }
    // The brackets make an empty argument visible, as "text:[]".
    void conTexto(const std::string& s) { got.push_back("text:[" + s + "]"); }
    void emular() { got.push_back("emular"); }
};

// The members are initialised in the order they are declared and the later ones are made from the
// engine, so it has to stay first. The key gets only a collider here; the button under test is
// added by each test.
struct Rig {
    rt::Engine engine;
    rt::SceneObject* panelObject = engine.createObject("panel");
    Panel* panel = panelObject->addComponent<Panel>();
    rt::SceneObject* key = engine.createObject("key");
    rt::PointerInput& pointer = rt::PointerInput::of(engine);
    Rig() { key->addComponent<rt::Collider>(); }
};

// dt 0.125 s, exact in binary: a press queued before frame n is delivered in frame n's
// input step. Loop step f runs frame f + 1.
struct PressCase {
    const char* name;
    // A release queued after loop step f is delivered in frame f + 2: 4 gives frame 6. With 16 it
    // comes in frame 18, long after the long message of frame 10, and must add nothing.
    int releaseAfter; // frames held before the release; -1: never released
    // Delivered with the same shift, so 3 means frame 5. The release that follows in that case
    // arrives in frame 10 and must not send a second message.
    int leaveAfter;   // frames before the pointer slides off; -1: never
    const char* expected;
};

class ShortAndLongPress : public ::testing::TestWithParam<PressCase> {};

TEST_P(ShortAndLongPress, SendsExactlyOneMessage) {
    const PressCase& c = GetParam();
    Rig r;
    auto* b = r.key->addComponent<onBoton3D>();
    // The two arrays are read in pairs: entry 0 is the short press, entry 1 the long one with its
    // 1 s limit.
    b->method = {"corto", "largo"};
    b->target = r.panelObject;
    b->timeouts = {0.0f, 1.0f};
    r.engine.step(0.125);
    r.pointer.queuePress(*r.key);
    // Forty steps are 5 s, far beyond the 1 s limit, so a second message would have had time to
    // arrive before the count is checked.
    for (int f = 1; f <= 40; ++f) {
        r.engine.step(0.125);
        if (f == c.releaseAfter) {
            r.pointer.queueRelease(*r.key);
        }
        if (f == c.leaveAfter) {
            r.pointer.queueLeave(*r.key);
        }
    }
    // An assertion that ends the test, because the next line reads element 0.
    ASSERT_EQ(r.panel->got.size(), 1u) << c.name << ": " << ::testing::PrintToString(r.panel->got);
    EXPECT_EQ(r.panel->got[0], c.expected) << c.name;
    EXPECT_TRUE(b->accionRealizada);
}

// Pressed in frame 2 (0.25 s); a pass in frame n starts with tAcum = (n - 1) * 0.125, so
// the long press goes in frame 10, the first pass past 1 s; the short one in the pass of
// the frame the release is delivered in, or at once when the pointer leaves.
INSTANTIATE_TEST_SUITE_P(Presses, ShortAndLongPress,
                         ::testing::Values(PressCase{"release at 0.5 s", 4, -1, "corto@6"},
                                           PressCase{"hold 2 s", 16, -1, "largo@10"},
                                           PressCase{"never released", -1, -1, "largo@10"},
                                           PressCase{"slide off then release", 8, 3, "corto@5"}),
                         [](const ::testing::TestParamInfo<PressCase>& p) {
                             // The labels contain spaces and dots, which gtest does not accept in
                             // a test name.
                             return testsupport::testName(p.param.name);
                         });

// No frame runs before the press, so it is delivered in frame 1 and the first leave in frame 3,
// which sends the short message. The second leave and the release come in frame 5, and the 20
// frames after them (2.5 s) also outlast the long limit.
TEST(ShortAndLongPress, SlidingBackAndOffAgainSendsNothingMore) {
    Rig r;
    auto* b = r.key->addComponent<onBoton3D>();
    b->method = {"corto", "largo"};
    b->target = r.panelObject;
    b->timeouts = {0.0f, 1.0f};
    r.pointer.queuePress(*r.key);
    r.engine.runFrames(2, 0.125);
    r.pointer.queueLeave(*r.key);
    r.engine.runFrames(2, 0.125);
    r.pointer.queueLeave(*r.key);
    r.pointer.queueRelease(*r.key);
    r.engine.runFrames(20, 0.125);
    EXPECT_EQ(r.panel->got, std::vector<std::string>{"corto@3"});
}

TEST(ShortAndLongPress, MovingAcrossWithoutPressingSendsNothing) {
    Rig r;
    auto* b = r.key->addComponent<onBoton3D>();
    b->method = {"corto", "largo"};
    b->target = r.panelObject;
    b->timeouts = {0.0f, 1.0f};
    r.pointer.queueLeave(*r.key);
    r.engine.runFrames(3, 0.1);
    EXPECT_TRUE(r.panel->got.empty());
}

// Both arrays need two entries. With one, the press sends nothing, and three frames must still
// yield a single error rather than one per frame.
TEST(ShortAndLongPress, TooShortArraysAreReportedAndIgnored) {
    Rig r;
    auto* b = r.key->addComponent<onBoton3D>();
    b->method = {"corto"};
    b->target = r.panelObject;
    b->timeouts = {0.0f};
    rt::ScopedLogCapture log;
    r.pointer.queuePress(*r.key);
    r.engine.runFrames(3, 0.1);
    EXPECT_TRUE(r.panel->got.empty());
    EXPECT_EQ(log.count(rt::LogLevel::Error, "onBoton3D"), 1u);
}

TEST(MessageButtons, CarryTheirArgumentAsTheTableSays) {
    Rig r;
    rt::SceneObject* thing = r.engine.createObject("thing");
    // Returns the button with its concrete type, so that the caller can go on to set param, whose
    // type differs between the button classes.
    auto add = [&](auto* b, const char* method) {
        b->method = method;
        b->target = r.panelObject;
        return b;
    };
    rt::SceneObject* k1 = r.engine.createObject("k1");
    rt::SceneObject* k2 = r.engine.createObject("k2");
    rt::SceneObject* k3 = r.engine.createObject("k3");
    rt::SceneObject* k4 = r.engine.createObject("k4");
    rt::SceneObject* k5 = r.engine.createObject("k5");
    for (auto* k : {k1, k2, k3, k4, k5}) {
        k->addComponent<rt::Collider>();
    }
    add(k1->addComponent<onBotonMensaje>(), "conObjeto")->param = thing;
    add(k2->addComponent<onBotonMensajeObjeto>(), "conObjeto");
    add(k3->addComponent<onBotonMensajeString>(), "conTexto")->param = std::string();
    add(k4->addComponent<onBotonMensajeString>(), "conTexto")->param = std::string("PO");
    add(k5->addComponent<onBotonMensaje>(), "corto");
    rt::ScopedLogCapture log;
    // One step per press puts button n's message in frame n, hence "corto@5" for the last. Five
    // presses leave four entries, because k2's is refused; k3 shows that an empty string is still
    // sent as an argument.
    for (auto* k : {k1, k2, k3, k4, k5}) {
        r.pointer.queuePress(*k);
        r.engine.step(0.1);
    }
    EXPECT_EQ(r.panel->got,
              (std::vector<std::string>{"obj:thing", "text:[]", "text:[PO]", "corto@5"}));
    // k2 sends no argument to a method that needs an object: refused with an error.
    EXPECT_EQ(log.count(rt::LogLevel::Error, "conObjeto"), 1u);
}

TEST(Lamp, BlinksStartingLitAtItsFrequency) {
    for (float frequency : {1.0f, 2.0f}) {
        rt::Engine engine;
        rt::SceneObject* o = engine.createObject("led");
        auto* renderer = o->addComponent<rt::MeshRenderer>();
        auto* led = o->addComponent<botonLED>();
        led->ledOn = std::make_shared<rt::Material>("on");
        led->ledOff = std::make_shared<rt::Material>("off");
        led->blinkFrequency = frequency;
        engine.step(0.05);
        EXPECT_EQ(renderer->sharedMaterial(), led->ledOff) << "off at start";
        // Takes effect within the call: the lamp is lit before another frame runs.
        led->setEstadoActual(botonLED::estados::blink);
        EXPECT_EQ(renderer->sharedMaterial(), led->ledOn);
        // Adding 0.5 rounds to the nearest whole number, so a float quotient just under 10 is not
        // cut to 9. It gives 10 frames at frequency 1 and 5 at frequency 2.
        const int half =
            static_cast<int>(0.5f / frequency / 0.05f + 0.5f); // frames per half period
        std::vector<std::string> seen;
        for (int f = 1; f <= 4 * half; ++f) {
            engine.step(0.05);
            seen.push_back(renderer->sharedMaterial() == led->ledOn ? "on" : "off");
        }
        for (int f = 1; f <= 4 * half; ++f) {
            // With half = 10, frames 1 to 9 are lit, 10 to 19 dark, 20 to 29 lit, 30 to 39 dark,
            // and frame 40 is lit again.
            const bool lit = ((f / half) % 2) == 0;
            EXPECT_EQ(seen[static_cast<std::size_t>(f - 1)], lit ? "on" : "off")
                << "frequency " << frequency << ", frame " << f;
        }
        led->setEstadoActual(botonLED::estados::on);
        // This is one full period, after which a lamp still blinking would be lit again too. The
        // routine count of zero below is what tells the two apart.
        engine.runFrames(2 * half, 0.05);
        EXPECT_EQ(renderer->sharedMaterial(), led->ledOn) << "on stops the blinking lit";
        EXPECT_EQ(led->routineCount(), 0u);
    }
}

TEST(CallEmulationButton, SendsTheCallToTheModelOrDoesNothing) {
    Rig r;
    auto* button = r.engine.createObject("emular")->addComponent<emulaLlamada>();
    rt::ScopedLogCapture log;
    button->OnClick();
    EXPECT_TRUE(log.records().empty()) << "no model: nothing, silently";
    // Tagging the panel between the two clicks shows that the model is looked up by its tag when
    // the click comes.
    r.panelObject->setTag("modelo");
    button->OnClick();
    EXPECT_EQ(r.panel->got, std::vector<std::string>{"emular"});
}

} // namespace

namespace {

// The clip lasts one second and plays once, so it is still running one 0.1 s step after a press.
std::shared_ptr<rt::AnimationClip> slideClip(const std::string& name) {
    return rt::AnimationClip::fromJson(name, "animations/" + name + ".json",
                                       R"({"kind": "animation", "length": 1, "wrap": "once",
            "curves": [{"path": "", "property": "localPosition", "keys": [[0, 0, 0, 0], [1, 1, 0, 0]]}]})");
}

TEST(AnimationButton, PlaysItsClipByNameOrTheDefaultAndNothingWithoutTarget) {
    Rig r;
    rt::SceneObject* door = r.engine.createObject("door");
    auto* animation = door->addComponent<rt::Animation>();
    // Otherwise a clip could be playing without any press, and the checks below would say nothing
    // about the button.
    animation->playAutomatically = false;
    auto open = slideClip("abrir");
    auto close = slideClip("cerrar");
    // The default clip differs from the one given to the button later, so the name being played
    // shows which of the two was chosen.
    animation->clip = close;
    animation->addClip(open);
    animation->addClip(close);
    auto* b = r.key->addComponent<onBotonPlayAnimation>();
    r.engine.step(0.1);
    r.pointer.queuePress(*r.key);
    r.engine.step(0.1);
    EXPECT_FALSE(animation->isPlaying()) << "no target: the press does nothing";
    b->target = door;
    b->anim = open;
    r.pointer.queuePress(*r.key);
    r.engine.step(0.1);
    EXPECT_TRUE(animation->isPlaying("abrir"));
    EXPECT_FALSE(animation->isPlaying("cerrar"));
    // Clears the second press's playback, so that the third check can only pass through the press
    // made without a clip of its own.
    animation->stop();
    b->anim.reset();
    r.pointer.queuePress(*r.key);
    r.engine.step(0.1);
    EXPECT_TRUE(animation->isPlaying("cerrar")) << "the default clip";
}

} // namespace
