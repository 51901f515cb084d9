// The analytics object hands its event hits to its own engine's analytics service.

#include "platform/analytics/AnalyticsSink.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace rt_test {
/// The journal entry of one hit, as the headless journal sink writes it.
inline const std::string kJournalEventLine =
    R"({"action":"emulateCallIVRA","category":"AppButtonClick",)"
    R"("frame":2,"label":"","time":1.0,"type":"event","value":-1})";
} // namespace rt_test

namespace {

/// A sink that keeps what it is sent.
class RecordingSink : public rt::AnalyticsSink {
public:
    void sendEvent(const std::string& category, const std::string& action, const std::string& label,
                   long value) override {
        hits.push_back(category + "|" + action + "|" + label + "|" + std::to_string(value));
    }
    std::vector<std::string> hits;
};

/// Collects the journal's event entries into `lines`, as `--events` writes them.
void collectEventLines(rt::Engine& engine, std::vector<std::string>& lines) {
    engine.journal().subscribe([&lines](const nlohmann::json& e) {
        if (e["type"] == "event") {
            lines.push_back(e.dump());
        }
    });
}

rt::Analytics* analyticsOf(rt::Engine& engine) {
    return engine.createObject("Analytics")->addComponent<rt::Analytics>();
}

TEST(AnalyticsSink, TheAnalyticsObjectSendsEveryHitToItsEnginesSinkAndNotToTheJournal) {
    rt::Engine engine;
    std::vector<std::string> journal;
    collectEventLines(engine, journal);
    rt::Analytics* analytics = analyticsOf(engine);
    // Installed after the object was made: the sink is looked up at each hit.
    auto sink = std::make_shared<RecordingSink>();
    engine.setService<rt::AnalyticsSink>(sink);
    analytics->LogEvent("AppButtonClick", "fichaQEX", "", -1);
    analytics->LogEvent("visitURL", "https://example.com", "", -1);
    EXPECT_EQ(sink->hits, (std::vector<std::string>{"AppButtonClick|fichaQEX||-1",
                                                    "visitURL|https://example.com||-1"}));
    EXPECT_TRUE(journal.empty()) << "the sink decides where hits go";
    EXPECT_EQ(analytics->eventsSent(), 2);
}

TEST(AnalyticsSink, EachEnginesAnalyticsObjectReachesItsOwnEnginesSink) {
    rt::Engine a;
    auto sinkA = std::make_shared<RecordingSink>();
    a.setService<rt::AnalyticsSink>(sinkA);
    rt::Analytics* analyticsA = analyticsOf(a);
    rt::Engine b;
    auto sinkB = std::make_shared<RecordingSink>();
    b.setService<rt::AnalyticsSink>(sinkB);
    analyticsOf(b);
    b.step(); // b is the current engine
    analyticsA->LogEvent("AppButtonClick", "emulateCallBrim", "", -1);
    EXPECT_EQ(sinkA->hits, std::vector<std::string>{"AppButtonClick|emulateCallBrim||-1"});
    EXPECT_TRUE(sinkB->hits.empty());
}

TEST(AnalyticsSink, AWorldWithoutASinkWritesTheJournalEntry) {
    rt::Engine engine;
    std::vector<std::string> journal;
    collectEventLines(engine, journal);
    rt::Analytics* analytics = analyticsOf(engine);
    engine.runFrames(2, 0.5);
    analytics->LogEvent("AppButtonClick", "emulateCallIVRA", "", -1);
    EXPECT_EQ(journal, std::vector<std::string>{rt_test::kJournalEventLine});
}

} // namespace
