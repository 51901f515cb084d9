// The session host's engine has the headless analytics service: hits become journal
// entries that `expect event` and `--events` see.

#include "app/HostWithApp.h"

#include "backends/headless/AnalyticsJournalSink.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(HeadlessAnalytics, TheHostsEngineSendsHitsThroughTheJournalSink) {
    rt::ScopedLogCapture quiet;
    app::HostOptions h;
    h.content = VELMORA_CONTENT_DIR;
    h.scene = "main";
    h.dataDir = std::filesystem::temp_directory_path() / "velmora-headless-analytics-test";
    app::HostWithApp<> host(h);
    rt::Engine& engine = host.engine();
    // The cast gives null both when there is no sink and when it is of another kind, so one check
    // covers the two.
    EXPECT_NE(dynamic_cast<rt::AnalyticsJournalSink*>(engine.service<rt::AnalyticsSink>()),
              nullptr);

    std::vector<std::string> lines;
    // Keeping only entries of type event lets the engine journal other things during the frames
    // without upsetting the exact comparison below.
    engine.journal().subscribe([&lines](const nlohmann::json& e) {
        if (e["type"] == "event") {
            lines.push_back(e.dump());
        }
    });
    rt::Analytics* analytics = engine.createObject("Analytics")->addComponent<rt::Analytics>();
    // Two frames of 0.5 seconds put the hit at frame 2 and time 1.0, as the expected entry says.
    engine.runFrames(2, 0.5);
    analytics->LogEvent("visitURL", "https://example.com", "", -1);

    ASSERT_EQ(host.usageEventCount(), 1u);
    EXPECT_EQ(host.usageEvent(0).category, "visitURL");
    EXPECT_EQ(host.usageEvent(0).action, "https://example.com");
    // The JSON library writes an object's keys in alphabetical order and without spaces, so whole
    // lines can be compared as text.
    EXPECT_EQ(lines, std::vector<std::string>{
                         R"({"action":"https://example.com","category":"visitURL","frame":2,)"
                         R"("label":"","time":1.0,"type":"event","value":-1})"});
}

} // namespace
