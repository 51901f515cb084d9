// Each mode of the app's Services installs the implementation it names for every service.

#include "app/Services.h"
#include "app/App.h"
#include "backends/desktop/DesktopBackend.h"
#include "backends/desktop/DesktopDevices.h"
#include "backends/headless/FrameHooks.h"
#include "backends/headless/HeadlessDevices.h"
#include "backends/headless/HeadlessSystem.h"
#include "demo/RegisterDemo.h"
#include "platform/core/Log.h"
#include "platform/input/PointerInput.h"
#include "platform/input/PointerRouter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

/// The implementation installed for the interface, by its C++ type.
template <class I> const std::type_info* installed(rt::Engine& engine) {
    // typeid of the dereferenced pointer gives the dynamic type, the class really installed, as
    // long as the interface is polymorphic; a missing service yields null, which matches no
    // expected entry.
    I* s = engine.service<I>();
    return s ? &typeid(*s) : nullptr;
}

// The services that differ between modes, in the order the initialisers below rely on. All fields
// share one pointer type, so a swapped pair compiles and shows up only as failed comparisons.
struct Expected {
    const std::type_info* permissions;
    const std::type_info* links;
    const std::type_info* clock;
    const std::type_info* input;
    const std::type_info* tracker;
    const std::type_info* audio;
    const std::type_info* capture;
    const std::type_info* display;
};

// The services before the first comparison with x are the same in the modes tested here: two have
// a fixed implementation, and the pointer and frame-hook ones need only be present. The rest are
// compared with the table.
void expectServices(rt::Engine& e, const Expected& x) {
    EXPECT_EQ(installed<rt::Screen>(e), &typeid(rt::ScreenSize));
    EXPECT_EQ(installed<rt::CameraDevice>(e), &typeid(rt::AcceptingCameraDevice));
    EXPECT_NE(e.service<rt::PointerInput>(), nullptr);
    EXPECT_NE(e.service<rt::PointerRouter>(), nullptr);
    EXPECT_NE(e.service<rt::FrameHooks>(), nullptr);
    EXPECT_EQ(installed<rt::Permissions>(e), x.permissions);
    EXPECT_EQ(installed<rt::UrlOpener>(e), x.links);
    EXPECT_EQ(installed<rt::LocalClock>(e), x.clock);
    EXPECT_EQ(installed<rt::InputDevice>(e), x.input);
    EXPECT_EQ(installed<rt::ImageTracker>(e), x.tracker);
    EXPECT_EQ(installed<rt::AudioOutput>(e), x.audio);
    EXPECT_EQ(installed<rt::ScreenCapture>(e), x.capture);
    EXPECT_EQ(installed<rt::RealtimeDisplay>(e), x.display);
}

// A small 64 by 48 screen whose width the tests read back from the services; the tests share one
// data folder, which is not cleared here.
app::AppConfig config() {
    app::AppConfig c;
    c.content = VELMORA_CONTENT_DIR;
    c.dataDir = std::filesystem::temp_directory_path() / "velmora-services-test";
    c.width = 64;
    c.height = 48;
    return c;
}

// Also the starting point for the Pictures test, which copies it and replaces two entries, so a
// change here reaches both modes.
const Expected kHeadless{&typeid(rt::HeadlessPermissions),  &typeid(rt::HeadlessUrlOpener),
                         &typeid(rt::HeadlessClock),        &typeid(rt::HeadlessInput),
                         &typeid(rt::HeadlessImageTracker), &typeid(rt::SilentAudioOutput),
                         &typeid(rt::NoScreenCapture),      &typeid(rt::PlainDisplay)};

TEST(Services, HeadlessInstallsEveryHeadlessImplementation) {
    std::ostringstream notes;
    app::App a(config(), {}, notes);
    EXPECT_EQ(a.services().desktop(), nullptr);
    expectServices(a.engine(), kHeadless);
    EXPECT_EQ(rt::Screen::of(a.engine()).width(), 64);
    EXPECT_EQ(notes.str(), "");
}

