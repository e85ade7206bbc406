#pragma once

#include "ZuCameraModel.h"

#include <opencv2/core/mat.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Auxiliary operations of every camera model that nothing else in the system
// calls: display names, projection matrix, thin-lens formulas, correspondence
// grids, the full-resolution diagnostic dump, the carried identifiers, flags
// and axis integers, and the slot stores guarded by the model's store mutex.
// They use only the model's state and its virtual operations.
class ZuCameraModelAuxiliary
{
public:
    using Vector2d = ZuCameraModel::Vector2d;
    // Distorted pixel x, y, then the undistorted (pinhole) pixel x, y of one ray.
    using GridRecord = std::array<double, 4>;
    // Column-major 4 x 4: element (row, column) at 4 * column + row.
    using ProjectionMatrix = std::array<double, 16>;

    static std::string GetDistortionTypeDisplayName(unsigned type);
    static std::string GetDistortionTypeDisplayName(const ZuCameraModel& model);
    static bool IsSphericalLens(const ZuCameraModel& model);

    // The "Nodal Point" parameter, or the vertical focal length in mm when it is 0.
    static double GetNodalPoint(const ZuCameraModel& model);
    static int GetNodalPointIndex(const ZuCameraModel& model);
    static Vector2d GetPixelsPerMetre(const ZuCameraModel& model);
    // Focal length in units of image width and height from the recorded zoom
    // (mm) and focus (m) values by the thin-lens equation.
    static Vector2d ComputeRelativeFocalFromLens(const ZuCameraModel& model);
    static double ThinLensImageDistance(double focalMm, double objectDistanceMm);
    static double ImageDistanceForFocus(double focalMm, double focusDistance);

    static ProjectionMatrix GetProjectionMatrix(const ZuCameraModel& model, double nearPlane,
                                                double farPlane);
    static std::vector<GridRecord> SampleDistortionGrid(const ZuCameraModel& model, double xMin, double xMax,
                                                        double yMin, double yMax);
    static std::vector<GridRecord> SampleDistortionGridOverImage(const ZuCameraModel& model);

    static void ComputeFullResolutionMaps(const ZuCameraModel& model, cv::Mat& distortMap,
                                          cv::Mat& undistortMap);
    // OpenCV's exceptions propagate, and a file that cannot be opened throws
    // cv::Exception too; the format follows the file name's extension.
    static void DumpMaps(const ZuCameraModel& model, const std::string& path);

    static int& GetIdentifierA(ZuCameraModel& model);
    static int& GetIdentifierB(ZuCameraModel& model);
    static std::uint32_t GetCombinedIdentifier(const ZuCameraModel& model);
    static bool HasFlaggedIdentifiers(const ZuCameraModel& model);
    static void SetUserFlag(ZuCameraModel& model, bool flag);
    static bool GetUserFlag(const ZuCameraModel& model);
    static bool IsIrisFixed(const ZuCameraModel& model);
    static void SetAxisIntegerA(ZuCameraModel& model, ZuLensAxis axis, int value);
    static void SetAxisIntegerB(ZuCameraModel& model, ZuLensAxis axis, int value);
    static int GetAxisIntegerA(const ZuCameraModel& model, ZuLensAxis axis);
    static int GetAxisIntegerB(const ZuCameraModel& model, ZuLensAxis axis);

    // Slot stores, slots 0 to 4. An index outside them is ignored by the
    // setters and answered empty (or false) by the getters; a table that is
    // not 256 values long is ignored.
    static void SetTableA(ZuCameraModel& model, int index, std::vector<double> values);
    static void SetTableB(ZuCameraModel& model, int index, std::vector<double> values);
    static cv::Mat GetTableA(const ZuCameraModel& model, int index);
    static cv::Mat GetTableB(const ZuCameraModel& model, int index);
    static bool HasTableA(const ZuCameraModel& model, int index);
    static void SetValueLists(ZuCameraModel& model, const std::vector<std::vector<double>>& lists);
    static std::vector<std::vector<double>> GetValueLists(const ZuCameraModel& model);
    static void SetMatrixSlot(ZuCameraModel& model, const cv::Mat& matrix, int index);
    static cv::Mat GetMatrixSlot(const ZuCameraModel& model, int index);

    static constexpr int kTableLength = 256;
};
