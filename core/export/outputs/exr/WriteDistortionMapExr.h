#pragma once

#include <cstddef>
#include <string>

class ZuDataStreamDistortMap;
class ZuDataStreamOpticalParameters;

namespace zu::dlvo::exporter::exr
{

// Writes a recorded distortion-map packet as an OpenEXR image: its size, pixel aspect 1, screen window
// (0, 0) / 1, INCREASING_Y, ZIP, FLOAT channels "R" and "G" from the first and second float of each pixel.
// With an optical-parameters packet the header also carries "DistortType" (int) and the lens parameters
// 0 to 9 as "fx", "fwidth", "fy", "fheight", "cx", "cwidth", "cy", "cheight", "K1", "K2" (double).
// The file is written whole under a temporary name. False when the packet does not hold two floats per
// pixel, the folder cannot be prepared (its record is reported) or OpenEXR fails (reported as
// kUnknownException of the "Default" category, with what()).
bool WriteDistortionMapExr(const std::string& path, const ZuDataStreamDistortMap& map,
                           const ZuDataStreamOpticalParameters* optical);

// The pixel bytes the packet actually stores, which may be fewer than its header's size claims (a packet
// that was created but never filled stores none).
std::size_t StoredPixelBytes(const ZuDataStreamDistortMap& map);

} // namespace zu::dlvo::exporter::exr
