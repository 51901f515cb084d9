/*
 * Drives the interface components through a real engine: alpha fades, opacity, sliders, button
 * clicks and the collection of images. Time moves only when a test steps the engine, so each fade
 * can be compared frame by frame with its expected alpha. Events are observed in two ways, through
 * calls wired by method name to a receiver component and through listeners added at run time.
 * Value tables feed the parameterised tests, while a shared fixture builds the screen, panel and
 * button that the click tests alter one condition at a time.
 */
#include "platform/content/ContentLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Messages.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerClick.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace rt;

namespace {

/// Receives interface events wired to it by name and keeps what arrived.
class Receiver : public Component {
public:
    // The JSON scene below names the class by this string, so both must change together.
    static constexpr const char* kClassName = "UiTestReceiver";
    static void describe(ClassBuilder<Receiver>& b) {
        // Wired calls find these methods by the given strings, so renaming one here breaks the
        // calls that the tests set up.
        b.method("onValue", &Receiver::onValue).method("onPressed", &Receiver::onPressed);
    }
    std::vector<float> values;
    // Borrowed from the test and null by default, in which case a press is not recorded.
    std::vector<std::string>* order = nullptr;

    void onValue(float v) { values.push_back(v); }
    void onPressed() {
        if (order) {
            order->push_back("authored");
        }
    }
};

// [SECTION] Cross-fade ----------------------------------------------------------------

struct FadeCase {
    const char* name;
    double dt;
    // Both are renderer alphas; the fade may run in either direction.
    float from;
    float to;
    float duration;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in failures instead
// of the raw bytes of the struct.
void PrintTo(const FadeCase& c, std::ostream* os) {
    *os << c.name;
}

class CrossFade : public ::testing::TestWithParam<FadeCase> {};

TEST_P(CrossFade, MovesLinearlyInGameTimeEachFrameAndEndsExactlyAtTheTarget) {
    const FadeCase c = GetParam();
    Engine engine;
    auto* image = engine.createObject("bar")->addComponent<Image>();
    engine.step(c.dt);
    image->setCanvasRendererAlpha(c.from);
    image->crossFadeAlpha(c.to, c.duration, false);
    EXPECT_FLOAT_EQ(image->canvasRendererAlpha(), c.from) << "nothing moves in the frame it starts";

    // The frame count at which the fade's elapsed game time reaches its duration.
    const int frames = static_cast<int>(std::lround(c.duration / c.dt));
    // Stops one frame short of the end. With 10 frames it checks frames 1 to 9, and the step after
    // the loop is the tenth, which has to land on the target.
    for (int k = 1; k < frames; ++k) {
        engine.step(c.dt);
        // For the fade from 0.8 to 0.2 over 0.3 at 0.1 a frame, this gives 0.6 after the first
        // frame and 0.4 after the second; the third ends at 0.2.
        const double expected = c.from + (c.to - c.from) * (k * c.dt / c.duration);
        ASSERT_NEAR(image->canvasRendererAlpha(), expected, 1e-5) << "frame " << k;
        ASSERT_NE(image->canvasRendererAlpha(), c.to) << "frame " << k << " is before the end";
        ASSERT_TRUE(image->isCrossFading());
    }
    engine.step(c.dt);
    // Compared exactly, unlike the frames before it: the end has to be the target value itself and
    // not a sum that comes close to it.
    EXPECT_EQ(image->canvasRendererAlpha(), c.to);
    EXPECT_FALSE(image->isCrossFading());
    // One more frame shows that a finished fade neither overshoots nor starts again.
    engine.step(c.dt);
    EXPECT_EQ(image->canvasRendererAlpha(), c.to);
}

INSTANTIATE_TEST_SUITE_P(FramesOfTenthsAndSixtieths, CrossFade,
                         ::testing::Values(FadeCase{"out_dt_0_1", 0.1, 1.0f, 0.0f, 1.0f},
                                           FadeCase{"out_dt_1_60", 1.0 / 60.0, 1.0f, 0.0f, 1.0f},
                                           FadeCase{"in_from_half_dt_1_60", 1.0 / 60.0, 0.5f, 1.0f,
                                                    0.5f},
                                           FadeCase{"partial_dt_0_1", 0.1, 0.8f, 0.2f, 0.3f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(CrossFadeAlpha, ANewFadeReplacesTheRunningOneFromWhereItStands) {
    Engine engine;
    auto* image = engine.createObject("bar")->addComponent<RawImage>();
    engine.step(0.1);
    image->crossFadeAlpha(0.0f, 1.0f, false);
    // Five of the first fade's ten frames, which brings the alpha from 1 to 0.5.
    engine.runFrames(5, 0.1);
    ASSERT_NEAR(image->canvasRendererAlpha(), 0.5f, 1e-5);

    // Shorter than what is left of the first, so that a first fade still running would
    // show in the frames after the second has ended.
    image->crossFadeAlpha(1.0f, 0.3f, false);
    engine.step(0.1);
    // One of three frames covers a third of the remaining 0.5, giving about 0.667. The starting
    // point is the alpha reached so far, not the 1.0 the first fade began with.
    EXPECT_NEAR(image->canvasRendererAlpha(), 0.5f + 0.5f / 3.0f, 1e-5);
    engine.runFrames(2, 0.1);
    EXPECT_EQ(image->canvasRendererAlpha(), 1.0f);
    // Eight frames have passed since the first fade began, and it needed ten. These four cover the
    // ninth to the twelfth, so a leftover of it would pull the alpha down here.
    for (int k = 0; k < 4; ++k) {
        engine.step(0.1);
        EXPECT_EQ(image->canvasRendererAlpha(), 1.0f) << "frame " << k << " after the end";
    }
}

TEST(CrossFadeAlpha, ADurationOfZeroOrAnInactiveObjectSetsTheTargetAtOnce) {
    Engine engine;
    SceneObject* bar = engine.createObject("bar");
    auto* image = bar->addComponent<Image>();
    engine.step();
    image->crossFadeAlpha(0.25f, 0.0f, true);
    EXPECT_EQ(image->canvasRendererAlpha(), 0.25f);
    EXPECT_FALSE(image->isCrossFading());

    // Opened before the object is deactivated, so a message from either the deactivation or the
    // fade call would be caught.
    ScopedLogCapture log;
    bar->setActive(false);
    // The duration is a full second, yet the alpha has to jump, because an inactive object runs no
    // routine that could carry the fade.
    image->crossFadeAlpha(0.75f, 1.0f, false);
    EXPECT_EQ(image->canvasRendererAlpha(), 0.75f);
    EXPECT_TRUE(log.records().empty()) << "no routine is started on the inactive object";
}

TEST(CrossFadeAlpha, DeactivatingTheObjectStopsTheFadeWhereItIs) {
    Engine engine;
    SceneObject* bar = engine.createObject("bar");
    auto* image = bar->addComponent<Image>();
    engine.step(0.1);
    image->crossFadeAlpha(0.0f, 1.0f, false);
    engine.runFrames(3, 0.1);
    bar->setActive(false);
    engine.runFrames(3, 0.1);
    bar->setActive(true);
    // The first three frames take the alpha from 1 to 0.7. If the fade resumed on reactivation,
    // these three would bring it to 0.4.
    engine.runFrames(3, 0.1);
    EXPECT_NEAR(image->canvasRendererAlpha(), 0.7f, 1e-5);
}

TEST(CrossFadeAlpha, SettingTheRendererAlphaEndsARunningFade) {
    Engine engine;
    auto* image = engine.createObject("bar")->addComponent<Image>();
    engine.step(0.1);
    image->crossFadeAlpha(0.0f, 1.0f, false);
    engine.step(0.1);
    // The running fade has to end here, since otherwise its next frame would write over the value
    // just set; by the last step it would stand near 0.6.
    image->setCanvasRendererAlpha(1.0f);
    engine.runFrames(3, 0.1);
    EXPECT_EQ(image->canvasRendererAlpha(), 1.0f);
}

// [SECTION] Opacity and canvas groups ------------------------------------------------

TEST(EffectiveOpacity, MultipliesColourAlphaFadeAlphaAndEveryEnclosingGroup) {
    Engine engine;
    SceneObject* screen = engine.createObject("screen");
    SceneObject* panel = engine.createObject("panel", screen);
    SceneObject* icon = engine.createObject("icon", panel);
    auto* outer = screen->addComponent<CanvasGroup>();
    auto* inner = panel->addComponent<CanvasGroup>();
    auto* image = icon->addComponent<Image>();
    outer->setAlpha(0.5f);
    inner->setAlpha(0.4f);
    image->setColor({1.0f, 1.0f, 1.0f, 0.8f});
    image->setCanvasRendererAlpha(0.5f);
    // Colour alpha, fade alpha, inner group and outer group, in that order: 0.08 in total.
    EXPECT_FLOAT_EQ(image->effectiveOpacity(), 0.8f * 0.5f * 0.4f * 0.5f);

    // The group that ignores its parents still counts itself. Only the 0.5 of the outer group
    // drops out, leaving 0.16.
    inner->setIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(image->effectiveOpacity(), 0.8f * 0.5f * 0.4f) << "the outer group is ignored";

    // Cleared first so that the next check rests on the disabled state alone. The inner 0.4 then
    // drops out while the outer 0.5 is back, giving 0.2.
    inner->setIgnoreParentGroups(false);
    inner->setEnabled(false);
    EXPECT_FLOAT_EQ(image->effectiveOpacity(), 0.8f * 0.5f * 0.5f) << "a disabled group counts not";

    // A group on the graphic's own object counts too.
    icon->addComponent<CanvasGroup>()->setAlpha(0.5f);
    EXPECT_FLOAT_EQ(image->effectiveOpacity(), 0.8f * 0.5f * 0.5f * 0.5f);
}

TEST(CanvasGroupAlpha, StaysWithinZeroAndOneFromCodeAndFromContent) {
    Engine engine;
    auto* group = engine.createObject("group")->addComponent<CanvasGroup>();
    group->setAlpha(1.5f);
    EXPECT_EQ(group->alpha(), 1.0f);
    group->setAlpha(-0.5f);
    EXPECT_EQ(group->alpha(), 0.0f);

    // The JSON refers to the class by name, so it is registered before the build. Loading sets the
    // field from data instead of a call to setAlpha in the test, and the 3 still has to end up as
    // 1.
    ClassRegistry::instance().add<CanvasGroup>();
    ContentBuild build("scenes/ui.json", R"({"kind": "scene", "objects": [
        {"name": "group", "components": [{"class": "CanvasGroup", "fields": {"alpha": 3}}]}]})",
                       "scene");
    ASSERT_TRUE(build.finish());
    auto roots = build.takeRoots();
    // The engine takes over the root by move, so the test goes on with the returned pointer and
    // not with the moved-from entry.
    SceneObject* loaded = engine.adopt(std::move(roots.front()));
    EXPECT_EQ(loaded->getComponent<CanvasGroup>()->alpha(), 1.0f);
}

// [SECTION] Slider -------------------------------------------------------------------

struct SliderCase {
    const char* name;
    float minValue;
    float maxValue;
    bool wholeNumbers;
    // What is passed to setValue; the field after it holds what value() must give once rounding
    // and clamping are done.
    float set;
    float expected;
};

void PrintTo(const SliderCase& c, std::ostream* os) {
    *os << c.name;
}

class SliderValue : public ::testing::TestWithParam<SliderCase> {};

TEST_P(SliderValue, IsClampedToTheRangeAndRaisedOnlyWhenItChanges) {
    const SliderCase c = GetParam();
    Engine engine;
    SceneObject* bar = engine.createObject("bar");
    auto* slider = bar->addComponent<Slider>();
    slider->setMinValue(c.minValue);
    slider->setMaxValue(c.maxValue);
    slider->setWholeNumbers(c.wholeNumbers);
    // Read after the bounds are in place, because moving a bound can change the value. The
    // listener comes later still, so nothing from this preparation is counted as raised.
    const float before = slider->value();
    std::vector<float> raised;
    slider->onValueChanged.addListener([&](const Value& v) { raised.push_back(v.asFloat()); });

    slider->setValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.expected);
    // What counts is the resulting value, not the one requested: a request that clamps back to the
    // old value must stay silent.
    if (c.expected == before) {
        EXPECT_TRUE(raised.empty());
    } else {
        EXPECT_EQ(raised, std::vector<float>{c.expected});
    }
    slider->setValue(c.set);
    // At most one, because the first call may have raised nothing when it left the value
    // unchanged.
    EXPECT_LE(raised.size(), 1u) << "the same value again raises nothing";
}

// Two cases pin down the order of work. Bounds of 1 and -1 still form a range, so -5 becomes -1.
// With whole numbers between 0.4 and 0.6, 0.5 rounds to 1 and is then clamped to 0.6, so the bound
// wins over wholeness.
INSTANTIATE_TEST_SUITE_P(
    Cases, SliderValue,
    ::testing::Values(SliderCase{"inside", 0, 1, false, 0.35f, 0.35f},
                      SliderCase{"above", 0, 1, false, 7.0f, 1.0f},
                      SliderCase{"below", 0, 1, false, -2.0f, 0.0f},
                      SliderCase{"whole_rounds", 0, 10, true, 3.6f, 4.0f},
                      SliderCase{"whole_above", 0, 10, true, 12.4f, 10.0f},
                      SliderCase{"reversed_bounds", 1, -1, false, -5.0f, -1.0f},
                      SliderCase{"whole_between_fractions", 0.4f, 0.6f, true, 0.5f, 0.6f}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SliderEvents, AuthoredCallsGetTheNewValueAndMovingABoundReclampsIt) {
    Engine engine;
    SceneObject* bar = engine.createObject("bar");
    auto* receiver = bar->addComponent<Receiver>();
    auto* slider = bar->addComponent<Slider>();
    PersistentCall call;
    // The target is the object, not the component; the method is found by name on the receiver
    // that the object carries.
    call.target = bar;
    call.method = "onValue";
    // Passes the slider's new value on to onValue, which takes a float.
    call.useEventArgument = true;
    slider->onValueChanged.calls.push_back(call);

    slider->setValue(0.8f);
    // The current 0.8 no longer fits, so lowering the maximum clamps it to 0.5 and raises the
    // event as a direct change would.
    slider->setMaxValue(0.5f);
    slider->setValueWithoutNotify(0.1f);
    EXPECT_EQ(slider->value(), 0.1f);
    EXPECT_EQ(receiver->values, (std::vector<float>{0.8f, 0.5f}));
    // The position within the range: (0.1 - 0) / (0.5 - 0) = 0.2.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.2f);
}

TEST(SliderEvents, AnAuthoredValueOutsideTheRangeIsClampedAtCreationWithoutAnEvent) {
    ClassRegistry::instance().add<Receiver>();
    ClassRegistry::instance().add<Slider>();
    Engine engine;
    // The authored 4 lies above the maximum of 1. The event is wired to the receiver in the same
    // content, so an event raised by the clamping at creation would leave an entry in its values.
    ContentBuild build("scenes/startup.json", R"({"kind": "scene", "objects": [
        {"name": "bar", "components": [
          {"class": "UiTestReceiver"},
          {"class": "Slider", "fields": {"minValue": 0, "maxValue": 1, "value": 4,
            "onValueChanged": [{"target": "bar", "method": "onValue", "dynamic": true}]}}]}]})",
                       "scene");
    ASSERT_TRUE(build.finish()) << build.errors().front().text();
    auto roots = build.takeRoots();
    SceneObject* bar = engine.adopt(std::move(roots.front()));
    auto* slider = bar->getComponent<Slider>();
    EXPECT_EQ(slider->value(), 1.0f);
    EXPECT_TRUE(bar->getComponent<Receiver>()->values.empty());

    // A message by name reaches the setter, as a session script's `send` would.
    sendMessage(*bar, "setValue", Value(0.25f));
    // Exactly one entry: the later message raises the event, which also proves that the wiring
    // worked while creation stayed silent.
    EXPECT_EQ(bar->getComponent<Receiver>()->values, std::vector<float>{0.25f});
}

