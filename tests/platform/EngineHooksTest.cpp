/*
 * Checks what happens when an engine's hooks change the hook list from inside a running hook:
 * adding many, removing themselves, or removing a later one. Each test records calls in a vector
 * of strings and steps whole frames, so the order of entries shows what ran and when.
 */
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using rt::Engine;

TEST(EngineHooks, AHookThatAddsHooksWhileRunningKeepsItsStateAndTheNewOnesRunFromTheNextFrame) {
    Engine engine;
    std::vector<std::string> ran;
    auto added = std::make_shared<int>(0);
    bool done = false;
    // Enough new hooks to move the list's storage while the adding hook is still running;
    // what it captured must still be there after the adds.
    engine.addHook(Engine::Hook::Input, [&engine, &ran, &done, added] {
        // Without this guard the second frame would add another 64 hooks.
        if (done) {
            return;
        }
        done = true;
        for (int i = 0; i < 64; ++i) {
            engine.addHook(Engine::Hook::Input, [&ran, added] {
                ++*added;
                ran.push_back("new");
            });
        }
        // The count is read from the hook's own capture after the adds: 1 for the local pointer, 1
        // for this hook and 64 for the new ones make 66.
        ran.push_back("adder:" + std::to_string(added.use_count()));
    });
    engine.addHook(Engine::Hook::Input, [&ran] { ran.push_back("after"); });

    engine.step();
    EXPECT_EQ(ran, (std::vector<std::string>{"adder:66", "after"}));
    EXPECT_EQ(*added, 0);

    ran.clear();
    engine.step();
    // The adder returns early this time, leaving "after" and the 64 new hooks.
    EXPECT_EQ(ran.size(), 65u);
    EXPECT_EQ(ran.front(), "after") << "hooks run in the order they were added";
    EXPECT_EQ(*added, 64);
}

TEST(EngineHooks, AHookThatRemovesItselfRunsOnceAndTheNextHookStillRunsThatFrame) {
    Engine engine;
    std::vector<std::string> ran;
    for (Engine::Hook where : {Engine::Hook::Input, Engine::Hook::Render}) {
        const std::string tag = where == Engine::Hook::Input ? "input" : "render";
        // The id is known only once addHook returns, so the hook shares a pointer to it and reads
        // it when it runs.
        auto id = std::make_shared<int>(0);
        *id = engine.addHook(where, [&engine, &ran, tag, id] {
            ran.push_back(tag + ":once");
            engine.removeHook(*id);
            ran.push_back(tag + ":still " + std::to_string(*id > 0)); // its captures live on
        });
        engine.addHook(where, [&ran, tag] { ran.push_back(tag + ":every"); });
    }
    engine.step();
    engine.step();
    EXPECT_EQ(ran, (std::vector<std::string>{"input:once", "input:still 1", "input:every",
                                             "render:once", "render:still 1", "render:every",
                                             "input:every", "render:every"}));
}

TEST(EngineHooks, AHookRemovedByAnEarlierHookOfTheSameFrameDoesNotRun) {
    Engine engine;
    std::vector<std::string> ran;
    // Captured by reference because it is assigned after the remover is added. In the second frame
    // the same id is removed again, which must do nothing.
    int later = 0;
    engine.addHook(Engine::Hook::Input, [&] {
        ran.push_back("remover");
        engine.removeHook(later);
    });
    later = engine.addHook(Engine::Hook::Input, [&] { ran.push_back("removed"); });
    engine.addHook(Engine::Hook::Input, [&] { ran.push_back("last"); });
    engine.step();
    engine.step();
    EXPECT_EQ(ran, (std::vector<std::string>{"remover", "last", "remover", "last"}));
}

} // namespace
