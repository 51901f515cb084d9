/*
 * Checks that an analytics call made through the desktop sink reaches the engine's journal as one
 * event entry with exactly the expected JSON text.
 */
#include "backends/desktop/AnalyticsDesktopSink.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(AnalyticsDesktopSink, WritesTheSameJournalEntryAsTheHeadlessSink) {
    // The keys are in alphabetical order because nlohmann::json sorts them when dumping. Two
    // frames of 0.5 give frame 2 and time 1.0.
    const std::string expected = R"({"action":"emulateCallIVRA","category":"AppButtonClick",)"
                                 R"("frame":2,"label":"","time":1.0,"type":"event","value":-1})";
    rt::Engine engine;
    std::vector<std::string> journal;
    engine.journal().subscribe([&journal](const nlohmann::json& e) {
        // Other entry types are ignored, so only events count.
        if (e["type"] == "event") {
            journal.push_back(e.dump());
        }
    });
    engine.setService<rt::AnalyticsSink>(
        std::make_shared<rt::AnalyticsDesktopSink>(engine.journal()));
    auto* analytics = engine.createObject("Analytics")->addComponent<rt::Analytics>();
    engine.runFrames(2, 0.5);
    analytics->LogEvent("AppButtonClick", "emulateCallIVRA", "", -1);
    EXPECT_EQ(journal, std::vector<std::string>{expected});
}

} // namespace
