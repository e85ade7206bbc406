// A sample file walked as the export walks it: every sample's user header decoded, and every payload
// decoded as a camera sample. No decoder may throw or allocate beyond its input.
#include "FuzzSupport.h"
#include "geometry/Camera.h"
#include "geometry/CameraArchives.h"
#include "io/StreamSampleSource.h"
#include "io/UserHeader.h"
#include "srz/LoadArchive.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    zu::fuzz::SilenceLogging();
    zu::io::StreamSampleSource source(std::make_unique<std::istringstream>(zu::fuzz::TextOf(data, size)));
    for (auto sample = source.begin(); sample != source.end(); ++sample)
    {
        const zu::io::SampleHandle handle = sample.MakeHandle();
        const zu::dlvo::UserHeader header = zu::dlvo::UserHeader::Decode(handle.GetUserData());
        (void)header;
        const auto [payloadSize, payload] = handle.GetData();
        zu::utility::geometry::Camera camera;
        zu::srz::LoadArchive(std::span<const uint8_t>(payload, payloadSize), camera);
    }
    return 0;
}