// [SECTION] Button and click ---------------------------------------------------------

/// A small interface: screen (group) / panel (group) / ok (button + receiver).
struct ButtonFixture {
    // Members are initialised in the order of declaration, and each initialiser below uses earlier
    // ones, so the engine has to stay first and parents have to come before children.
    Engine engine;
    SceneObject* screen = engine.createObject("screen");
    SceneObject* panel = engine.createObject("panel", screen);
    SceneObject* ok = engine.createObject("ok", panel);
    CanvasGroup* screenGroup = screen->addComponent<CanvasGroup>();
    CanvasGroup* panelGroup = panel->addComponent<CanvasGroup>();
    Button* button = ok->addComponent<Button>();
    Receiver* receiver = ok->addComponent<Receiver>();
    std::vector<std::string> order;

    ButtonFixture() {
        // The address is taken in the constructor body, when the vector declared last already
        // exists.
        receiver->order = &order;
        PersistentCall call;
        call.target = ok;
        call.method = "onPressed";
        button->onClick.calls.push_back(call);
        button->onClick.addListener([this](const Value&) { order.push_back("listener"); });
    }
};

TEST(ButtonClick, RunsTheAuthoredCallsThenTheListeners) {
    ButtonFixture f;
    EXPECT_TRUE(ui::click(*f.ok));
    EXPECT_EQ(f.order, (std::vector<std::string>{"authored", "listener"}));
    EXPECT_TRUE(ui::click(*f.ok));
    // Each click adds two entries, so a second one brings the total to four; neither the authored
    // call nor the listener is used up.
    EXPECT_EQ(f.order.size(), 4u);
}

