// The services' frame hooks run in their declared order, and a service nobody installed
// is an error that names it, never something made on first use.

#include "backends/headless/FrameHooks.h"
#include "backends/headless/HeadlessBackend.h"
#include "backends/headless/HeadlessSystem.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Collider.h"
#include "platform/input/InputDevice.h"
#include "platform/input/PointerHandler.h"
#include "platform/input/PointerInput.h"
#include "platform/input/PointerRouter.h"
#include "platform/render/CameraDevice.h"
#include "platform/render/ScreenCapture.h"
#include "platform/system/LocalClock.h"
#include "platform/system/Permissions.h"
#include "platform/system/Screen.h"
#include "platform/system/UrlOpener.h"
#include "platform/tracking/ImageTracker.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/layout/RectTransform.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The static list is shared by the probes below and lives across tests, so a test that reads it
// clears it first.
std::vector<std::string>& steps() {
    static std::vector<std::string> s;
    return s;
}

// The probes write the step labels that FrameHooks declares. The order test compares them as
// strings, so a label renamed there must be renamed here as well.
class PressProbe : public rt::Component, public rt::PointerHandler {
public:
    static constexpr const char* kClassName = "PressProbe";
    static void describe(rt::ClassBuilder<PressProbe>&) {}
    void onPointerDown() override { steps().emplace_back("pointer events"); }
};

class ClickProbe : public rt::Selectable {
public:
    static constexpr const char* kClassName = "ClickProbe";
    static void describe(rt::ClassBuilder<ClickProbe>&) {}
    bool onPointerClick() override {
        steps().emplace_back("pointer clicks");
        return true;
    }
};

class StepDevice : public rt::InputDevice {
public:
    void poll() override { steps().emplace_back("device input"); }
    bool hadEvents() const override { return false; }
};

class StepTracker : public rt::ImageTracker {
public:
    using ImageTracker::ImageTracker;
    void recognise() override { steps().emplace_back("page recognition"); }
};

// Without the default services an engine holds just what the test installs, which lets a test
// leave one out on purpose.
rt::EngineOptions bare() {
    rt::EngineOptions o;
    o.defaultServices = false;
    return o;
}

TEST(FrameHooks, RunInTheOrderTheyDeclare) {
    steps().clear();
    rt::Engine engine(bare());
    // The same 800 by 400 is used for the canvas reference size and the pointer calls, so the
    // point 400, 200 is the middle of the screen.
    engine.setService<rt::Screen>(std::make_shared<rt::ScreenSize>(800, 400));
    rt::installPointer(engine);
    engine.setService<rt::InputDevice>(std::make_shared<StepDevice>());
    engine.setService<rt::ImageTracker>(std::make_shared<StepTracker>(engine));
    // The callback records the "screen" step, for which no probe class exists here.
    rt::FrameHooks::install(engine, [] { steps().emplace_back("screen"); });

    // Something for each pointer step to deliver in the next frame: a press on a collider
    // and a click on an interface element covering the screen.
    rt::SceneObject* model = engine.createObject("Model");
    model->addComponent<rt::Collider>();
    model->addComponent<PressProbe>();
    rt::SceneObject* canvas = engine.createObject("Canvas");
    canvas->addComponent<rt::Canvas>()->referenceSize = {800.0f, 400.0f};
    rt::SceneObject* button = engine.createObject("Button", canvas);
    auto* rect = button->addComponent<rt::RectTransform>();
    // Anchors from 0 to 1 on both axes stretch the button over its whole canvas, so the click in
    // the middle lands on it.
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    button->addComponent<rt::Image>();
    button->addComponent<ClickProbe>();
    // Gives the new objects one frame before input is queued; whatever that frame records is
    // thrown away.
    engine.step();
    steps().clear();

    // The press names its target directly, while the click is made of a press and a release at one
    // point. Neither is delivered before the step that follows.
    rt::PointerInput::of(engine).queuePress(*model);
    rt::PointerRouter& router = rt::PointerRouter::of(engine);
    router.press(400, 200, 800, 400);
    router.release(400, 200, 800, 400);
    engine.step();

    // The expected list is the input order followed by the render order, taken from the constants
    // themselves. A step that is missing, repeated or out of place makes the comparison fail.
    std::vector<std::string> declared(rt::FrameHooks::kInputOrder.begin(),
                                      rt::FrameHooks::kInputOrder.end());
    declared.insert(declared.end(), rt::FrameHooks::kRenderOrder.begin(),
                    rt::FrameHooks::kRenderOrder.end());
    EXPECT_EQ(steps(), declared);
}

