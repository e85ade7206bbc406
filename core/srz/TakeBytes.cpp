#include "srz/TakeBytes.h"

#include "srz/InputStreamBuffer.h"
#include "srz/LoadArchive.h"
#include "srz/SaveArchive.h"
#include "srz/TakeArchives.h"

#include <boost/archive/text_iarchive.hpp>

#include <istream>

namespace zu::srz
{

void WriteTakeArchive(const dlvo::take::Take& take, std::vector<uint8_t>& bytes)
{
    SaveArchive(bytes, take);
}

dlvo::take::Take ReadTakeArchive(std::span<const uint8_t> bytes)
{
    InputStreamBuffer buffer(bytes);
    std::istream stream(&buffer);
    boost::archive::text_iarchive archive(stream);
    dlvo::take::Take take;
    LoadArchive(archive, take);
    return take;
}

} // namespace zu::srz
