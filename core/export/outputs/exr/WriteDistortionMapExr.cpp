/*
 * Writes a distortion-map packet to an OpenEXR file. HoldsTwoFloatsPerPixel first checks that the
 * pixel data the packet stores covers width x height pixels of at least two floats. MakeHeader
 * builds the header, with lens attributes only when an optical packet is given. MakeFrameBuffer
 * points the R and G slices into the packet's interleaved floats. The image is written to a
 * temporary path that WholeFile then commits into place. Any failure, whether returned or thrown,
 * is reported and ends in false.
 */
#include "export/outputs/exr/WriteDistortionMapExr.h"

#include "error/Error.h"
#include "error/Report.h"
#include "io/packets/ZuDataStreamImage.h"
#include "io/packets/ZuDataStreamOpticalParameters.h"
#include "optics/ExrImageFile.h"
#include "utility/DirectoryPreparation.h"
#include "utility/WholeFile.h"

#include <ImfChannelList.h>
#include <ImfCompression.h>
#include <ImfDoubleAttribute.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfIntAttribute.h>
#include <ImfLineOrder.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>

namespace zu::dlvo::exporter::exr
{
namespace
{

// The order must match the packet's parameters array, because name i labels parameters[i];
// reordering it would attach values to the wrong attribute.
constexpr std::array<const char*, 10> kLensAttributeNames = {"fx",     "fwidth", "fy",      "fheight", "cx",
                                                             "cwidth", "cy",     "cheight", "K1",      "K2"};

Imf::Header MakeHeader(int width, int height, const ZuDataStreamOpticalParameters* optical)
{
    Imf::Header header(width, height, 1.0F, Imath::V2f(0.0F, 0.0F), 1.0F, Imf::INCREASING_Y,
                       Imf::ZIP_COMPRESSION);
    if (optical != nullptr)
    {
        const OpticalParametersPacket& record = optical->GetData();
        header.insert("DistortType", Imf::IntAttribute(record.distortionType));
        for (std::size_t i = 0; i < kLensAttributeNames.size(); ++i)
        {
            header.insert(kLensAttributeNames[i], Imf::DoubleAttribute(record.parameters[i]));
        }
    }
    header.channels().insert("R", Imf::Channel(Imf::FLOAT));
    header.channels().insert("G", Imf::Channel(Imf::FLOAT));
    return header;
}

// Two floats or more per pixel and all of them present: anything else would be read past its end.
bool HoldsTwoFloatsPerPixel(const ZuDataStreamDistortMap& map)
{
    // A 64-bit product of width and height, which is zero when either side is zero.
    const uint64_t pixels = uint64_t{map.GetWidth()} * map.GetHeight();
    // The pixels are compared with the bytes the packet actually stores, not the size its header
    // claims. The INT32_MAX limits keep the later casts to int from changing the values.
    return pixels != 0 && map.GetChannels() >= 2 && map.GetDepth() == sizeof(float) &&
           StoredPixelBytes(map) >= pixels * map.GetChannels() * sizeof(float) &&
           map.GetWidth() <= INT32_MAX && map.GetHeight() <= INT32_MAX;
}

Imf::FrameBuffer MakeFrameBuffer(const ZuDataStreamDistortMap& map)
{
    // OpenEXR only reads through the slices while writing.
    char* base = reinterpret_cast<char*>(const_cast<uint8_t*>(map.GetImagePtr()));
    // The step from one pixel to the next is all of its channels; with 3 channels that is 12
    // bytes, and a row spans that many bytes times the width. G starts one float later, so it
    // reads each pixel's second float.
    const std::size_t xStride = std::size_t{map.GetChannels()} * sizeof(float);
    const std::size_t yStride = xStride * map.GetWidth();
    Imf::FrameBuffer frameBuffer;
    frameBuffer.insert("R", Imf::Slice(Imf::FLOAT, base, xStride, yStride));
    frameBuffer.insert("G", Imf::Slice(Imf::FLOAT, base + sizeof(float), xStride, yStride));
    return frameBuffer;
}

} // namespace

std::size_t StoredPixelBytes(const ZuDataStreamDistortMap& map)
{
    // The header size is the distance from the packet's start to its pixels. If the total does not
    // exceed that distance, no pixel bytes are stored and the result is 0.
    const auto headerBytes = static_cast<std::size_t>(map.GetImagePtr() - map.Ptr());
    const std::size_t total = map.GetSizeInBytes();
    return total > headerBytes ? total - headerBytes : 0;
}

bool WriteDistortionMapExr(const std::string& path, const ZuDataStreamDistortMap& map,
                           const ZuDataStreamOpticalParameters* optical)
{
    if (!HoldsTwoFloatsPerPixel(map))
    {
        return false;
    }
    // Declared outside the try block so the catch handler can name the temporary file in its
    // report.
    std::string temporary;
    try
    {
        const int width = static_cast<int>(map.GetWidth());
        const int height = static_cast<int>(map.GetHeight());
        const Imf::Header header = MakeHeader(width, height, optical);
        // A folder that cannot be prepared is reported with its own error record, not as an
        // exception.
        if (error::Error error = utility::EnsureDirectory(path, true); !error.IsSuccess())
        {
            error::Report(error);
            return false;
        }
        utility::WholeFile whole(path);
        // The temporary path is captured before writing, so that an exception thrown by
        // WriteExrImageFile can be reported against it.
        temporary = whole.TemporaryPath().string();
        optics::WriteExrImageFile(whole.TemporaryPath(), header, MakeFrameBuffer(map), height);
        // Commit moves the finished temporary file to the target path; on failure, WholeFile's
        // reason is added to the report.
        if (!whole.Commit())
        {
            error::Report(error::Error(error::value::kUnknownException, error::DefaultCategory,
                                       "cannot move the written image into place: \"" + path +
                                           "\": " + whole.FailureReason()));
            return false;
        }
    }
    catch (const std::exception& exception)
    {
        // Caught here: the parallel export must not be ended by one image.
        error::Report(error::Error(error::value::kUnknownException, error::DefaultCategory,
                                   utility::NameTargetFile(exception.what(), temporary, path)));
        return false;
    }
    return true;
}

} // namespace zu::dlvo::exporter::exr