TEST(FrameHooks, HookInNothingWhenAServiceTheyRunIsMissing) {
    steps().clear();
    rt::Engine engine(bare());
    rt::installPointer(engine);
    // The pointer services and the input device are present, so the missing tracker is what
    // install must name.
    engine.setService<rt::InputDevice>(std::make_shared<StepDevice>());
    try {
        rt::FrameHooks::install(engine);
        FAIL() << "installed without an image tracker";
    } catch (const rt::MissingService& e) {
        EXPECT_NE(std::string(e.what()).find("ImageTracker"), std::string::npos) << e.what();
    }
    // Had install hooked in the device before noticing the missing tracker, this frame would
    // record "device input".
    engine.step();
    EXPECT_TRUE(steps().empty()) << "no hook was left behind";
    EXPECT_EQ(engine.service<rt::FrameHooks>(), nullptr);
}

// One row of the table below. Wrapping the calls in std::function lets rows for different service
// types share one array: ask is expected to throw, and installed then looks without asking for the
// service to be there.
struct Asked {
    const char* name;
    std::function<void(rt::Engine&)> ask;
    std::function<bool(const rt::Engine&)> installed;
};

/// Through the service's own accessor, which used to make it.
template <class I> Asked throughOf(const char* name) {
    return {name, [](rt::Engine& e) { (void)I::of(e); },
            [](const rt::Engine& e) {
                return e.service<I>() != nullptr;
            }};
}

// For services that the table asks for through the engine's require, not through an accessor of
// their own.
template <class I> Asked throughRequire(const char* name) {
    return {name, [](rt::Engine& e) { (void)e.require<I>(); },
            [](const rt::Engine& e) {
                return e.service<I>() != nullptr;
            }};
}

TEST(Services, AskedForAndNotInstalledAreAnErrorNamingThemAndAreNotMade) {
    const Asked cases[] = {
        throughOf<rt::Screen>("Screen"),
        throughOf<rt::LocalClock>("LocalClock"),
        throughOf<rt::Permissions>("Permissions"),
        throughOf<rt::UrlOpener>("UrlOpener"),
        throughOf<rt::CameraDevice>("CameraDevice"),
        throughOf<rt::ImageTracker>("ImageTracker"),
        throughOf<rt::PointerInput>("PointerInput"),
        throughOf<rt::PointerRouter>("PointerRouter"),
        throughRequire<rt::InputDevice>("InputDevice"),
        throughRequire<rt::ScreenCapture>("ScreenCapture"),
        throughRequire<rt::AudioOutput>("AudioOutput"),
    };
    for (const Asked& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each row, so nothing left by an earlier row can satisfy or disturb a
        // later one.
        rt::Engine engine(bare());
        try {
            c.ask(engine);
            // Records the failure and carries on, where FAIL would return and leave the remaining
            // rows untested.
            ADD_FAILURE() << "no error";
        } catch (const rt::MissingService& e) {
            // A position of 0 means the message must begin with the phrase, for example "no Screen
            // service", and not merely contain it.
            EXPECT_EQ(std::string(e.what()).find(std::string("no ") + c.name + " service"), 0u)
                << e.what();
        }
        EXPECT_FALSE(c.installed(engine)) << "asking made one";
    }
}

TEST(Services, TheScriptsCommandsNeedTheHeadlessImplementationsAndSaySo) {
    rt::Engine engine(bare());
    rt::installHeadless(engine);
    EXPECT_NO_THROW(rt::HeadlessClock::of(engine).setFixed({2026, 1, 2, 3, 4, 5}));
    // The time is set through the headless accessor and read through the general one, so equality
    // shows that both reach the same installed clock.
    EXPECT_EQ(rt::LocalClock::of(engine).now(), (rt::LocalDateTime{2026, 1, 2, 3, 4, 5}));

    class OtherClock : public rt::LocalClock {
    public:
        rt::LocalDateTime now() const override { return {}; }
    };
    // Takes the place of the headless clock. A service is now installed under LocalClock but has
    // another class, so HeadlessClock::of must refuse it by its actual type, with a message
    // different from that for an absent service.
    engine.setService<rt::LocalClock>(std::make_shared<OtherClock>());
    try {
        rt::HeadlessClock::of(engine);
        FAIL() << "an other clock was taken for the headless one";
    } catch (const rt::MissingService& e) {
        EXPECT_NE(std::string(e.what()).find("not the headless one"), std::string::npos)
            << e.what();
    }
}

} // namespace
