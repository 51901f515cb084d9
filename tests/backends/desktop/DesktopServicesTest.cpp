// The desktop's system services for a person at the desk.

#include "backends/desktop/DesktopDevices.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Checks that the desktop permission service answers a request inside the call itself: one camera
// request must leave the permission held, nothing pending, and a request entry followed by a
// granted entry in the engine's journal.
TEST(DesktopPermissions, GrantEveryRequestAtOnceAndRecordBoth) {
    rt::Engine engine;
    engine.setService<rt::Permissions>(std::make_shared<rt::DesktopPermissions>(engine));
    std::vector<std::string> journal;
    // Subscribed before the request, because the entries are expected to arrive while that call
    // runs.
    engine.journal().subscribe([&](const nlohmann::json& e) {
        if (e["type"] == "permission") {
            journal.push_back(e["action"].get<std::string>() + ":" + e["name"].get<std::string>());
        }
    });
    rt::Permissions& p = rt::Permissions::of(engine);
    p.requestUserPermission("android.permission.CAMERA");
    EXPECT_TRUE(p.hasUserAuthorizedPermission("android.permission.CAMERA"));
    EXPECT_TRUE(p.pending().empty());
    EXPECT_EQ(journal, (std::vector<std::string>{"request:android.permission.CAMERA",
                                                 "granted:android.permission.CAMERA"}));
}

} // namespace
