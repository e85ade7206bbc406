// An image packet filled from outside bytes. It must never size its pixels beyond the bytes given.
#include "FuzzSupport.h"
#include "io/packets/ZuDataStreamImage.h"

namespace
{
// The packet's decoding report goes to standard error for every refused input; here it would only slow
// the run.
class QuietImage final : public ZuDataStreamImage
{
public:
    QuietImage() : ZuDataStreamImage(eImage, 0, 0) {}
    ~QuietImage() override = default;

protected:
    void OnDecodingFromPtrError(const char*) override {}
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    QuietImage packet;
    packet.FromPtr(data, size);
    return 0;
}
