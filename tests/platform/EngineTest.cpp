#include "Probes.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

using namespace rt;
using probes::calls;
using probes::Recorder;

namespace {

// A component whose fields point into its own tree and outside it.
class Linker : public Component {
public:
    static constexpr const char* kClassName = "Linker";
    // Only the fields bound here are carried over by instantiate. Binding runtimeOnly as well
    // would turn the 0 that the copy test expects into 9.
    static void describe(ClassBuilder<Linker>& b) {
        b.field("child", &Linker::child)
            .field("outside", &Linker::outside)
            .field("recorder", &Linker::recorder)
            .field("speed", &Linker::speed)
            .field("names", &Linker::names);
    }
    Handle<SceneObject> child;
    Handle<SceneObject> outside;
    Handle<Recorder> recorder;
    float speed = 1.0f;
    std::vector<std::string> names;
    int runtimeOnly = 0; // not described: a copy starts from the default
};

// Used under the aliases Instantiation, Destruction and Activation, which gives each group of
// tests its own suite name with one shared SetUp.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override { calls().clear(); }
};

using Instantiation = EngineFixture;

TEST_F(Instantiation, CopiesTheTreeNamesTheRootCloneAndRemapsReferences) {
    Engine engine;
    SceneObject* world = engine.createObject("world");
    SceneObject* root = engine.createObject("Lamp");
    SceneObject* bulb = engine.createObject("bulb", root);
    auto* rec = bulb->addComponent<Recorder>();
    auto* link = root->addComponent<Linker>();
    // child and recorder point into the tree under root and must be redirected to the copy's own
    // objects; outside points beyond it and must keep its target.
    link->child = bulb;
    link->outside = world;
    link->recorder = rec;
    link->speed = 2.5f;
    link->names = {"a", "b"};
    // Differs from the default 0, so the check on the copy can tell a skipped field from a copied
    // one.
    link->runtimeOnly = 9;

    SceneObject* copy = engine.instantiate(*root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Lamp(Clone)");
    SceneObject* copyBulb = copy->findChild("bulb");
    ASSERT_NE(copyBulb, nullptr);
    EXPECT_EQ(copyBulb->name(), "bulb"); // only the root is renamed
    auto* copyLink = copy->getComponent<Linker>();
    EXPECT_EQ(copyLink->child.get(), copyBulb);
    EXPECT_EQ(copyLink->outside.get(), world);
    EXPECT_EQ(copyLink->recorder.get(), copyBulb->getComponent<Recorder>());
    EXPECT_EQ(copyLink->speed, 2.5f);
    EXPECT_EQ(copyLink->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(copyLink->runtimeOnly, 0);
}

TEST_F(Instantiation, GivesCreationCallsAtOnceAndTheFirstRunInTheNextFrame) {
    Engine engine;
    engine.step(0.1);
    SceneObject tmpl("Tmpl"); // a loose tree, like a template's
    tmpl.addComponent<Recorder>();
    EXPECT_TRUE(calls().empty()) << "a template's components get no calls";
    engine.instantiate(tmpl);
    // Both calls have arrived by the time instantiate returns, create ahead of enable. The start
    // call is not among them; it needs the next step.
    EXPECT_EQ(calls(),
              (std::vector<std::string>{"Tmpl(Clone):create@1.0", "Tmpl(Clone):enable@1.0"}));
    engine.step(0.1);
    EXPECT_EQ(calls().back(), "Tmpl(Clone):start@2.3");
}

TEST_F(Instantiation, OfAnInactiveTemplateDefersCreationUntilActivation) {
    Engine engine;
    SceneObject tmpl("Off");
    tmpl.addComponent<Recorder>();
    // The copy takes over the inactive state, so neither instantiate nor the step gives it a call.
    // Activating it then delivers create and enable on the spot, without another step.
    tmpl.setActive(false);
    SceneObject* copy = engine.instantiate(tmpl);
    engine.step(0.1);
    EXPECT_TRUE(calls().empty());
    copy->setActive(true);
    EXPECT_EQ(calls(),
              (std::vector<std::string>{"Off(Clone):create@1.0", "Off(Clone):enable@1.0"}));
}

using Destruction = EngineFixture;

struct Killer : Component {
    static constexpr const char* kClassName = "KillerProbe";
    static void describe(ClassBuilder<Killer>&) {}
    Handle<SceneObject> victim;
    bool stillThere = false;

protected:
    void onUpdate() override {
        // Frame 1 passes untouched so that the test can clear its calls. The handle is tested
        // first because it is empty once the victim is gone.
        if (victim && engine().frameCount() == 2) {
            engine().destroy(victim.get());
            // Looked up right after destroy, within the same update: still finding the object
            // shows that removal is put off.
            stillThere = engine().find("victim") != nullptr;
        }
    }
};

TEST_F(Destruction, HappensAtTheEndOfTheFrameWithDeactivationThenDestructionCalls) {
    Engine engine;
    SceneObject* victim = engine.createObject("victim");
    // The child gets its recorder before the victim does, so the parent-first order expected below
    // follows the tree and not the order of adding.
    engine.createObject("child", victim)->addComponent<Recorder>();
    victim->addComponent<Recorder>();
    auto* k = engine.createObject("k")->addComponent<Killer>();
    k->victim = victim;
    engine.step(0.1);
    calls().clear();
    engine.step(0.1);
    EXPECT_TRUE(k->stillThere);
    EXPECT_FALSE(k->victim);
    // The handle no longer tests true, yet it still knows that its target was destroyed.
    EXPECT_TRUE(k->victim.destroyed());
    EXPECT_EQ(engine.find("victim"), nullptr);
    // The whole tree is disabled before any of it is destroyed, parent before child in both
    // passes.
    EXPECT_EQ(calls(), (std::vector<std::string>{"victim:disable@2.8", "child:disable@2.8",
                                                 "victim:destroy@2.8", "child:destroy@2.8"}));
}

TEST_F(Destruction, DestroyingTwiceInAFrameIsHarmless) {
    Engine engine;
    SceneObject* o = engine.createObject("o");
    o->addComponent<Recorder>();
    engine.destroy(o);
    engine.destroy(o);
    engine.step();
    // rfind from position 0 can match only at the very start, so this is a prefix test that
    // ignores the frame stamp.
    EXPECT_EQ(std::count_if(calls().begin(), calls().end(),
                            [](const std::string& s) { return s.rfind("o:destroy", 0) == 0; }),
              1);
}

TEST_F(Destruction, ImmediateFormRemovesAtOnce) {
    Engine engine;
    SceneObject* o = engine.createObject("o");
    Handle<SceneObject> h(o);
    engine.destroyImmediate(o);
    // No step has run, so both lookups must already come up empty when destroyImmediate returns.
    EXPECT_FALSE(h);
    EXPECT_EQ(engine.findByPath("o"), nullptr);
}

using Activation = EngineFixture;

TEST_F(Activation, ReachesEveryEnabledComponentBelowParentsFirst) {
    Engine engine;
    SceneObject* a = engine.createObject("a");
    SceneObject* b = engine.createObject("b", a);
    a->addComponent<Recorder>();
    b->addComponent<Recorder>();
    auto* off = b->addComponent<Recorder>();
    // b now carries two recorders with the same object name. A second b entry in either list would
    // mean that the disabled one was called too.
    off->setEnabled(false);
    calls().clear();
    a->setActive(false);
    EXPECT_EQ(calls(), (std::vector<std::string>{"a:disable@0.0", "b:disable@0.0"}));
    calls().clear();
    a->setActive(true);
    EXPECT_EQ(calls(), (std::vector<std::string>{"a:enable@0.0", "b:enable@0.0"}));
    EXPECT_FALSE(engine.findAllWithTag("Untagged").empty());
}

TEST_F(Activation, AComponentOfAnInactiveObjectIsCreatedOnFirstActivation) {
    Engine engine;
    SceneObject* o = engine.createObject("o");
    o->setActive(false);
    o->addComponent<Recorder>();
    engine.step();
    EXPECT_TRUE(calls().empty());
    o->setActive(true);
    engine.step();
    // Activation falls between the two steps and is stamped 1.0, while start waits for the second
    // frame.
    EXPECT_EQ(calls(), (std::vector<std::string>{"o:create@1.0", "o:enable@1.0", "o:start@2.3"}));
}

TEST_F(Activation, FindingByTagAndNameSeesActiveObjectsOnly) {
    Engine engine;
    SceneObject* m = engine.createObject("modeloQEX(Clone)");
    m->setTag("modelo");
    SceneObject* hidden = engine.createObject("hidden", m);
    // Carries the same tag as its parent, so a count of 1 shows that it is passed over for being
    // inactive, not for lacking the tag.
    hidden->setTag("modelo");
    hidden->setActive(false);
    EXPECT_EQ(engine.findWithTag("modelo"), m);
    EXPECT_EQ(engine.findAllWithTag("modelo").size(), 1u);
    EXPECT_EQ(engine.find("hidden"), nullptr);
    // Lookup by path and findChild do reach inactive objects, unlike find and the tag searches.
    EXPECT_EQ(engine.findByPath("modeloQEX(Clone)/hidden"), hidden);
    EXPECT_EQ(m->findChild("hidden"), hidden);
    m->addComponent<Recorder>();
    EXPECT_EQ(engine.findObjectOfType<Recorder>(), m->getComponent<Recorder>());
    EXPECT_EQ(hidden->getComponentInParent<Recorder>(), m->getComponent<Recorder>());
}

struct Thrower : Component {
    static constexpr const char* kClassName = "ThrowerProbe";
    static void describe(ClassBuilder<Thrower>&) {}
    Handle<SceneObject> missing;

protected:
    // The handle is never set, so going through it raises the exception that the test counts, once
    // in each frame.
    void onUpdate() override { missing->setActive(true); }
};

TEST_F(Activation, ExceptionsInHooksAreLoggedAndTheFrameGoesOn) {
    Engine engine;
    engine.createObject("t")->addComponent<Thrower>();
    auto* r = engine.createObject("r")->addComponent<Recorder>();
    ScopedLogCapture log;
    engine.runFrames(2);
    // Two entries for two frames mean the thrower is still called after its first failure; the
    // count of 2 below means the other component lost no update.
    EXPECT_EQ(log.count(LogLevel::Exception, "onUpdate"), 2u);
    EXPECT_EQ(r->count, 2);
}

TEST(Clock, FixedStepsAddUpAndRunSecondsStopsAtTheTarget) {
    Engine engine;
    engine.runSeconds(0.3, 0.1);
    EXPECT_EQ(engine.frameCount(), 3);
    // Adding 0.1 three times in double gives 0.30000000000000004, hence a tolerance and not
    // equality.
    EXPECT_NEAR(engine.time(), 0.3, 1e-12);
    EXPECT_DOUBLE_EQ(engine.deltaTime(), 0.1);
}

struct KeyProbe : Component {
    static constexpr const char* kClassName = "KeyProbe";
    static void describe(ClassBuilder<KeyProbe>&) {}
    std::vector<std::int64_t> frames;

protected:
    void onUpdate() override {
        if (engine().input().getKeyDown("escape")) {
            frames.push_back(engine().frameCount());
        }
    }
};

TEST(Input, AQueuedKeyIsDownForExactlyTheNextFrame) {
    Engine engine;
    auto* k = engine.createObject("k")->addComponent<KeyProbe>();
    engine.step();
    engine.input().queueKeyDown("escape");
    engine.runFrames(3);
    // The key is queued after frame 1 and frames 2 to 4 follow. A list of 2 and 3 would mean that
    // it stayed down too long.
    EXPECT_EQ(k->frames, std::vector<std::int64_t>{2});
}

// Services that look each other up while the engine releases them (a backend that checks
// whether its sound output is still installed) find none, whatever the release order.
struct Output {};
struct Backend {
    // The destructor uses both pointers unchecked, so they must be set, and their targets alive,
    // whenever a Backend is released.
    Engine* engine = nullptr;
    bool* sawOutput = nullptr;
    ~Backend() { *sawOutput = engine->service<Output>() != nullptr; }
};

TEST(Services, AServiceReleasedWithTheEngineFindsNoOtherService) {
    for (int order = 0; order < 2; ++order) {
        // Starts as true, so the test also fails if the destructor of Backend has not run by the
        // end of the inner scope.
        bool sawOutput = true;
        {
            Engine engine;
            // Declared after engine, this local pointer goes away first. The engine then holds the
            // last reference, and ~Backend runs during the engine's own release.
            auto backend = std::make_shared<Backend>();
            backend->engine = &engine;
            backend->sawOutput = &sawOutput;
            if (order == 0) {
                engine.setService<Output>(std::make_shared<Output>());
                engine.setService<Backend>(backend);
            } else {
                engine.setService<Backend>(backend);
                engine.setService<Output>(std::make_shared<Output>());
            }
        }
        EXPECT_FALSE(sawOutput) << "order " << order;
    }
}

} // namespace
