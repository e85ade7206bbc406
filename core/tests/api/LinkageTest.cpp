/*
 * Checks that the core library links and its test export returns true.
 */
#include "zu/api/ModelAllocators.h"

#include <gtest/gtest.h>

TEST(Linkage, CoreLibraryLoads)
{
    EXPECT_TRUE(ZuApiTestLinkage());
}
