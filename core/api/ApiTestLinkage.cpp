#include "ZuDelvoExport.h"

// Lets a program check that it links against the core library at all.
extern "C" ZU_DELVO_API void ZuApiTestLinkage() {}
