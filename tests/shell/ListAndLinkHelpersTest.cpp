/*
 * Checks three small interface helpers: a scrollbar that shows and hides with touches, a list that
 * returns to its top left corner when shown again, and a button that opens a localised address.
 * The scrollbar tests drive queued pointer events through fixed frames and read the alpha of the
 * drawn image. The link tests write a localisation table to a temporary folder and point the
 * engine's content root at it. They also change the static current language, which the fixture
 * saves and restores around each test.
 */
#include "shell/ButtonOpenURL.h"
#include "shell/ScrollReset.h"
#include "shell/hideScrollbar.h"

#include "localisation/Localizacion.h"
#include "localisation/uiLocalizacion.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/Image.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/layout/ScrollRect.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using Velmora::LANG;

namespace {

// A scrollbar with a background and a handle image. The object stays inactive until both images
// are assigned, so hideScrollbar starts with its fields filled.
struct Bar {
    rt::Engine engine;
    rt::SceneObject* o = engine.createObject("bar");
    rt::Image* background = nullptr;
    rt::Image* handle = nullptr;
    Bar() {
        o->setActive(false);
        background = o->addComponent<rt::Image>();
        handle = engine.createObject("handle", o)->addComponent<rt::Image>();
        auto* h = o->addComponent<portiqa::hideScrollbar>();
        h->background = background;
        h->handle = handle;
        o->setActive(true);
    }
    void down() { engine.input().queuePointerDown(); }
    void up() { engine.input().queuePointerUp(); }
    // Frames of 0.05 s are shorter than each delay under test, so 0.4 s is about eight frames and
    // the 0.15 s delay spans several of them.
    void run(double seconds) { engine.runSeconds(seconds, 0.05); }
    float shown() const { return background->canvasRendererAlpha(); }
};

TEST(HideScrollbar, StartsHiddenAndTheFirstTouchDoesNotShowIt) {
    Bar b;
    b.engine.step(0.05);
    EXPECT_FLOAT_EQ(b.shown(), 0.0f);
    // No release came before this touch, so even a full second of holding leaves the bar hidden.
    b.down();
    b.run(1.0);
    EXPECT_FLOAT_EQ(b.shown(), 0.0f);
}

TEST(HideScrollbar, ATouchAfterAReleaseShowsItAndATouchSoonAfterKeepsIt) {
    Bar b;
    // This first touch and its release only arm the bar. The touch after them is the first that
    // can show it.
    b.down();
    b.run(0.1);
    b.up();
    b.run(1.0); // released: stays hidden
    b.down();
    b.run(0.4); // held 0.4 s: shown after 0.15 s and a 0.2 s fade
    EXPECT_FLOAT_EQ(b.shown(), 1.0f);
    EXPECT_FLOAT_EQ(b.handle->canvasRendererAlpha(), 1.0f);
    b.up();
    // Half a second is less than the 0.7 s wait before hiding, so the bar is still fully shown
    // when the next touch arrives and that touch keeps it so.
    b.run(0.5);
    b.down(); // within 0.7 s of the release
    b.run(1.0);
    EXPECT_FLOAT_EQ(b.shown(), 1.0f);
    b.up();
    b.run(1.0); // 0.7 s, then a 0.2 s fade
    EXPECT_FLOAT_EQ(b.shown(), 0.0f);
}

TEST(HideScrollbar, ATouchShorterThanTheDelayNeverShowsIt) {
    Bar b;
    // A release without an earlier touch is enough to arm the bar. Without it the touch below
    // would be ignored as the first one, and the test would pass without exercising the delay.
    b.up();
    b.run(1.0);
    b.down();
    // 0.1 s is under the 0.15 s delay. The 0.5 s that follow would be long enough for a show that
    // was not cancelled to finish its fade.
    b.run(0.1);
    b.up();
    b.run(0.5);
    EXPECT_FLOAT_EQ(b.shown(), 0.0f);
}

TEST(ScrollReset, AViewScrolledToTheMiddleIsBackAtTheTopWhenShownAgain) {
    rt::Engine engine;
    rt::SceneObject* canvas = engine.createObject("Canvas");
    canvas->addComponent<rt::Canvas>()->referenceSize = {800, 600};
    rt::SceneObject* o = engine.createObject("lista", canvas);
    auto* view = o->addComponent<rt::RectTransform>();
    view->sizeDelta = {300, 200};
    rt::SceneObject* contentObject = engine.createObject("contenido", o);
    auto* content = contentObject->addComponent<rt::RectTransform>();
    // The content exceeds the view by 600 across and 800 down, so a normalised position of 0.5 is
    // a real offset on both axes and the reset has something to undo on each.
    content->sizeDelta = {900, 1000}; // larger than the view both ways
    auto* scroll = o->addComponent<rt::ScrollRect>();
    scroll->content = content;
    o->addComponent<portiqa::ScrollReset>();
    scroll->setNormalizedPosition({0.5f, 0.5f});
    o->setActive(false);
    o->setActive(true);
    // Horizontal 0 is the left edge and vertical 1 is the top, so the expected corner is the top
    // left.
    EXPECT_EQ(scroll->normalizedPosition(), glm::vec2(0.0f, 1.0f));
}

// Gives each test its own content and data folders with a table that holds one key in Spanish and
// English. Dropping the uiLocalizacion state before and after keeps one test's table from reaching
// the next.
class LinkButton : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root / "content" / "resources");
        fs::create_directories(root / "data");
        Velmora::Localizacion table;
        {
            rt::ScopedLogCapture quiet;
            table.SetValue("urlWeb", "https://www.portiqa.com/es/", LANG::es_ES);
            table.SetValue("urlWeb", "https://www.portiqa.com/en/", LANG::en_US);
        }
        table.GuardarXML(root / "content" / "resources" / "localizacion.xml");
        portiqa::uiLocalizacion::discard();
        saved = Velmora::Localizacion::idiomaActual;
    }
    void TearDown() override {
        portiqa::uiLocalizacion::discard();
        Velmora::Localizacion::idiomaActual = saved;
    }
    testsupport::TempFolder m_folder{"velmora-link"};
    // Initialised from m_folder, so it must stay declared after it.
    fs::path root = m_folder.path();
    LANG saved = LANG::es_ES;
};