struct RefusedCase {
    const char* name;
    // Breaks one condition of an otherwise clickable button, before the click is made.
    std::function<void(ButtonFixture&)> arrange;
    // A fragment that must occur somewhere in the reported reason, not the whole message.
    const char* why;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedClick : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedClick, DoesNothingAndSaysWhy) {
    ButtonFixture f;
    GetParam().arrange(f);
    std::string why;
    EXPECT_FALSE(ui::click(*f.ok, &why));
    EXPECT_TRUE(f.order.empty());
    EXPECT_NE(why.find(GetParam().why), std::string::npos) << why;
    // The reason has to carry the full path from the root, so that the refused object can be told
    // from others of the same name.
    EXPECT_NE(why.find("screen/panel/ok"), std::string::npos) << why;
}

// Several cases change an ancestor and not the button: the inactive object is the panel, and the
// group that is not interactable sits on the screen. The refusal therefore has to take the whole
// chain above the button into account.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedClick,
    ::testing::Values(
        RefusedCase{"not_interactable", [](ButtonFixture& f) { f.button->setInteractable(false); },
                    "not interactable"},
        RefusedCase{"button_disabled", [](ButtonFixture& f) { f.button->setEnabled(false); },
                    "disabled"},
        RefusedCase{"object_inactive", [](ButtonFixture& f) { f.panel->setActive(false); },
                    "is not active"},
        RefusedCase{"group_not_interactable",
                    [](ButtonFixture& f) { f.screenGroup->setInteractable(false); },
                    "not interactable"},
        RefusedCase{"group_lets_hits_through",
                    [](ButtonFixture& f) { f.panelGroup->setBlocksRaycasts(false); },
                    "blocksRaycasts"},
        RefusedCase{"no_button", [](ButtonFixture& f) { f.engine.destroyImmediate(f.button); },
                    "no button"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ButtonClick, AGroupThatIgnoresItsParentsShieldsItsButtonsFromThem) {
    ButtonFixture f;
    f.screenGroup->setInteractable(false);
    f.screenGroup->setBlocksRaycasts(false);
    // The walk up through the groups ends at the panel, so neither of the two settings on the
    // screen group reaches the button.
    f.panelGroup->setIgnoreParentGroups(true);
    EXPECT_TRUE(ui::click(*f.ok));
    f.panelGroup->setEnabled(false); // a disabled group ignores nothing
    // With the panel's group out of play the screen group applies again, and it refuses the click.
    EXPECT_FALSE(ui::click(*f.ok));
}

TEST(ButtonClick, ASliderAloneDoesNotTakeClicks) {
    Engine engine;
    SceneObject* bar = engine.createObject("bar");
    bar->addComponent<Slider>();
    std::string why;
    EXPECT_FALSE(ui::click(*bar, &why));
    EXPECT_NE(why.find("no control that takes clicks"), std::string::npos) << why;
}

// [SECTION] Images of an object and its active children --------------------------------

TEST(ImagesInObjectAndActiveChildren, IncludesTheOwnImageAndSkipsInactiveBranches) {
    Engine engine;
    SceneObject* bar = engine.createObject("bar");
    SceneObject* fill = engine.createObject("fill", bar);
    SceneObject* handle = engine.createObject("handle", fill);
    SceneObject* hidden = engine.createObject("hidden", bar);
    SceneObject* hiddenChild = engine.createObject("inner", hidden);
    SceneObject* label = engine.createObject("label", bar);
    auto* own = bar->addComponent<Image>();
    auto* fillImage = fill->addComponent<Image>();
    auto* handleImage = handle->addComponent<Image>();
    hidden->addComponent<Image>();
    hiddenChild->addComponent<Image>();
    label->addComponent<RawImage>(); // a raw image is not an image
    auto* disabled = label->addComponent<Image>();
    disabled->setEnabled(false);
    // Prunes the whole branch: the inner object is left active itself, yet its image must not
    // appear in the result.
    hidden->setActive(false);

    // Parents come before their children, and a branch is finished before the next sibling. The
    // disabled image is included, since the search goes by active objects and not by enabled
    // components.
    EXPECT_EQ(ui::imagesInObjectAndActiveChildren(*bar),
              (std::vector<Image*>{own, fillImage, handleImage, disabled}));
}

} // namespace
