#include "zu/api/ModelAllocators.h"

// Lets a program check that it links against the core library at all.
extern "C" bool ZuApiTestLinkage()
{
    return true;
}
