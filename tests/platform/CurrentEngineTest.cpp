// Which engine code without an object at hand reaches: the calling thread's most recently
// made or stepped live engine, never one that is gone.

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using rt::Engine;

namespace {

/// Notes which engine is current when it is destroyed.
class Watcher : public rt::Component {
public:
    static constexpr const char* kClassName = "CurrentEngineWatcher";
    static void describe(rt::ClassBuilder<Watcher>&) {}
    Engine** seen = nullptr;

protected:
    void onDestroy() override { *seen = Engine::current(); }
};

TEST(CurrentEngine, TwoEnginesDestroyedInEitherOrderLeaveTheLiveOneOrNone) {
    struct Case {
        const char* name;
        bool stepFirstAfterSecondIsMade; // the first engine runs a frame after the second is made
        bool destroyFirstBeforeSecond;
    };
    const Case cases[] = {
        {"made A, B; destroyed A, B", false, true},
        {"made A, B; destroyed B, A", false, false},
        {"made A, B; stepped A; destroyed A, B", true, true},
        {"made A, B; stepped A; destroyed B, A", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Engine::current(), nullptr);
        auto a = std::make_unique<Engine>();
        EXPECT_EQ(Engine::current(), a.get());
        auto b = std::make_unique<Engine>();
        EXPECT_EQ(Engine::current(), b.get());
        if (c.stepFirstAfterSecondIsMade) {
            a->step();
            EXPECT_EQ(Engine::current(), a.get());
        }
        std::unique_ptr<Engine>& gone = c.destroyFirstBeforeSecond ? a : b;
        std::unique_ptr<Engine>& left = c.destroyFirstBeforeSecond ? b : a;
        gone.reset();
        EXPECT_EQ(Engine::current(), left.get());
        // Reached through current(), as code without an object does: a freed engine here
        // is a use after free under the address sanitizer.
        EXPECT_EQ(Engine::current()->frameCount(), left->frameCount());
        left.reset();
        EXPECT_EQ(Engine::current(), nullptr);
    }
}

TEST(CurrentEngine, ThreeEnginesFallBackToTheMostRecentlyUsedLiveOne) {
    auto a = std::make_unique<Engine>();
    auto b = std::make_unique<Engine>();
    auto c = std::make_unique<Engine>();
    a->step();
    b->step();
    c.reset();
    EXPECT_EQ(Engine::current(), b.get()) << "b ran after a";
    b.reset();
    EXPECT_EQ(Engine::current(), a.get());
    a.reset();
    EXPECT_EQ(Engine::current(), nullptr);
}

TEST(CurrentEngine, IsPerThreadAnEngineOfAnotherThreadIsNotSeen) {
    Engine here;
    Engine* seenThere = &here;
    Engine* madeThere = nullptr;
    Engine* seenAfterItsEngine = &here;
    std::thread other([&] {
        seenThere = Engine::current();
        {
            Engine own;
            madeThere = Engine::current() == &own ? &own : nullptr;
        }
        seenAfterItsEngine = Engine::current();
    });
    other.join();
    EXPECT_EQ(seenThere, nullptr);
    EXPECT_NE(madeThere, nullptr) << "the other thread's own engine is its current one";
    EXPECT_EQ(seenAfterItsEngine, nullptr);
    EXPECT_EQ(Engine::current(), &here);
}

TEST(CurrentEngine, DuringItsDestructionAnEngineIsTheCurrentOne) {
    // Components torn down with an older engine, while a newer one lives, reach their own.
    Engine* seen = nullptr;
    auto older = std::make_unique<Engine>();
    older->createObject("watched")->addComponent<Watcher>()->seen = &seen;
    Engine newer;
    Engine* const olderAddress = older.get();
    older.reset();
    EXPECT_EQ(seen, olderAddress);
    EXPECT_EQ(Engine::current(), &newer);
}

TEST(CurrentEngine, LogLinesTakeTheTimeOfTheEngineThatRunsAndNoneOfADestroyedOne) {
    auto a = std::make_unique<Engine>();
    a->runFrames(3);
    auto b = std::make_unique<Engine>();
    b->step();
    rt::ScopedLogCapture log;
    a->step();
    rt::Log::info("from a");
    b.reset();
    rt::Log::info("after b went");
    a.reset();
    rt::Log::info("after both went");
    ASSERT_EQ(log.records().size(), 3u);
    EXPECT_EQ(log.records()[0].frame, 4);
    EXPECT_EQ(log.records()[1].frame, 4) << "the live engine's, not the destroyed one's";
    EXPECT_EQ(log.records()[2].frame, 0);
    EXPECT_DOUBLE_EQ(log.records()[2].time, 0.0);
}

} // namespace
