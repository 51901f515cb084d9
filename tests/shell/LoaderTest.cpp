/*
 * Checks the loader that brings in the main scene behind a start-up screen, fades that screen out
 * in stages and then hands over to the main scene. The fixture writes a small main scene to a
 * temporary folder and sets up the loader on an inactive object. Each test may change the fields
 * or the scene file first, then activates the holder and steps the engine with a fixed frame
 * length. The successful load is followed frame by frame, while the other tests cover a missing
 * level name, coarse frames and scenes that cannot be loaded.
 */
#include "shell/loader.h"
#include "shell/RegisterShell.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/text/UIText.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using portiqa::loader;

namespace {

// A start-up scene built in code over a content folder whose main scene has six
// objects; the engine builds two a frame, so the load takes three frames.
class StartUp : public ::testing::Test {
protected:
    // The holder is still inactive when this returns, so a test can alter the loader's fields or
    // the scene file before the load begins. The broken-scene test also calls it directly to start
    // afresh for each case.
    void SetUp() override {
        fs::create_directories(root / "scenes");
        std::ofstream(root / "scenes" / "main.json")
            << R"({"kind": "scene", "objects": [{"name": "a"}, {"name": "b"}, {"name": "c"},
                   {"name": "d"}, {"name": "e"}, {"name": "f"}]})";
        rt::EngineOptions o;
        o.contentRoot = root;
        o.loadBudget = 2;
        engine = std::make_unique<rt::Engine>(o);
        engine->createScene("startup");
        bar = engine->createObject("Barra");
        slider = bar->addComponent<rt::Slider>();
        barImage = bar->addComponent<rt::Image>();
        fill = engine->createObject("Relleno", bar)->addComponent<rt::Image>();
        // An inactive child with its own image, kept to show that the fade of the bar passes over
        // it.
        rt::SceneObject* hidden = engine->createObject("Oculto", bar);
        hiddenImage = hidden->addComponent<rt::Image>();
        hidden->setActive(false);
        group = engine->createObject("Grupo")->addComponent<rt::CanvasGroup>();
        background = engine->createObject("Fondo")->addComponent<rt::RawImage>();
        holder = engine->createObject("Loader");
        holder->setActive(false); // fields first, then creation
        l = holder->addComponent<loader>();
        l->barraProgreso = slider;
        l->fadeGroup = group;
        l->fondo = background;
        l->levelName = "main";
    }
    void TearDown() override { engine.reset(); }

    // Declared before the engine, so the folder outlives it. TearDown also destroys the engine
    // first.
    testsupport::TempFolder m_folder{"velmora-loader"};
    fs::path root = m_folder.path();
    std::unique_ptr<rt::Engine> engine;
    // These raw pointers belong to the engine and dangle once the start-up scene unloads, so a
    // test that runs that far must go through handles.
    rt::SceneObject *bar, *holder;
    rt::Slider* slider;
    rt::Image *barImage, *fill, *hiddenImage;
    rt::CanvasGroup* group;
    rt::RawImage* background;
    loader* l;
};

