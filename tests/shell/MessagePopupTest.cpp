/*
 * Drives the message box inside a real engine in steps of 0.05 s and checks its opacity, text and
 * pointer behaviour as time passes. Each fixture wires up a box and steps once; a test then calls
 * mostarMensaje or OnClick, advances the clock and reads the result. Most timings are sums of a
 * 0.2 s fade in, the requested duration and a 0.2 s fade out. The last test goes through the
 * pointer router instead, to see whether the box or the button under it gets the tap.
 */
#include "shell/mensaje.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Value.h"
#include "platform/input/PointerRouter.h"
#include "platform/text/UIText.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"

#include <gtest/gtest.h>

using portiqa::mensaje;

namespace {

// dt 0.05 s; the box's fades last 0.2 s.
struct Box {
    rt::Engine engine;
    rt::UIText* text = nullptr;
    rt::RawImage* background = nullptr;
    mensaje* box = nullptr;
    Box() {
        rt::SceneObject* o = engine.createObject("Mensaje");
        // The object stays inactive until texto and fondo are set, so the box first becomes active
        // with both references in place.
        o->setActive(false);
        background = o->addComponent<rt::RawImage>();
        text = engine.createObject("Texto", o)->addComponent<rt::UIText>();
        box = o->addComponent<mensaje>();
        box->texto = text;
        box->fondo = background;
        o->setActive(true);
        engine.step(0.05);
    }
    void run(double seconds) { engine.runSeconds(seconds, 0.05); }
    float opacity() const { return text->effectiveOpacity(); }
};

TEST(MessagePopup, StartsInvisible) {
    Box b;
    EXPECT_FLOAT_EQ(b.opacity(), 0.0f);
    EXPECT_FLOAT_EQ(b.background->effectiveOpacity(), 0.0f);
    EXPECT_FALSE(b.box->mensajeEnPantalla);
}

TEST(MessagePopup, FadesInStaysAndFadesOutOnTime) {
    Box b;
    b.box->mostarMensaje("A", 2.0f);
    EXPECT_EQ(b.text->text(), "A");
    EXPECT_TRUE(b.box->mensajeEnPantalla);
    b.run(0.2);
    EXPECT_FLOAT_EQ(b.opacity(), 1.0f);
    EXPECT_FLOAT_EQ(b.background->effectiveOpacity(), 1.0f);
    b.run(2.0); // 2.2 s: the countdown has just ended
    // One 0.05 s frame is a quarter of the fade, so this bound still holds if the fade out has
    // already begun.
    EXPECT_GT(b.opacity(), 0.5f);
    b.run(0.1);
    EXPECT_LT(b.opacity(), 1.0f) << "fading out after about 2.2 s";
    b.run(0.2); // 2.5 s
    EXPECT_FLOAT_EQ(b.opacity(), 0.0f);
    EXPECT_FALSE(b.box->mensajeEnPantalla);
    EXPECT_EQ(b.box->ultimoMensaje, "");
}

TEST(MessagePopup, TheSameMessageAgainRestartsTheCountdownOnly) {
    Box b;
    b.box->mostarMensaje("A", 2.0f);
    b.run(1.0);
    b.box->mostarMensaje("A", 2.0f);
    EXPECT_EQ(b.text->text(), "A");
    // Now at 2.9 s; without the restart the first countdown would have ended at about 2.2 s and
    // the box would be gone.
    b.run(1.9);
    EXPECT_FLOAT_EQ(b.opacity(), 1.0f) << "still showing at 2.9 s";
    b.run(0.6);
    EXPECT_FLOAT_EQ(b.opacity(), 0.0f);
}

TEST(MessagePopup, AnotherMessageIsAddedBelowWithAFreshCountdown) {
    Box b;
    b.box->mostarMensaje("A", 2.0f);
    b.run(1.0);
    b.box->mostarMensaje("B", 2.0f);
    EXPECT_EQ(b.text->text(), "A\n\nB");
    b.run(1.9);
    EXPECT_FLOAT_EQ(b.opacity(), 1.0f);
}

TEST(MessagePopup, AMessageDuringTheFadeOutGoesWithIt) {
    Box b;
    b.box->mostarMensaje("A", 0.5f);
    // The fade in and the 0.5 s countdown end at about 0.7 s and the fade out at about 0.9 s, so
    // 0.8 s falls between them.
    b.run(0.8); // fading out
    ASSERT_LT(b.opacity(), 1.0f);
    b.box->mostarMensaje("B", 2.0f);
    EXPECT_EQ(b.text->text(), "A\n\nB");
    // At 1.1 s the first fade out is over, although B asked for 2 s of its own.
    b.run(0.3);
    EXPECT_FLOAT_EQ(b.opacity(), 0.0f);
    EXPECT_EQ(b.box->ultimoMensaje, "");
    b.box->mostarMensaje("A", 1.0f);
    EXPECT_EQ(b.text->text(), "A") << "the same text can show again";
}

TEST(MessagePopup, ATapStartsTheFadeOutAtTheNextFrame) {
    Box b;
    b.box->mostarMensaje("A", 5.0f);
    b.run(1.0);
    b.box->OnClick();
    b.run(0.1);
    EXPECT_LT(b.opacity(), 1.0f);
    b.run(0.2);
    EXPECT_FLOAT_EQ(b.opacity(), 0.0f);
}

} // namespace

namespace {

// A button filling the screen under the box; the box, made after it, lies on top.
struct BoxOverAButton {
    rt::Engine engine;
    int clicksUnder = 0;
    mensaje* box = nullptr;
    BoxOverAButton() {
        rt::SceneObject* under = engine.createObject("Debajo");
        under->addComponent<rt::RawImage>();
        under->addComponent<rt::Button>()->onClick.addListener(
            [this](const rt::Value&) { ++clicksUnder; });
        rt::SceneObject* o = engine.createObject("Mensaje");
        o->setActive(false);
        auto* background = o->addComponent<rt::RawImage>();
        auto* text = engine.createObject("Texto", o)->addComponent<rt::UIText>();
        auto* button = o->addComponent<rt::Button>();
        box = o->addComponent<mensaje>();
        button->onClick.addListener([this](const rt::Value&) { box->OnClick(); });
        box->texto = text;
        box->fondo = background;
        o->setActive(true);
        engine.step(0.05);
    }
    void tap() {
        auto& pointer = rt::PointerRouter::of(engine);
        // Press and release both come before the step, which lets the next frame deliver the
        // click.
        pointer.press(100, 100, 1280, 720);
        pointer.release(100, 100, 1280, 720);
        engine.step(0.05);
    }
};

} // namespace

TEST(MessagePopup, TakesThePointerOnlyWhileAMessageShows) {
    BoxOverAButton s;
    s.tap();
    EXPECT_EQ(s.clicksUnder, 1) << "the hidden box lets the touch through";
    s.box->mostarMensaje("A", 2.0f);
    s.engine.runSeconds(0.3, 0.05);
    s.tap();
    EXPECT_EQ(s.clicksUnder, 1) << "the shown box takes the touch";
    // Only about 1.35 s have passed since the message was shown, less than its 2 s, so the
    // countdown alone can't have hidden it.
    s.engine.runSeconds(1.0, 0.05);
    EXPECT_FALSE(s.box->mensajeEnPantalla) << "the tap dismissed the message";
    s.tap();
    EXPECT_EQ(s.clicksUnder, 2);
}
