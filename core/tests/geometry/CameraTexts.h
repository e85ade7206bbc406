#pragma once

#include "geometry/Camera.h"
#include "geometry/CameraArchives.h"
#include "srz/LoadArchive.h"
#include "srz/SaveArchive.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zu::utility::geometry::testing
{

inline std::string SaveText(const Camera& camera)
{
    std::vector<uint8_t> bytes;
    srz::SaveArchive(bytes, camera);
    return std::string(bytes.begin(), bytes.end());
}

// Loads into the given camera, so that tests can see what a load leaves untouched.
inline bool LoadText(const std::string& text, Camera& camera)
{
    return srz::LoadArchive(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), camera);
}

// The class versions written in front of each type's first object.
struct ClassVersions
{
    int camera = 0;
    int transform = 0;
    int optical = 1;
    int lensEncoder = 0;
    int modelParams = 2;
    int intVector = 0;
    int parameterArray = 1;
    int doubleVector = 0;
};

inline std::string Info(int version)
{
    return "0 " + std::to_string(version) + " ";
}

// A camera archive written out by hand from the format: every value distinct where the order matters.
inline std::string HandWrittenCameraText(const ClassVersions& v = {})
{
    const std::string zero = "0.00000000000000000e+00 ";
    std::string zeros10;
    for (int i = 0; i < 10; ++i)
    {
        zeros10 += zero;
    }
    return "22 serialization::archive 19 " + Info(v.camera) + Info(v.transform) +
           // translation, rotation rows
           "3 1.50000000000000000e+00 -2.00000000000000000e+00 2.50000000000000000e-01 "
           "3 3 1.00000000000000000e+00 0.00000000000000000e+00 0.00000000000000000e+00 "
           "3 0.00000000000000000e+00 1.00000000000000000e+00 0.00000000000000000e+00 "
           "3 0.00000000000000000e+00 0.00000000000000000e+00 1.00000000000000000e+00 " +
           Info(v.optical) +
           // left, right, top, bottom
           "-5.00000000000000000e-01 5.00000000000000000e-01 -3.75000000000000000e-01 "
           "3.75000000000000000e-01 "
           // sensor, retarget size A, offset A, size B, offset B, centre
           "2 3.60000000000000000e+01 2.40000000000000000e+01 "
           "2 3.20000000000000000e+01 1.80000000000000000e+01 "
           "2 5.00000000000000000e-01 -5.00000000000000000e-01 "
           "2 3.00000000000000000e+01 2.00000000000000000e+01 "
           "2 0.00000000000000000e+00 2.50000000000000000e-01 "
           "2 5.00000000000000000e-01 5.00000000000000000e-01 " +
           Info(v.lensEncoder) +
           // zoom mapped, normalized; iris mapped, normalized; focus mapped, normalized
           "5.00000000000000000e+01 2.50000000000000000e-01 4.00000000000000000e+00 7.50000000000000000e-01 "
           "2.00000000000000000e+00 5.00000000000000000e-01 " +
           Info(v.modelParams) +
           // carried value 1, distortion type, resolution, carried value 2
           "7 12 " + Info(v.intVector) + "1920 1080 -3 " + Info(v.parameterArray) +
           // parameters 0-5, then ten zeros
           "1.00000000000000000e+00 1.50000000000000000e+00 5.00000000000000000e-01 5.00000000000000000e-01 "
           "-1.25000000000000000e-01 6.25000000000000000e-02 " +
           zeros10 +
           // lens values 3, 2
           "5.00000000000000000e-01 2.00000000000000000e+00 " + Info(v.doubleVector) +
           // six size pairs
           "5.00000000000000000e-01 2.50000000000000000e-01 1.00000000000000000e+00 2.00000000000000000e+00 "
           "1.25000000000000000e-01 -1.25000000000000000e-01 3.00000000000000000e+00 4.00000000000000000e+00 "
           "-1.00000000000000000e+00 1.00000000000000000e+00 6.00000000000000000e+00 8.00000000000000000e+00 "
           // lens values 5, 4
           "7.50000000000000000e-01 4.00000000000000000e+00 "
           // the model's transform, without class information
           "3 1.00000000000000000e+00 2.00000000000000000e+00 3.00000000000000000e+00 "
           "3 3 -1.00000000000000000e+00 0.00000000000000000e+00 0.00000000000000000e+00 "
           "3 0.00000000000000000e+00 0.00000000000000000e+00 0.00000000000000000e+00 "
           "3 0.00000000000000000e+00 0.00000000000000000e+00 0.00000000000000000e+00 "
           // lens values 1, 0
           "2.50000000000000000e-01 5.00000000000000000e+01\n";
}

} // namespace zu::utility::geometry::testing
