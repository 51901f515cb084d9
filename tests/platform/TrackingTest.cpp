// The AR tracking package's image targets: what hangs below a target shows while its page
// is tracked, and the tracker reaches the targets by name.

#include "platform/core/Engine.h"
#include "platform/reflect/Messages.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tracking/ImageTarget.h"
#include "platform/tracking/ImageTracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A target "BalizaRA_X1" with its own renderer, a child model with a renderer, a grandchild
// with one and an inactive grandchild with one.
struct Tracking : ::testing::Test {
    rt::Engine engine;
    rt::SceneObject* target = nullptr;
    rt::ImageTarget* handler = nullptr;
    // Filled in the order model, grandchild, inactive grandchild; shown() reports its flags in
    // that same order.
    std::vector<rt::MeshRenderer*> below;
    rt::MeshRenderer* own = nullptr;
    std::vector<std::string> events;

    void SetUp() override {
        target = engine.createObject("BalizaRA_X1");
        own = target->addComponent<rt::MeshRenderer>();
        rt::SceneObject* model = engine.createObject("modelo", target);
        below.push_back(model->addComponent<rt::MeshRenderer>());
        below.push_back(engine.createObject("pieza", model)->addComponent<rt::MeshRenderer>());
        rt::SceneObject* hidden = engine.createObject("oculta", model);
        hidden->setActive(false);
        below.push_back(hidden->addComponent<rt::MeshRenderer>());
        // Added last, when the renderers below already exist. The creation test expects all three
        // to be off without a found or lost call having been made.
        handler = target->addComponent<rt::ImageTarget>();
        handler->onFound.addListener([this](const rt::Value&) { events.push_back("found"); });
        handler->onLost.addListener([this](const rt::Value&) { events.push_back("lost"); });
    }
    std::vector<bool> shown() const {
        std::vector<bool> on;
        for (auto* r : below) {
            // This is the renderer's own switch, not whether it is visible in the scene, so the
            // renderer on the inactive grandchild can report true as well.
            on.push_back(r->enabled());
        }
        return on;
    }
};

TEST_F(Tracking, AtCreationNothingBelowTheTargetShows) {
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(handler->tracked());
    EXPECT_TRUE(own->enabled()) << "the target's own renderer is not its children's";
}

TEST_F(Tracking, FoundShowsEveryRendererBelowAndRaisesTheFoundEvent) {
    ASSERT_TRUE(rt::ImageTracker::of(engine).found("BalizaRA_X1"));
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true})) << "inactive children included";
    EXPECT_TRUE(handler->tracked());
    EXPECT_EQ(events, std::vector<std::string>{"found"});
}

TEST_F(Tracking, LostHidesThemAgainAndRaisesTheLostEvent) {
    rt::ImageTracker& tracker = rt::ImageTracker::of(engine);
    tracker.found("BalizaRA_X1");
    ASSERT_TRUE(tracker.lost("BalizaRA_X1"));
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(handler->tracked());
    EXPECT_EQ(events, (std::vector<std::string>{"found", "lost"}));
}

TEST_F(Tracking, AModelPlacedBelowAfterAFoundShowsAtTheNextFound) {
    rt::ImageTracker& tracker = rt::ImageTracker::of(engine);
    tracker.found("BalizaRA_X1");
    // Created outside the target with its renderer switched off by hand, and only then moved below
    // it. Nothing but the second found call is left to switch the renderer on.
    rt::SceneObject* later = engine.createObject("llegada");
    auto* r = later->addComponent<rt::MeshRenderer>();
    r->setEnabled(false);
    later->setParent(target, false);
    tracker.found("BalizaRA_X1");
    EXPECT_TRUE(r->enabled());
    // A found call on a target that is already tracked raises the event again, and does not return
    // early.
    EXPECT_EQ(events, (std::vector<std::string>{"found", "found"}));
}

TEST_F(Tracking, TheTrackerFindsNoTargetByAnotherNameOrOnAnInactiveObject) {
    rt::ImageTracker& tracker = rt::ImageTracker::of(engine);
    EXPECT_FALSE(tracker.found("BalizaRA_X2"));
    EXPECT_EQ(tracker.target("BalizaRA_X1"), handler);
    // The lookup just above succeeded with the same name, so the null result that follows comes
    // from the deactivation alone. The lost call then returns false and raises no event.
    target->setActive(false);
    EXPECT_EQ(tracker.target("BalizaRA_X1"), nullptr);
    EXPECT_FALSE(tracker.lost("BalizaRA_X1"));
    EXPECT_TRUE(events.empty());
}

// Receives the target's authored found call.
struct Receiver : rt::Component {
    static constexpr const char* kClassName = "TrackingTestReceiver";
    // Ties the method to the string that a persistent call carries, so the two spellings must stay
    // equal.
    static void describe(rt::ClassBuilder<Receiver>& b) { b.method("onPage", &Receiver::onPage); }
    std::vector<std::string>* log = nullptr;
    void onPage() { log->push_back("authored"); }
};

TEST_F(Tracking, AuthoredFoundCallsRunBeforeRunTimeListeners) {
    rt::ClassRegistry::instance().add<Receiver>();
    auto* receiver = engine.createObject("receptor")->addComponent<Receiver>();
    // Must be set before the event is raised, because onPage uses the pointer without a null
    // check.
    receiver->log = &events;
    rt::PersistentCall call;
    call.target.reset(&receiver->object());
    call.method = "onPage";
    // The run-time listener was added in SetUp, before this call. The expected order therefore
    // comes from the kind of receiver and not from the order in which they were added.
    handler->onFound.calls.push_back(call);
    // Goes to the target directly instead of through the tracker's lookup by name.
    handler->found();
    EXPECT_EQ(events, (std::vector<std::string>{"authored", "found"}));
}

} // namespace
