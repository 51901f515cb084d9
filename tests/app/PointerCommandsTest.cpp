/*
 * Checks the script commands that press, click, tap and drag, together with the enabled and clock
 * commands and the options for screen size and frame time. UiHost adds a small interface and a
 * model to the hello scene as it starts, and run passes a script to the session runner, which
 * starts the host. Pointer commands only queue a touch that the next frame delivers, so scripts
 * run a frame before they expect an effect. Hosts are made anew for separate cases, because the
 * probe's counts are never reset. Anything that changes the scene's set-up, such as coverOn, must
 * be set before the start.
 */
#include "app/AppOptions.h"
#include "app/EngineHost.h"
#include "app/HostWithApp.h"
#include "app/SessionRunner.h"
#include "app/SessionScript.h"
#include "demo/RegisterDemo.h"

#include "platform/core/Log.h"
#include "platform/input/Collider.h"
#include "platform/input/PointerHandler.h"
#include "platform/render/ARCameraBehaviour.h"
#include "platform/render/Camera.h"
#include "platform/system/LocalClock.h"
#include "platform/system/Screen.h"
#include "platform/text/UIText.h"
#include "platform/tracking/ImageTarget.h"
#include "platform/ui/Image.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/layout/Toggle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

using namespace app;

namespace {

/// Counts what the pointer does to its object's collider, and the "Mouse X" it reads while
/// the object holds the pointer.
class TouchProbe : public rt::Component, public rt::PointerHandler {
public:
    static constexpr const char* kClassName = "TouchProbe";
    static void describe(rt::ClassBuilder<TouchProbe>&) {}
    // These counts run over the host's whole life, so a test reads totals rather than the last
    // gesture.
    int downs = 0;
    int ups = 0;
    int exits = 0;
    bool held = false;
    // Gets one reading for each update in which the pointer is held, so its size is the number of
    // held frames.
    std::vector<float> axis;
    void onPointerDown() override {
        ++downs;
        held = true;
    }
    void onPointerUp() override {
        ++ups;
        held = false;
    }
    // Ends the hold just as a release does but is counted apart, so that tests can tell leaving
    // the model from lifting the pointer.
    void onPointerExit() override {
        ++exits;
        held = false;
    }

protected:
    void onUpdate() override {
        // The press must have arrived before the update of the same frame for the first held frame
        // to be recorded; the drag tests rely on this when they count readings.
        if (held) {
            axis.push_back(engine().input().axis("Mouse X"));
        }
    }
};

/// The hello scene with a small interface of its own, made once the app has started: a
/// canvas of 800 x 400 units holding a toggle "Opt" centred with a label, and an image
/// "Cover" that a test may switch on over the toggle.
class UiHost : public HostWithApp<> {
public:
    using HostWithApp::HostWithApp;

    Result start() override {
        // The scene is started first, and the objects below are then added to the running engine.
        Result r = EngineHost::start();
        rt::Engine& e = engine();
        rt::SceneObject* canvas = e.createObject("Canvas");
        // On a screen of 800 x 400 one unit is one pixel, and on 1600 x 800 it is two. The
        // toggle's centre is then at (400, 200) or (800, 400).
        canvas->addComponent<rt::Canvas>()->referenceSize = {800.0f, 400.0f};
        rt::SceneObject* opt = place(e.createObject("Opt", canvas), {0.5f, 0.5f}, {200, 50});
        toggle = opt->addComponent<rt::Toggle>();
        // Sets the state the scripts start from without telling any listener of a change.
        toggle->setIsOnWithoutNotify(false);
        rt::SceneObject* label = place(e.createObject("Label", opt), {0.5f, 0.5f}, {180, 40});
        label->addComponent<rt::UIText>()->setText("Option");
        // It comes after the toggle under the same canvas and so lies over it. Its 400 x 200 units
        // around the same centre hide all of the toggle's 200 x 50.
        cover = place(e.createObject("Cover", canvas), {0.5f, 0.5f}, {400, 200});
        cover->addComponent<rt::Image>();
        // The flag is read only here; changing it after the start has no effect.
        cover->setActive(coverOn);
        rt::SceneObject* door = e.createObject("Door");
        // A disabled collider for the tests of expect enabled and expect disabled.
        door->addComponent<rt::Collider>()->setEnabled(false);
        // A wide box in front of a camera at the origin looking along +Z, right of centre.
        e.createObject("Camera")->addComponent<rt::Camera>();
        rt::SceneObject* model = e.createObject("Model");
        model->transform().localPosition = {3, 0, 5};
        // Three units wide around x 3, the box reaches from 1.5 to 4.5. Its centre appears to the
        // right of the toggle, which ends at x 500 on the default screen, so touching the model
        // does not touch the toggle.
        model->addComponent<rt::Collider>()->size = {3, 1, 1};
        probe = model->addComponent<TouchProbe>();
        return r;
    }

