// A preferences text read over the defaults, validated and sanitised, as the saved file and the
// program's "--preferences" argument are. Reading must never throw.
#include "FuzzSupport.h"
#include "preferences/SavedPreferences.h"
#include "zu/containers/Containers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    zu::fuzz::SilenceLogging();
    zu::containers::ICompoundObject* preferences =
        zu::dlvo::ReadPreferencesFromText(zu::fuzz::TextOf(data, size));
    if (preferences != nullptr)
    {
        preferences->Release();
    }
    return 0;
}
