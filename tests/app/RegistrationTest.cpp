/*
 * Checks that registering the catalogue's classes leaves the demo's components out, and that the
 * demo's own call adds them.
 */
#include "app/Registration.h"
#include "demo/RegisterDemo.h"

#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflection.h"

#include <gtest/gtest.h>

namespace {

TEST(Registration, TheCatalogueRegistersNoneOfTheDemosSampleComponents) {
    app::registerAllClasses();
    const auto& registry = rt::ClassRegistry::instance();
    ASSERT_NE(registry.find("application"), nullptr); // the catalogue's own are there
    EXPECT_EQ(registry.find("Blinker"), nullptr);
    EXPECT_EQ(registry.find("Greeter"), nullptr);
    // Comes after the absence checks because both calls fill the same shared registry.
    demo::registerDemoClasses();
    EXPECT_NE(registry.find("Blinker"), nullptr);
    EXPECT_NE(registry.find("Greeter"), nullptr);
}

} // namespace
