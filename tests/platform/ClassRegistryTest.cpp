/*
 * Checks that a class name in the process-wide registry stays with the first type added under it.
 * Two component types share one name; the second must be refused by add and by get, after which
 * the first is created and called by name to show that its entry is intact.
 */
#include "platform/core/Component.h"
#include "platform/reflect/Reflection.h"

#include <gtest/gtest.h>

#include <typeindex>

namespace {

class FirstTwin : public rt::Component {
public:
    static constexpr const char* kClassName = "RegistryTwin";
    static void describe(rt::ClassBuilder<FirstTwin>& b) { b.method("first", &FirstTwin::first); }
    void first() { ++calls; }
    int calls = 0;
};

class SecondTwin : public rt::Component {
public:
    static constexpr const char* kClassName = "RegistryTwin";
    static void describe(rt::ClassBuilder<SecondTwin>& b) {
        b.method("second", &SecondTwin::second);
    }
    void second() {}
};

TEST(ClassRegistry, ASecondClassUnderATakenNameIsRefusedAndTheFirstStaysUsable) {
    rt::ClassRegistry& registry = rt::ClassRegistry::instance();
    const rt::ClassInfo& first = registry.add<FirstTwin>();
    try {
        registry.add<SecondTwin>();
        // Reached when add does not throw; without it the test would pass silently.
        FAIL() << "the second class was accepted";
    } catch (const rt::DuplicateClassName& e) {
        EXPECT_NE(std::string(e.what()).find("\"RegistryTwin\""), std::string::npos) << e.what();
    }
    // Asked again, by type, it is refused again: nothing of it was kept.
    EXPECT_THROW(registry.get<SecondTwin>(), rt::DuplicateClassName);
    // find reports an absent type as null, whereas get above tries to register it and throws.
    EXPECT_EQ(registry.find(std::type_index(typeid(SecondTwin))), nullptr);

    const rt::ClassInfo* byName = registry.find("RegistryTwin");
    ASSERT_EQ(byName, &first);
    EXPECT_EQ(registry.find(std::type_index(typeid(FirstTwin))), &first);
    EXPECT_TRUE(byName->hasMethod("first"));
    EXPECT_FALSE(byName->hasMethod("second"));
    auto made = byName->create();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(byName->call(*made, "first", rt::Value()), rt::CallResult::Ok);
    EXPECT_EQ(static_cast<FirstTwin&>(*made).calls, 1);
}

} // namespace
