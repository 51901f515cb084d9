/*
 * Checks how usage events reach the analytics component, by listening to the engine's journal. The
 * sending function takes no engine or component, so whether an event goes out depends on an
 * analytics instance being alive at that moment.
 */
#include "platform/analytics/UsageEvent.h"

#include "platform/analytics/Analytics.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <gtest/gtest.h>

namespace {

TEST(UsageEvents, GoToTheAnalyticsObjectAsActionWithoutLabelOrValue) {
    rt::Engine engine;
    std::vector<nlohmann::json> seen;
    engine.journal().subscribe([&](const nlohmann::json& e) {
        // The journal can carry entries of other types, which would upset the count below.
        if (e["type"] == "event") {
            seen.push_back(e);
        }
    });
    engine.createObject("analytics")->addComponent<rt::Analytics>();
    EXPECT_TRUE(rt::sendUsageEvent("emulateCallIVRA"));
    // The optional second argument takes the place of the default category.
    EXPECT_TRUE(rt::sendUsageEvent("https://example.com", "visitURL"));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0]["category"], "AppButtonClick");
    EXPECT_EQ(seen[0]["action"], "emulateCallIVRA");
    EXPECT_EQ(seen[0]["label"], "");
    EXPECT_EQ(seen[0]["value"], -1);
    EXPECT_EQ(seen[1]["category"], "visitURL");
}

TEST(UsageEvents, WithoutTheAnalyticsObjectNothingIsSentOrLogged) {
    rt::Engine engine;
    rt::SceneObject* o = engine.createObject("analytics");
    o->addComponent<rt::Analytics>();
    engine.destroy(o);
    // Stepped so that the destruction has taken effect before the instance is looked up.
    engine.step();
    rt::ScopedLogCapture log;
    EXPECT_EQ(rt::Analytics::instance(), nullptr);
    EXPECT_FALSE(rt::sendUsageEvent("fichaQEX"));
    EXPECT_TRUE(log.records().empty());
}

} // namespace
