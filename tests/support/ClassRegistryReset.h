#pragma once
// Every test starts with the component classes that were registered before it: the classes
// a test registers (its own probes, or the runtime's and the catalogue's through their
// register functions) are removed when it ends, so that no test passes only because an
// earlier one in the same process registered a class for it.

#include "platform/core/SceneObject.h" // completes the types the registry header uses
#include "platform/reflect/Reflection.h"

#include <gtest/gtest.h>

namespace testsupport {

/// Takes a snapshot of the class registry when a test starts and goes back to it when the
/// test ends. The support library's main() installs one for every test executable.
class ClassRegistryReset : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override;
    void OnTestEnd(const ::testing::TestInfo&) override;

private:
    rt::ClassRegistry::Snapshot m_before;
};

} // namespace testsupport
