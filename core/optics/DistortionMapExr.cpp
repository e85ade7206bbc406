// Writing map channels as an OpenEXR image.
#include "optics/DistortionMapGenerator.h"

#include "error/Error.h"
#include "error/Report.h"
#include "io/packets/ZuDataStreamImage.h"
#include "optics/ExrImageFile.h"
#include "utility/DirectoryPreparation.h"
#include "utility/PathValidation.h"
#include "utility/WholeFile.h"

#include <ImfChannelList.h>
#include <ImfCompression.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfLineOrder.h>

#include <exception>
#include <filesystem>
#include <string>

namespace zu::optics
{
namespace
{

// The data window is the frame; its pixels must come from the map's buffers, so the frame may not
// reach past them.
bool FrameFitsMap(const std::vector<float>& red, const std::vector<float>& green, uint32_t mapWidth,
                  uint32_t mapHeight, int32_t frameWidth, int32_t frameHeight)
{
    const uint64_t mapPixels = uint64_t{mapWidth} * mapHeight;
    return frameWidth > 0 && frameHeight > 0 && static_cast<uint32_t>(frameWidth) <= mapWidth &&
           static_cast<uint32_t>(frameHeight) <= mapHeight && red.size() >= mapPixels &&
           green.size() >= mapPixels;
}

// The map's box centred in the frame; the halvings truncate toward zero.
Imath::Box2i DisplayWindow(int mapWidth, int mapHeight, int frameWidth, int frameHeight)
{
    const int minX = (frameWidth - mapWidth) / 2;
    const int minY = (frameHeight - mapHeight) / 2;
    return Imath::Box2i(Imath::V2i(minX, minY), Imath::V2i(frameWidth - minX - 1, frameHeight - minY - 1));
}

Imf::Header MakeHeader(int mapWidth, int mapHeight, int frameWidth, int frameHeight)
{
    const Imath::Box2i dataWindow(Imath::V2i(0, 0), Imath::V2i(frameWidth - 1, frameHeight - 1));
    Imf::Header header(DisplayWindow(mapWidth, mapHeight, frameWidth, frameHeight), dataWindow, 1.0F,
                       Imath::V2f(0.0F, 0.0F), 1.0F, Imf::INCREASING_Y, Imf::ZIP_COMPRESSION);
    header.channels().insert("R", Imf::Channel(Imf::FLOAT, 1, 1, false));
    header.channels().insert("G", Imf::Channel(Imf::FLOAT, 1, 1, false));
    return header;
}

Imf::Slice MapSlice(const std::vector<float>& values, uint32_t mapWidth)
{
    // OpenEXR only reads through the slice while writing.
    char* base = reinterpret_cast<char*>(const_cast<float*>(values.data()));
    return Imf::Slice(Imf::FLOAT, base, sizeof(float), sizeof(float) * std::size_t{mapWidth}, 1, 1, 0.0);
}

// Reports a failed path record; true when the path may be written.
bool PreparePath(const std::string& path)
{
    const std::filesystem::path filePath(path);
    if (zu::error::Error error = zu::utility::ValidatePath(filePath); !error.IsSuccess())
    {
        zu::error::Report(error);
        return false;
    }
    // Prepares the file's own folder, so the first map of a new folder can be written.
    if (zu::error::Error error = zu::utility::EnsureDirectory(filePath, true); !error.IsSuccess())
    {
        zu::error::Report(error);
        return false;
    }
    return true;
}

} // namespace

bool DistortionMapGenerator::WriteMapChannelsEXR(const std::string& path, const std::vector<float>& red,
                                                 const std::vector<float>& green, uint32_t mapWidth,
                                                 uint32_t mapHeight, int32_t frameWidth, int32_t frameHeight)
{
    if (!FrameFitsMap(red, green, mapWidth, mapHeight, frameWidth, frameHeight))
    {
        zu::error::ReportIn(zu::error::DefaultCategory, zu::error::value::kLensMapFailed,
                            "frame size exceeds map size");
        return false;
    }
    std::string temporary;
    try
    {
        Imf::Header header =
            MakeHeader(static_cast<int>(mapWidth), static_cast<int>(mapHeight), frameWidth, frameHeight);
        if (!PreparePath(path))
        {
            return false;
        }
        // Written under a temporary name and renamed: two samples with one label never interleave.
        zu::utility::WholeFile whole(path);
        temporary = whole.TemporaryPath().string();
        Imf::FrameBuffer frameBuffer;
        frameBuffer.insert("R", MapSlice(red, mapWidth));
        frameBuffer.insert("G", MapSlice(green, mapWidth));
        // As many scan lines as the data window holds: the frame, never more than the map.
        WriteExrImageFile(whole.TemporaryPath(), header, frameBuffer, frameHeight);
        if (!whole.Commit())
        {
            zu::error::ReportIn(
                zu::error::DefaultCategory, zu::error::value::kLensMapFailed,
                ("cannot move the written image into place: \"" + path + "\": " + whole.FailureReason())
                    .c_str());
            return false;
        }
    }
    catch (const std::exception& exception)
    {
        zu::error::ReportIn(zu::error::DefaultCategory, zu::error::value::kLensMapFailed,
                            zu::utility::NameTargetFile(exception.what(), temporary, path).c_str());
        return false;
    }
    return true;
}

bool DistortionMapGenerator::WriteMapChannelsEXR(const std::string& path, const std::vector<float>& red,
                                                 const std::vector<float>& green, uint32_t mapWidth,
                                                 uint32_t mapHeight)
{
    return WriteMapChannelsEXR(path, red, green, mapWidth, mapHeight, static_cast<int32_t>(mapWidth),
                               static_cast<int32_t>(mapHeight));
}

bool DistortionMapGenerator::WriteDistortionMapEXR(const std::string& path, const ZuDataStreamDistortMap& map,
                                                   CoordinateSpace space, int32_t frameWidth,
                                                   int32_t frameHeight)
{
    std::vector<float> first;
    std::vector<float> second;
    if (!GetPixelsFromDistortionPacket(map, space, first, second))
    {
        return false;
    }
    return WriteMapChannelsEXR(path, first, second, map.GetWidth(), map.GetHeight(), frameWidth, frameHeight);
}

} // namespace zu::optics