TEST(Services, PicturesAddOnlyTheOffscreenRendererToTheHeadlessOnes) {
    rt::ScopedLogCapture quiet;
    std::ostringstream notes;
    app::ServicesOptions s;
    s.mode = app::ServicesMode::Pictures;
    app::App a(config(), s, notes);
    if (a.services().desktop() == nullptr) {
        GTEST_SKIP() << "no offscreen GL ES 3 context: " << notes.str();
    }
    // Capture and display expect the same type because DesktopBackend serves both interfaces; the
    // other six entries stay headless.
    Expected x = kHeadless;
    x.capture = &typeid(rt::DesktopBackend);
    x.display = &typeid(rt::DesktopBackend);
    expectServices(a.engine(), x);
    EXPECT_EQ(a.services().desktop()->context().width(), 64);
    EXPECT_EQ(notes.str(), "");
}

TEST(Services, AWindowGetsTheDesktopsServicesForAPersonAtTheDesk) {
    rt::ScopedLogCapture quiet;
    std::ostringstream notes;
    app::ServicesOptions s;
    s.mode = app::ServicesMode::Window;
    // Lets window mode run without a display, at the price of the note checked below.
    s.window.offscreen = true;
    app::App a(config(), s, notes);
    if (a.services().desktop() == nullptr) {
        GTEST_SKIP() << "no offscreen GL ES 3 context: " << notes.str();
    }
    // Offscreen there is no sound device to open.
    const Expected x{&typeid(rt::DesktopPermissions),  &typeid(rt::DesktopUrlOpener),
                     &typeid(rt::SystemClock),         &typeid(rt::SdlInput),
                     &typeid(rt::DesktopImageTracker), &typeid(rt::SilentAudioOutput),
                     &typeid(rt::DesktopBackend),      &typeid(rt::DesktopBackend)};
    expectServices(a.engine(), x);
    EXPECT_EQ(notes.str(), "catalogue: no display; rendering offscreen (Ctrl-C stops)\n");
    a.step(1.0 / 60.0); // the window's hooks run: it draws and presents
}

TEST(App, WritesTheEventsFileFromItsStartToTheEndOfItsShutdown) {
    rt::ScopedLogCapture quiet;
    app::AppConfig c = config();
    c.events = std::filesystem::temp_directory_path() / "velmora-app-events.jsonl";
    {
        demo::registerDemoClasses(); // the hello scene's sample components
        // The inner block ends the App's life before the file is read: its destruction unloads the
        // scene, and that last event must already be written out.
        app::App a(c);
        ASSERT_TRUE(a.eventsWritable());
        std::string problem;
        ASSERT_TRUE(a.start("hello", problem)) << problem;
        a.step(1.0 / 60.0);
    }
    std::ifstream in(c.events);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) {
        // Each line has to be a whole JSON document by itself; parse throws on a broken or empty
        // one, which fails the test.
        lines.push_back(nlohmann::json::parse(line));
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front()["type"], "scene");
    EXPECT_EQ(lines.front()["action"], "loaded");
    EXPECT_EQ(lines.back()["type"], "scene");
    EXPECT_EQ(lines.back()["action"], "unloaded") << "the shutdown is in the file";
}

TEST(App, AnEventsFileThatCannotBeWrittenStopsItBeforeAnyServiceIsInstalled) {
    app::AppConfig c = config();
    c.events = std::filesystem::temp_directory_path() / "velmora-no-such-folder" / "e.jsonl";
    // The parent folder has to be absent, since a leftover one would let the file open and the
    // test would prove nothing.
    std::filesystem::remove_all(c.events.parent_path());
    app::App a(c);
    EXPECT_FALSE(a.eventsWritable());
    // No service may be set up once the file is refused; Screen stands for them here, as it is
    // present in the modes tested above.
    EXPECT_EQ(a.engine().service<rt::Screen>(), nullptr);
}

} // namespace
