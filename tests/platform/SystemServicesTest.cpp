/*
 * Checks two services that each belong to an engine: permission requests and the opening of links.
 * Permissions are asked for first and answered by a separate call, with both events written to the
 * engine's journal. Links are filtered by their scheme, and the opener records those it accepts.
 */
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/system/Permissions.h"
#include "platform/system/UrlOpener.h"

#include <gtest/gtest.h>

using namespace rt;

namespace {

// The permission stays ungranted while the request is pending. A denial also clears the pending
// entry but leaves the permission unauthorized.
TEST(Permissions, ARequestReturnsAtOnceAndTheAnswerComesLater) {
    Engine engine;
    std::vector<std::string> journal;
    // Subscribed before the first request so that no event is missed. Entries of other types are
    // skipped, and the rest are shortened to action:name.
    engine.journal().subscribe([&](const nlohmann::json& e) {
        if (e["type"] == "permission") {
            journal.push_back(e["action"].get<std::string>() + ":" + e["name"].get<std::string>());
        }
    });
    Permissions& p = Permissions::of(engine);
    const std::string camera = "android.permission.CAMERA";
    EXPECT_FALSE(p.hasUserAuthorizedPermission(camera));
    p.requestUserPermission(camera);
    p.requestUserPermission("android.permission.WRITE_EXTERNAL_STORAGE");
    EXPECT_FALSE(p.hasUserAuthorizedPermission(camera));
    EXPECT_EQ(p.pending().size(), 2u);
    p.answer(camera, true);
    p.answer("android.permission.WRITE_EXTERNAL_STORAGE", false);
    EXPECT_TRUE(p.hasUserAuthorizedPermission(camera));
    EXPECT_FALSE(p.hasUserAuthorizedPermission("android.permission.WRITE_EXTERNAL_STORAGE"));
    EXPECT_TRUE(p.pending().empty());
    EXPECT_EQ(journal,
              (std::vector<std::string>{"request:android.permission.CAMERA",
                                        "request:android.permission.WRITE_EXTERNAL_STORAGE",
                                        "granted:android.permission.CAMERA",
                                        "denied:android.permission.WRITE_EXTERNAL_STORAGE"}));
}

// The scheme is matched without regard to case, and a scheme with nothing after it, such as
// https:, is refused.
TEST(UrlOpener, OpensOnlyWebMailAndPhoneLinks) {
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {{"https://example.com/catalogo", true},
                 {"http://example.com", true},
                 {"HTTPS://EXAMPLE.COM", true},
                 {"mailto:ventas@example.com", true},
                 {"tel:+34900000000", true},
                 {"file:///etc/passwd", false},
                 {"/usr/bin/xterm", false},
                 {"javascript:alert(1)", false},
                 {"https:", false},
                 {"", false},
                 {"--help", false},
                 {"ftp://example.com", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(UrlOpener::isAllowed(c.url), c.allowed) << c.url;
    }
}

TEST(UrlOpener, TheHeadlessBackendRecordsWhatItOpensAndRefusesTheRest) {
    Engine engine;
    UrlOpener& u = UrlOpener::of(engine);
    ScopedLogCapture log;
    EXPECT_TRUE(u.openURL("https://example.com"));
    EXPECT_FALSE(u.openURL("file:///home"));
    // Has an allowed scheme, but the line break inside makes it invalid. Each of the two refusals
    // logs one warning.
    EXPECT_FALSE(u.openURL("https://example.com/\nrm"));
    EXPECT_EQ(u.opened(), std::vector<std::string>{"https://example.com"});
    EXPECT_EQ(log.count(LogLevel::Warning), 2u);
}

} // namespace
