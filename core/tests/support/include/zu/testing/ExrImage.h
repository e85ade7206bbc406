/*
 * Reads an EXR file with OpenEXR into an ExrImage. It keeps the header and each channel's name and
 * pixel type, then reads the "R" and "G" channels as floats over the data window. Values are
 * stored row by row starting at the window's minimum corner, and Red and Green index them that
 * way.
 */
#pragma once

#include <ImfChannelList.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfInputFile.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace zu::testing
{

// An EXR file as read back by OpenEXR: its header and the "R" and "G" values over the data window.
struct ExrImage
{
    Imf::Header header;
    std::vector<std::string> channelNames;
    std::vector<Imf::PixelType> channelTypes;
    std::vector<float> red;
    std::vector<float> green;
    int width = 0;
    int height = 0;

    // x and y count from the data window's minimum corner, not from absolute pixel coordinates.
    // They are not range-checked.
    float Red(int x, int y) const { return red[static_cast<std::size_t>(y) * width + x]; }
    float Green(int x, int y) const { return green[static_cast<std::size_t>(y) * width + x]; }
};

inline ExrImage ReadExr(const std::filesystem::path& path)
{
    Imf::InputFile file(path.c_str());
    ExrImage image;
    image.header = file.header();
    for (auto it = image.header.channels().begin(); it != image.header.channels().end(); ++it)
    {
        image.channelNames.emplace_back(it.name());
        image.channelTypes.push_back(it.channel().type);
    }
    const Imath::Box2i window = image.header.dataWindow();
    image.width = window.max.x - window.min.x + 1;
    image.height = window.max.y - window.min.y + 1;
    image.red.assign(static_cast<std::size_t>(image.width) * image.height, -1.0F);
    image.green.assign(image.red.size(), -1.0F);
    const std::size_t row = sizeof(float) * image.width;
    auto slice = [&](std::vector<float>& values)
    {
        // OpenEXR addresses a slice as base + x*xStride + y*yStride with absolute coordinates.
        // Moving base back by the window's minimum makes that corner land on values[0]. For
        // example, with min (10,5) and width 4, row is 16 bytes and base is data - 40 - 80. Pixel
        // (10,5) then maps to base + 40 + 80, which is data.
        char* base =
            reinterpret_cast<char*>(values.data()) - window.min.x * sizeof(float) - window.min.y * row;
        return Imf::Slice(Imf::FLOAT, base, sizeof(float), row);
    };
    Imf::FrameBuffer frameBuffer;
    frameBuffer.insert("R", slice(image.red));
    frameBuffer.insert("G", slice(image.green));
    file.setFrameBuffer(frameBuffer);
    // Reads every row of the data window in one call into both slices.
    file.readPixels(window.min.y, window.max.y);
    return image;
}

} // namespace zu::testing
