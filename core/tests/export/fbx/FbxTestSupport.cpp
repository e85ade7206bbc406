/*
 * Builds repeatable camera poses and records for the FBX tests, restates the USD camera transform
 * they are checked against, finds programs on PATH and recovers a camera's focal length from its
 * field of view. PoseRecords draws each record from PoseCamera with its own seed, while
 * UsdCameraTransform and FocalLengthOf read back what PoseCamera set.
 */
#include "FbxTestSupport.h"

#include "zu/testing/CameraTrackBuilder.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <random>
#include <sstream>
#include <unistd.h>

namespace zu::dlvo::exporter::fbx::testing
{

utility::geometry::Camera PoseCamera(unsigned seed)
{
    // Every value below comes from this one generator, so the order of draws fixes the pose for a
    // seed: three angles, then one translation per row, then focal length, then focus. Reordering
    // them changes every pose a seed gives.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> angle(-180.0, 180.0);
    std::uniform_real_distribution<double> offset(-5.0, 5.0);
    utility::geometry::Camera camera = zu::testing::ReferenceCamera(0);
    // The angles sit in a braced list, which C++ evaluates left to right, so X, Y and Z get the
    // same draws on every compiler.
    const fbx::FbxAMatrix rotation =
        fbx::FbxAMatrix::FromTR({0, 0, 0}, {angle(random), angle(random), angle(random)});
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
        {
            camera.transform.rotation[i][j] = rotation(i, j);
        }
        camera.transform.translation[i] = offset(random);
    }
    const double focal = std::uniform_real_distribution<double>(20.0, 80.0)(random);
    // Frustum extents at unit distance: half the 36 mm width over the focal length, e.g. 18 / 40 =
    // 0.45 for a 40 mm lens; 12 is half the 24 mm height.
    camera.optical.left = -18.0 / focal;
    camera.optical.right = 18.0 / focal;
    camera.optical.top = -12.0 / focal;
    camera.optical.bottom = 12.0 / focal;
    camera.lensEncoder.focus.mappedValue = std::uniform_real_distribution<double>(1.0, 10.0)(random);
    return camera;
}

std::vector<FbxCameraRecord> PoseRecords(int count, unsigned seed, uint64_t firstLabel)
{
    std::vector<FbxCameraRecord> records;
    for (int i = 0; i < count; ++i)
    {
        records.push_back({PoseCamera(seed + static_cast<unsigned>(i)), static_cast<double>(firstLabel + i)});
    }
    return records;
}

fbx::FbxAMatrix UsdCameraTransform(const utility::geometry::Camera& camera)
{
    fbx::FbxAMatrix a;
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
        {
            a(i, j) = camera.transform.rotation[i][j];
        }
        a(3, i) = camera.transform.translation[i];
    }
    // cos(pi) is exactly -1, but sin(pi) is about 1.2e-16 rather than 0, so the flip matrix
    // carries tiny off-diagonal terms.
    const double c = std::cos(std::numbers::pi);
    const double s = std::sin(std::numbers::pi);
    const fbx::FbxAMatrix x(
        fbx::FbxAMatrix::Rows{{{1, 0, 0, 0}, {0, c, -s, 0}, {0, -s, c, 0}, {0, 0, 0, 1}}});
    return (a * x).Inverse();
}

std::string FindProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    if (!path)
    {
        return {};
    }
    std::stringstream folders(path);
    std::string folder;
    while (std::getline(folders, folder, ':'))
    {
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        // The first PATH folder holding an executable of that name wins; an empty PATH entry
        // yields a name relative to the working folder.
        if (::access(candidate.c_str(), X_OK) == 0)
        {
            return candidate.string();
        }
    }
    return {};
}

double FocalLengthOf(const utility::geometry::Camera& camera)
{
    // The field of view is taken as degrees: times pi/360 gives the half angle in radians, so 90
    // degrees on a 36 mm sensor gives 36 / (2 × tan 45°) = 18 mm.
    const double halfAngle = camera.optical.GetHorizontalFieldOfView() * std::numbers::pi / 360.0;
    return camera.optical.sensorSizeInMM[0] / (2.0 * std::tan(halfAngle));
}

} // namespace zu::dlvo::exporter::fbx::testing