TEST_F(StartUp, FollowsItsTimelineFrameByFrame) {
    rt::ScopedLogCapture log;
    holder->setActive(true);
    struct Seen {
        float bar;
        bool sliderEnabled, barFading, hiddenFading, backgroundFading;
        float group;
        std::string active;
        bool startupLoaded;
        bool completedLogged;
    };
    // Starts with one unused entry so that the index equals the frame number.
    std::vector<Seen> seen(1);
    // The start-up scene unloads at the end: reach its objects through handles.
    rt::Handle<rt::Slider> hs(slider);
    rt::Handle<rt::Image> hb(barImage), hh(hiddenImage);
    rt::Handle<rt::RawImage> hbg(background);
    rt::Handle<rt::CanvasGroup> hg(group);
    for (int f = 1; f <= 36; ++f) {
        engine->step(0.125);
        Seen x{};
        // The watched objects all live in the start-up scene and go together, so testing one
        // handle covers the rest. After the unload the record keeps its zero values.
        if (hs) {
            // A fade counts from its start onwards: either it is still running or it has already
            // left the alpha below 1.
            x = Seen{hs->value(),
                     hs->enabled(),
                     hb->isCrossFading() || hb->canvasRendererAlpha() < 1,
                     hh->isCrossFading(),
                     hbg->isCrossFading() || hbg->canvasRendererAlpha() < 1,
                     hg->alpha(),
                     "",
                     true,
                     false};
        }
        x.active = engine->activeScene() ? engine->activeScene()->name() : "";
        x.startupLoaded = engine->sceneByName("startup") != nullptr;
        x.completedLogged = log.contains("Op completed1");
        seen.push_back(x);
    }
    // Progress: 0 in the first frame, then two objects of six a frame, 1 once complete.
    EXPECT_FLOAT_EQ(seen[1].bar, 0.0f);
    // The bar shows nine tenths of the share built until the load is complete: 2 of 6 objects give
    // 0.3 and 4 of 6 give 0.6. It jumps to 1 in frame 4, when the last two are done.
    EXPECT_FLOAT_EQ(seen[2].bar, 0.3f);
    EXPECT_FLOAT_EQ(seen[3].bar, 0.6f);
    EXPECT_FLOAT_EQ(seen[4].bar, 1.0f);
    EXPECT_FALSE(seen[3].completedLogged);
    EXPECT_TRUE(seen[4].completedLogged);
    // Stage 1, 0.2 s after the completion was seen (0.5 s + 0.2 s: frame 6).
    EXPECT_TRUE(seen[5].sliderEnabled);
    EXPECT_FALSE(seen[5].barFading);
    EXPECT_FALSE(seen[6].sliderEnabled);
    EXPECT_TRUE(seen[6].barFading);
    EXPECT_FALSE(seen[6].hiddenFading) << "images of inactive children are left alone";
    // Stage 2, 1.1 s later (frame 15): opacity 1 in its first frame, linear, exactly 0.
    EXPECT_FLOAT_EQ(seen[14].group, 1.0f);
    // Stage 1 ran at 0.75 s, so 1.1 s later is 1.85 s and frame 15 (1.875 s) is the first past it.
    // The fade lasts one second, or 0.125 a frame: frame 22 is seven steps in at 0.125 and frame
    // 23 is at 0.
    EXPECT_FLOAT_EQ(seen[15].group, 1.0f);
    EXPECT_FLOAT_EQ(seen[16].group, 0.875f);
    EXPECT_FLOAT_EQ(seen[22].group, 0.125f);
    EXPECT_EQ(seen[23].group, 0.0f);
    // Stage 3, 0.2 s after the group reached 0 (frame 25).
    EXPECT_FALSE(seen[24].backgroundFading);
    // The group reached 0 at 2.875 s and 0.2 s more is 3.075 s, so frame 24 (3.0 s) is too early
    // and frame 25 (3.125 s) is on time.
    EXPECT_TRUE(seen[25].backgroundFading);
    // One second later the main scene becomes active, and the start-up scene unloads
    // in the next frame.
    EXPECT_EQ(seen[32].active, "startup");
    // Frame 25 plus one second is 4.125 s, which is frame 33. Both scenes exist during that frame,
    // as the old one goes in frame 34.
    EXPECT_EQ(seen[33].active, "main");
    EXPECT_TRUE(seen[33].startupLoaded);
    EXPECT_FALSE(seen[34].startupLoaded);
    EXPECT_EQ(log.count(rt::LogLevel::Info, "Op completed1"), 1u);
}

TEST_F(StartUp, TheLineOnCompletionEndsInTheDigitOne) {
    rt::ScopedLogCapture log;
    holder->setActive(true);
    // Completion is seen in frame 4, so five frames are enough. The comparison is for the whole
    // message, so a changed ending fails here.
    engine->runFrames(5, 0.125);
    bool found = false;
    for (const auto& r : log.records()) {
        found |= r.message == "Op completed1";
    }
    EXPECT_TRUE(found) << ::testing::PrintToString(log.messages());
}

TEST_F(StartUp, WithoutALevelNameNothingLoads) {
    // Cleared while the holder is still inactive, so the loader never sees a name.
    l->levelName.clear();
    rt::ScopedLogCapture log;
    holder->setActive(true);
    // Ten frames are more than a normal load needs. The error is still logged once, because the
    // loader disables itself.
    engine->runFrames(10, 0.125);
    EXPECT_EQ(log.count(rt::LogLevel::Error, "Falta nombre de nivel para cargar!"), 1u);
    EXPECT_FALSE(l->enabled());
    EXPECT_EQ(engine->sceneByName("main"), nullptr);
    EXPECT_EQ(engine->activeScene()->name(), "startup");
}

