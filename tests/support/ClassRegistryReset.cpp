#include "support/ClassRegistryReset.h"

namespace testsupport {

void ClassRegistryReset::OnTestStart(const ::testing::TestInfo&) {
    m_before = rt::ClassRegistry::instance().snapshot();
}

void ClassRegistryReset::OnTestEnd(const ::testing::TestInfo&) {
    // The test object, and with it every engine and component the test made, is gone by now.
    rt::ClassRegistry::instance().restore(m_before);
}

} // namespace testsupport
