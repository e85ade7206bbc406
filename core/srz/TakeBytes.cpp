/*
 * Runs the generic text archive save and load for a take over byte vectors and byte spans.
 */
#include "srz/TakeBytes.h"

#include "srz/BoundedTextIArchive.h"
#include "srz/InputStreamBuffer.h"
#include "srz/LoadArchive.h"
#include "srz/SaveArchive.h"
#include "srz/TakeArchives.h"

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
    BoundedTextIArchive archive(stream);
    dlvo::take::Take take;
    // A failure inside the load is logged, and the take comes back with the fields read before it.
    LoadArchive(archive, take);
    return take;
}

} // namespace zu::srz
