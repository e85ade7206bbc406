#pragma once

#include <ImfFrameBuffer.h>
#include <ImfHeader.h>

#include <filesystem>

namespace zu::optics
{

// Writes `scanLines` lines of `frameBuffer` as an OpenEXR image at `path`, over a stream of our own that is
// checked once OpenEXR is done with it: OpenEXR writes the line-offset table and its last bytes while its
// OutputFile is destroyed, where it swallows any failure, so a disk that fills up there would otherwise
// leave a cut image that looks written. Throws std::exception with OpenEXR's text, or ours in its form
// ("Failed to write image file \"<path>\". <reason>"), when the image cannot be opened or written whole.
void WriteExrImageFile(const std::filesystem::path& path, const Imf::Header& header,
                       const Imf::FrameBuffer& frameBuffer, int scanLines);

} // namespace zu::optics