TEST_F(LinkButton, ReportsTheEventAndOpensTheAddressOfTheLastActivationsLanguage) {
    rt::EngineOptions options;
    options.contentRoot = root / "content";
    rt::Engine engine(options);
    engine.environment().persistentDataPath = root / "data";
    std::vector<std::string> events;
    engine.journal().subscribe([&](const nlohmann::json& e) {
        if (e["type"] == "event") {
            // Joins category and action with a space, so one click gives one string that begins
            // with visitURL and ends in the address.
            events.push_back(e["category"].get<std::string>() + " " +
                             e["action"].get<std::string>());
        }
    });
    engine.createObject("analytics")->addComponent<rt::Analytics>();
    rt::ScopedLogCapture quiet;
    // The language is set before the object is activated because the button takes its address on
    // activation. The later switch to English has no effect until the object goes off and on
    // again.
    Velmora::Localizacion::idiomaActual = LANG::es_ES;
    rt::SceneObject* o = engine.createObject("link");
    o->setActive(false);
    auto* link = o->addComponent<portiqa::ButtonOpenURL>();
    link->key = "urlWeb";
    o->setActive(true);
    Velmora::Localizacion::idiomaActual = LANG::en_US;
    link->OnClick();
    EXPECT_EQ(rt::UrlOpener::of(engine).opened().back(), "https://www.portiqa.com/es/")
        << "without a new activation it keeps the old address";
    o->setActive(false);
    o->setActive(true);
    link->OnClick();
    EXPECT_EQ(rt::UrlOpener::of(engine).opened().back(), "https://www.portiqa.com/en/");
    EXPECT_EQ(events, (std::vector<std::string>{"visitURL https://www.portiqa.com/es/",
                                                "visitURL https://www.portiqa.com/en/"}));
}

TEST_F(LinkButton, WithoutAnAddressNothingIsReportedOrOpened) {
    rt::EngineOptions options;
    options.contentRoot = root / "content";
    rt::Engine engine(options);
    engine.environment().persistentDataPath = root / "data";
    // The fixture's table has no French entry, so the key yields no address. The click then opens
    // nothing and logs a single warning.
    Velmora::Localizacion::idiomaActual = LANG::fr_FR;
    rt::ScopedLogCapture log;
    rt::SceneObject* o = engine.createObject("link");
    o->setActive(false);
    auto* link = o->addComponent<portiqa::ButtonOpenURL>();
    link->key = "urlWeb";
    o->setActive(true);
    link->OnClick();
    EXPECT_TRUE(rt::UrlOpener::of(engine).opened().empty());
    EXPECT_EQ(log.count(rt::LogLevel::Warning, "no address"), 1u);
}

} // namespace
