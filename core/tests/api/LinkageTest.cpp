#include "ZuDelvoExport.h"

#include <gtest/gtest.h>

extern "C" void ZuApiTestLinkage();

TEST(Linkage, CoreLibraryLoads)
{
    ZuApiTestLinkage();
    SUCCEED();
}
