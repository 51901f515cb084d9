// The main() of every test executable: the test framework's own, with the class registry
// reset between tests.

#include "support/ClassRegistryReset.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::ClassRegistryReset);
    return RUN_ALL_TESTS();
}