    bool coverOn = false;
    // Null until start has run. The objects belong to the engine, so these pointers must not be
    // used once the host is gone.
    TouchProbe* probe = nullptr;
    rt::Toggle* toggle = nullptr;
    rt::SceneObject* cover = nullptr;

private:
    static rt::SceneObject* place(rt::SceneObject* o, glm::vec2 anchor, glm::vec2 size) {
        auto* r = o->addComponent<rt::RectTransform>();
        // With both anchors at one point the element does not stretch with its parent, so
        // sizeDelta is its own size. The pivot at the same point makes {0.5, 0.5} centre it.
        r->anchorMin = r->anchorMax = r->pivot = anchor;
        r->sizeDelta = size;
        return o;
    }
};

// The default size equals the canvas's reference size, so script coordinates can be read as canvas
// units.
HostOptions options(int width = 800, int height = 400) {
    demo::registerDemoClasses(); // the hello scene's sample components
    HostOptions h;
    h.content = VELMORA_CONTENT_DIR;
    h.scene = "hello";
    h.dataDir = std::filesystem::temp_directory_path() / "velmora-pointer-commands-test";
    h.width = width;
    h.height = height;
    return h;
}

// The host is the caller's, so its probe, toggle and engine can still be read after the script has
// ended.
SessionRunner::Result run(UiHost& host, const std::string& text) {
    std::ostringstream out;
    return SessionRunner(host, out).run(SessionScript::parse(text, "t.txt"));
}

class PointerCommands : public ::testing::Test {
protected:
    // As a member of the fixture it is in place before a test makes its first host and lasts until
    // the test is over.
    rt::ScopedLogCapture quiet;
};

TEST_F(PointerCommands, AClickTouchesTheCentreOfItsElementAndActsInTheNextFrame) {
    UiHost host(options());
    // The first expectation still sees false because no frame has run since the click. The second
    // click goes to the label, which has no control of its own, and reaches the toggle above it.
    const auto r = run(host, "click Canvas/Opt\n"
                             "expect field Canvas/Opt Toggle isOn false\n"
                             "frames 1\n"
                             "expect field Canvas/Opt Toggle isOn true\n"
                             "click Canvas/Opt/Label\n"
                             "frames 1\n"
                             "expect field Canvas/Opt Toggle isOn false\n");
    EXPECT_EQ(r.exitStatus, 0) << r.message;
}

TEST_F(PointerCommands, AClickOnSomethingCoveredFailsNamingTheLineThePointAndTheCover) {
    struct Case {
        int width;
        int height;
        const char* point;
    };
    // The same interface on two screens of the canvas's shape: the point scales with them.
    for (const Case& c : {Case{800, 400, "(400, 200)"}, Case{1600, 800, "(800, 400)"}}) {
        SCOPED_TRACE(c.point);
        UiHost host(options(c.width, c.height));
        host.coverOn = true;
        const auto r = run(host, "frames 1\n"
                                 "frames 1\n"
                                 "click Canvas/Opt\n"
                                 "frames 1\n");
        EXPECT_EQ(r.exitStatus, 2);
        EXPECT_EQ(r.message, std::string("t.txt:3: command \"click\" failed: \"Canvas/Opt\" is "
                                         "covered at ") +
                                 c.point + " by 'Canvas/Cover'");
        EXPECT_FALSE(host.toggle->isOn()) << "the covered toggle heard nothing";
        EXPECT_EQ(rt::Screen::of(host.engine()).width(), c.width);
        EXPECT_EQ(rt::Screen::of(host.engine()).height(), c.height);
    }
}

TEST_F(PointerCommands, ClickAtGoesWhereverThePointIsAndRefusesOnesOffTheScreen) {
    UiHost host(options());
    // The point (10, 10) meets no control, yet the command succeeds and the toggle keeps its
    // state. The tap then turns it off, again only once a frame has run.
    auto r = run(host, "click-at 400 200\nframes 1\nexpect field Canvas/Opt Toggle isOn true\n"
                       "click-at 10 10\nframes 1\nexpect field Canvas/Opt Toggle isOn true\n"
                       "tap-at 400 200\nexpect field Canvas/Opt Toggle isOn true\n"
                       "frames 1\nexpect field Canvas/Opt Toggle isOn false\n");
    EXPECT_EQ(r.exitStatus, 0) << r.message;

    UiHost off(options());
    // Pixels across run from 0 to 799, so x 800 is the first one outside.
    r = run(off, "click-at 800 10\n");
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_NE(r.message.find("t.txt:1: command \"click-at\" failed: the point (800, 10) is outside "
                             "the screen of 800 x 400 pixels"),
              std::string::npos)
        << r.message;
}

TEST_F(PointerCommands, ClickingAnElementWithoutAControlSaysWhatTookThePointer) {
    UiHost host(options());
    host.coverOn = true;
    // Nothing covers the image here; the click fails because the search from the image up through
    // its parents finds no control to act on.
    const auto r = run(host, "frames 1\nclick Canvas/Cover\n");
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_NE(r.message.find("'Canvas/Cover' takes the pointer and neither it nor its parents "
                             "have a control"),
              std::string::npos)
        << r.message;
}

TEST_F(PointerCommands, TouchesOfAModelReachItsColliderThroughTheRouterInTheNextFrame) {
    UiHost host(options());
    ASSERT_TRUE(host.start().isOk());
    ASSERT_TRUE(host.press("Model").isOk());
    EXPECT_EQ(host.probe->downs, 0) << "not before the next frame";
    ASSERT_TRUE(host.runFrame().isOk());
    EXPECT_EQ(host.probe->downs, 1);

    UiHost tapped(options());
    // The tap gives one down and one up; the press adds the second down, and leave ends it as an
    // exit. That makes 2, 1 and 1, with the press and the leave both delivered in the last frame.
    auto r = run(tapped, "tap Model\nframes 1\npress Model\nleave Model\nframes 1\n");
    ASSERT_EQ(r.exitStatus, 0) << r.message;
    EXPECT_EQ(tapped.probe->downs, 2);
    EXPECT_EQ(tapped.probe->ups, 1) << "a tap is a press and a release on the model";
    EXPECT_EQ(tapped.probe->exits, 1) << "leaving is no release";

    UiHost notDown(options());
    // Leave needs an earlier press on the same object, and this host has had none.
    r = run(notDown, "leave Model\n");
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_NE(r.message.find("the pointer is not down on \"Model\""), std::string::npos)
        << r.message;
}

TEST_F(PointerCommands, ADragHoldsTheModelWithTheAxisAtDxInEachFrameAndLiftsAfterwards) {
    UiHost host(options());
    // The drag runs its three frames itself. The release comes in the frame after them, so the
    // script needs further frames before the lift can be counted.
    const auto r = run(host, "drag Model 0.5 3\nframes 2\n");
    ASSERT_EQ(r.exitStatus, 0) << r.message;
    EXPECT_EQ(host.probe->downs, 1) << "one gesture";
    EXPECT_EQ(host.probe->ups, 1) << "lifted in the first frame after the drag";
    EXPECT_EQ(host.probe->exits, 0) << "a slow drag stays on the model";
    ASSERT_EQ(host.probe->axis.size(), 3u);
    for (float a : host.probe->axis) {
        EXPECT_NEAR(a, 0.5f, 1e-4f);
    }
}

TEST_F(PointerCommands, ADragAtAScreenPointIsOneGestureFromThatPointAndAnotherPointStartsAnother) {
    // The model spans about x 504 to 711 at the screen's middle height.
    UiHost host(options());
    // Both points lie on the model. The second drag starts elsewhere, so the first is lifted and a
    // new press follows: 3 + 2 = 5 readings, the first at 0.5 and the last at -0.5.
    const auto r = run(host, "drag-at 560 200 0.5 3\ndrag-at 600 200 -0.5 2\nframes 1\n");
    ASSERT_EQ(r.exitStatus, 0) << r.message;
    EXPECT_EQ(host.probe->downs, 2) << "one gesture per starting point";
    EXPECT_EQ(host.probe->ups, 2);
    EXPECT_EQ(host.probe->exits, 0);
    ASSERT_EQ(host.probe->axis.size(), 5u);
    EXPECT_NEAR(host.probe->axis.front(), 0.5f, 1e-4f);
    EXPECT_NEAR(host.probe->axis.back(), -0.5f, 1e-4f);

    UiHost outside(options());
    const auto off = run(outside, "drag-at 800 200 1\n");
    EXPECT_EQ(off.exitStatus, 2);
    EXPECT_NE(off.message.find("outside the screen"), std::string::npos) << off.message;
}

TEST_F(PointerCommands, ExpectEnabledAndDisabledReadTheComponentsFlag) {
    struct Case {
        const char* line;
        int status;
        const char* seen;
    };
    // A missing component or object counts as a failed expectation with status 1, not as a command
    // that could not be carried out, which would give 2.
    const Case cases[] = {
        {"expect disabled Door Collider", 0, ""},
        {"expect enabled Door Collider", 1,
         "expected the Collider of Door to be enabled but it "
         "is disabled"},
        {"expect enabled Door AudioSource", 1, "the object has no AudioSource"},
        {"expect enabled Nobody Collider", 1, "there is no object at \"Nobody\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        UiHost host(options());
        const auto r = run(host, std::string(c.line) + "\n");
        EXPECT_EQ(r.exitStatus, c.status) << r.message;
        EXPECT_NE(r.message.find(c.seen), std::string::npos) << r.message;
    }
}

TEST_F(PointerCommands, TheClockIsFixedAtTheGivenTimeAndThenFollowsGameTime) {
    UiHost host(options());
    // From 10:59:30, 31 seconds of game time lead to 11:00:01, past both the minute and the hour.
    // The formatted time leaves the seconds out.
    const auto r = run(host, "clock \"2024-03-05 10:59:30\"\nwait 31\n");
    ASSERT_EQ(r.exitStatus, 0) << r.message;
    const rt::LocalDateTime now = rt::LocalClock::of(host.engine()).now();
    EXPECT_EQ(now, (rt::LocalDateTime{2024, 3, 5, 11, 0, 1}));
    EXPECT_EQ(rt::LocalClock::formatTime(now), "11:00");
}

TEST(AppOptionsSize, SizeAndWidthHeightSetTheSameScreenAndBadSizesAreRefused) {
    struct Case {
        std::vector<std::string> words;
        int width;
        int height;
    };
    // Without options the screen is 1280 x 720, and a capital X is accepted too. In the last case
    // the later --width replaces only the width, so 640x480 becomes 1000 x 480.
    const Case good[] = {
        {{"catalogue"}, 1280, 720},
        {{"catalogue", "--size", "1024x768"}, 1024, 768},
        {{"catalogue", "--size", "800X1280"}, 800, 1280},
        {{"catalogue", "--width", "1024", "--height", "768"}, 1024, 768},
        {{"catalogue", "--size", "640x480", "--width", "1000"}, 1000, 480},
    };
    for (const Case& c : good) {
        SCOPED_TRACE(c.words.back());
        std::string error;
        const auto o = parseOptions(c.words, error);
        ASSERT_TRUE(o.has_value()) << error;
        EXPECT_EQ(o->width, c.width);
        EXPECT_EQ(o->height, c.height);
    }
    // 10x10 is well formed but still refused, with the same message as the malformed ones.
    for (const char* bad : {"1024", "1024x", "x768", "1024x768x2", "10x10", "big", "1024 x768"}) {
        SCOPED_TRACE(bad);
        std::string error;
        EXPECT_FALSE(parseOptions({"catalogue", "--size", bad}, error).has_value());
        EXPECT_NE(error.find("--size expects WxH"), std::string::npos) << error;
    }
}

TEST(AppOptionsDt, TheFrameTimeTakesValuesFromATenthOfAMillisecondToOneSecond) {
    // Both ends of the range are allowed: 0.0001, also when written as 1e-4, and 1.
    for (const char* good : {"0.0001", "1e-4", "0.05", "1"}) {
        SCOPED_TRACE(good);
        std::string error;
        const auto o = parseOptions({"catalogue", "--dt", good}, error);
        ASSERT_TRUE(o.has_value()) << error;
        EXPECT_DOUBLE_EQ(o->dt, std::stod(good));
    }
    // 0.00009 and 1.0001 lie just outside the range. Inf and nan can be read as numbers, so being
    // readable is not enough.
    for (const char* bad : {"1e-300", "0.00009", "0", "-0.1", "1.0001", "5", "inf", "nan", "x"}) {
        SCOPED_TRACE(bad);
        std::string error;
        EXPECT_FALSE(parseOptions({"catalogue", "--dt", bad}, error).has_value());
        EXPECT_EQ(error,
                  std::string("--dt expects a frame time in seconds from 0.0001 to 1, got \"") +
                      bad + "\"");
    }
}

TEST(ScriptScreen, AScriptsOffscreenScreenLeavesTheTrackerToTheScript) {
    rt::ScopedLogCapture quiet;
    HostWithApp<> host(options(64, 64), withPictures());
    ASSERT_TRUE(host.start().isOk());
    if (host.app().services().desktop() == nullptr) {
        GTEST_SKIP() << "no offscreen GL ES 3 context";
    }
    // An AR camera looking straight down at a page: a window's backend would find it.
    rt::SceneObject* cam = host.engine().createObject("ARCamera");
    // Two units up and turned 90 degrees about x, the camera has the page at the origin in the
    // middle of its view.
    cam->transform().localPosition = {0, 2, 0};
    cam->transform().setLocalEulerAngles({90, 0, 0});
    cam->addComponent<rt::ARCameraBehaviour>();
    cam->addComponent<rt::Camera>();
    auto* page = host.engine().createObject("BalizaRA_T")->addComponent<rt::ImageTarget>();
    ASSERT_TRUE(host.runFrame().isOk());
    // Drawing the screen between two frames gives a backend that does its own tracking the chance
    // to report the page before the check.
    ASSERT_TRUE(host.screenshot((std::filesystem::temp_directory_path() /
                                 "velmora-pointer-commands-tracker.png")
                                    .string())
                    .isOk());
    ASSERT_TRUE(host.runFrame().isOk());
    EXPECT_FALSE(page->tracked()) << "only the script's found reports a page";
    ASSERT_TRUE(host.found("BalizaRA_T").isOk());
    // The page is checked only after another frame, so that the report made by found has been
    // carried through.
    ASSERT_TRUE(host.runFrame().isOk());
    EXPECT_TRUE(page->tracked());
}

} // namespace