TEST_F(StartUp, TheFadeEndsAtZeroWhenTheLastFrameOvershoots) {
    holder->setActive(true);
    std::vector<float> alphas;
    rt::Handle<rt::CanvasGroup> g(group);
    // The handle ends the loop when the start-up scene unloads, and the limit of 40 frames stops a
    // run in which that never happens.
    for (int f = 0; f < 40 && g; ++f) {
        // At 0.3 s a frame the one-second fade goes 1, 0.7, 0.4, 0.1, and the next step would give
        // -0.2. The alpha must stop at exactly 0 instead.
        engine->step(0.3);
        // The step itself may have unloaded the scene, so the handle is tested again before it is
        // read.
        if (g) {
            alphas.push_back(g->alpha());
        }
    }
    EXPECT_EQ(alphas.back(), 0.0f);
    for (std::size_t i = 1; i < alphas.size(); ++i) {
        EXPECT_LE(alphas[i], alphas[i - 1]) << "never brightens again";
    }
}

// The start-up screen over a broken main scene: a missing file, a number too large, a
// component class that does not exist.
TEST_F(StartUp, ABrokenMainSceneIsShownOnTheStartUpScreenAndTheAppQuitsWithStatusOne) {
    // One broken scene, the start of the text it must show, and whether the test quits with the
    // back key or waits for the timeout.
    struct Case {
        const char* name;
        const char* json; // nullptr: no main scene at all
        const char* shown;
        bool byKey;
    };
    const Case cases[] = {
        {"number too large", R"({"kind": "scene", "objects": [{"name": "a", "layer": 1e400}]})",
         "scenes/main.json at /objects/0/layer: expected a number that fits", true},
        {"unknown class",
         R"({"kind": "scene", "objects": [{"name": "a", "components": [{"class": "Nope"}]}]})",
         "scenes/main.json at /objects/0/components/0/class: expected a known component class",
         false},
        {"missing file", nullptr, "scenes/main.json does not exist in the content folder", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already set up the fixture once, so each case discards that engine and
        // builds a new one. SetUp also writes the valid scene file back, which the lines below
        // then overwrite or remove.
        TearDown();
        SetUp();
        if (c.json) {
            // The temporary stream closes at the end of the statement, so the file is complete
            // before the loader reads it.
            std::ofstream(root / "scenes" / "main.json") << c.json;
        } else {
            fs::remove(root / "scenes" / "main.json");
        }
        // No field of the loader is given these two texts, yet the checks expect it to fill them,
        // so keep their names and their place under the fade group.
        rt::UIText* title =
            engine->createObject("Titulo", group->objectPtr())->addComponent<rt::UIText>();
        rt::UIText* reason =
            engine->createObject("Subtitulo", group->objectPtr())->addComponent<rt::UIText>();
        rt::ScopedLogCapture log;
        holder->setActive(true);
        for (int f = 0; f < 6; ++f) {
            engine->step(0.1);
        }
        EXPECT_TRUE(l->loadFailed);
        EXPECT_EQ(title->text(), "The catalogue could not start");
        // Finding the expected text at position 0 is a prefix test, so the message may go on after
        // it.
        EXPECT_EQ(reason->text().rfind(c.shown, 0), 0u) << reason->text();
        EXPECT_FALSE(bar->activeSelf()) << "no progress bar for a load that ended";
        EXPECT_EQ(group->alpha(), 1.0f) << "the screen does not fade out";
        EXPECT_EQ(engine->activeScene()->name(), "startup");
        EXPECT_FALSE(engine->quitRequested()) << "the message stays until the back key or 30 s";
        if (c.byKey) {
            engine->input().queueKeyDown("escape");
            engine->step(0.1);
        } else {
            // 400 frames of 0.1 s are 40 s, enough for the 30 s wait but bounded, so a loader that
            // never quits fails the test instead of hanging it.
            for (int f = 0; f < 400 && !engine->quitRequested(); ++f) {
                engine->step(0.1);
            }
            EXPECT_GE(engine->time(), 30.0);
            // The wait starts when the failure is shown, within the first 0.6 s, so the quit falls
            // a little after 30 s on the engine's clock.
            EXPECT_LT(engine->time(), 30.8);
        }
        EXPECT_TRUE(engine->quitRequested());
        EXPECT_EQ(engine->exitStatus(), 1);
        EXPECT_EQ(log.count(rt::LogLevel::Error,
                            std::string("The catalogue could not start: ") + l->failureText),
                  1u);
    }
}

} // namespace
