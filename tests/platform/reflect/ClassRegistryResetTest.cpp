/*
 * Checks that the process-wide class registry can be put back to an earlier state, so that classes
 * registered by one test do not leak into the next. Small probe components are registered after a
 * snapshot, the snapshot is restored, and lookups by name and by type must then agree that they
 * are gone. The same is tried through the test listener, first called by hand and then as it runs
 * between two tests.
 */
#include "support/ClassRegistryReset.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflection.h"

#include <gtest/gtest.h>

#include <typeindex>

namespace {

struct Lamp : rt::Component {
    static constexpr const char* kClassName = "ResetProbeLamp";
    static void describe(rt::ClassBuilder<Lamp>& b) { b.field("watts", &Lamp::watts); }
    int watts = 40;
};

struct BrightLamp : Lamp {
    static constexpr const char* kClassName = "ResetProbeBrightLamp";
    // Naming the base here is what brings Lamp into the registry when only BrightLamp is added.
    static void describe(rt::ClassBuilder<BrightLamp>& b) { b.base<Lamp>(); }
};

// A class registered before the snapshot.
struct Shelf : rt::Component {
    static constexpr const char* kClassName = "ResetProbeShelf";
    static void describe(rt::ClassBuilder<Shelf>&) {}
};

// Another class under the name Lamp had, as a later test might register.
struct OtherLamp : rt::Component {
    // Deliberately equal to Lamp's name: the two can follow each other in the registry only if a
    // restore releases the name.
    static constexpr const char* kClassName = "ResetProbeLamp";
    static void describe(rt::ClassBuilder<OtherLamp>&) {}
};

TEST(ClassRegistryRestore, RemovesWhatWasRegisteredAfterTheSnapshotAndKeepsTheRest) {
    auto& registry = rt::ClassRegistry::instance();
    registry.add<Shelf>();
    const auto before = registry.names();
    const auto snapshot = registry.snapshot();
    registry.add<BrightLamp>(); // registers Lamp first, as its base
    ASSERT_NE(registry.find("ResetProbeLamp"), nullptr);
    ASSERT_NE(registry.find("ResetProbeBrightLamp"), nullptr);

    registry.restore(snapshot);

    EXPECT_EQ(registry.names(), before);
    EXPECT_EQ(registry.find("ResetProbeLamp"), nullptr);
    // Lookup by type is checked apart from lookup by name, since clearing one and not the other
    // would leave a removed class reachable.
    EXPECT_EQ(registry.find(std::type_index(typeid(Lamp))), nullptr);
    EXPECT_EQ(registry.find(std::type_index(typeid(BrightLamp))), nullptr);
    EXPECT_NE(registry.find(std::type_index(typeid(Shelf))), nullptr);
    EXPECT_NE(registry.find("ResetProbeShelf"), nullptr);
}

TEST(ClassRegistryRestore, FreesTheNameForAnotherClassAndTheTypeForANewDescription) {
    auto& registry = rt::ClassRegistry::instance();
    const auto snapshot = registry.snapshot();
    registry.add<Lamp>();
    registry.restore(snapshot);

    const rt::ClassInfo& other = registry.add<OtherLamp>();
    EXPECT_EQ(registry.find("ResetProbeLamp"), &other);
    EXPECT_EQ(other.type(), std::type_index(typeid(OtherLamp)));
    // The same snapshot is restored a second time, so restoring must not use it up. This also
    // frees the name that Lamp needs again below.
    registry.restore(snapshot);

    // A component made after the class came back uses the new description.
    rt::Engine engine;
    Lamp* lamp = engine.createObject("desk")->addComponent<Lamp>();
    ASSERT_NE(lamp, nullptr);
    // Lamp is not added explicitly after the last restore, yet its description has to be the one
    // now in the registry. A pointer kept from its first registration would not match.
    EXPECT_EQ(&lamp->classInfo(), registry.find("ResetProbeLamp"));
    EXPECT_EQ(lamp->classInfo().type(), std::type_index(typeid(Lamp)));
}

TEST(ClassRegistryReset, TakesTheSnapshotWhenATestStartsAndGoesBackToItWhenItEnds) {
    const ::testing::TestInfo& info = *::testing::UnitTest::GetInstance()->current_test_info();
    auto& registry = rt::ClassRegistry::instance();
    const auto before = registry.names();
    testsupport::ClassRegistryReset reset;
    // Called by hand with the running test's own info, around a registration in between, to
    // imitate what GoogleTest does for a listener.
    reset.OnTestStart(info);
    registry.add<BrightLamp>();
    reset.OnTestEnd(info);
    EXPECT_EQ(registry.names(), before);
}

// The two tests below run one after the other in one process (the CTest
// platform.class_registry_is_reset_between_tests), with the reset that main() installs.
TEST(ClassRegistryBetweenTests, AClassRegisteredInOneTest) {
    rt::ClassRegistry::instance().add<Lamp>();
    EXPECT_NE(rt::ClassRegistry::instance().find("ResetProbeLamp"), nullptr);
}

TEST(ClassRegistryBetweenTests, IsGoneInTheNext) {
    // Means something only after the test above has run in the same process; run alone, it passes
    // because Lamp was never registered.
    EXPECT_EQ(rt::ClassRegistry::instance().find("ResetProbeLamp"), nullptr);
    EXPECT_EQ(rt::ClassRegistry::instance().find(std::type_index(typeid(Lamp))), nullptr);
}

} // namespace
