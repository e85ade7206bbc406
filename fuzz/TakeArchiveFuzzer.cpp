// A take's text archive read back. Bytes without an archive header are refused by the archive library
// when it opens (the caller's to handle); everything after the header must load without throwing and
// without allocating beyond the input.
#include "FuzzSupport.h"
#include "srz/TakeBytes.h"

#include <boost/archive/archive_exception.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    zu::fuzz::SilenceLogging();
    try
    {
        const zu::dlvo::take::Take take = zu::srz::ReadTakeArchive(std::span<const uint8_t>(data, size));
        (void)take;
    }
    catch (const boost::archive::archive_exception&)
    {
    }
    return 0;
}
