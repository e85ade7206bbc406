/*
 * Helpers that work on a ZuCameraModel from outside its class: display names and lens
 * classification by distortion type, thin-lens image-distance arithmetic, a perspective projection
 * built from the distortion-map window, and grids and full-resolution maps sampled through the
 * model's own pixel and normalized conversions, with a dump of those maps to an OpenCV FileStorage
 * file. The slot stores (two table sets, the value lists and the matrix slots), the identifiers,
 * the user flag and the axis integers are reached through ZuCameraModelFields. Every read and
 * write of the slot stores takes the model's store mutex.
 */
#include "ZuCameraModelAuxiliary.h"

#include "ZuCameraModelFields.h"
#include "ZuLensModelCatalogue.h"

#include <opencv2/core.hpp>
#include <opencv2/core/persistence.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{

using Vector2d = ZuCameraModel::Vector2d;

// The horizontal extent is cut into this many steps, so one grid row holds about 101 samples; the
// vertical count follows from the box's aspect, because both axes use the same step.
constexpr int kGridDivisions = 100;

// Valid slots are 0 to kSlotCount - 1. Setters ignore any other index and getters return an empty
// matrix for it.
bool IsSlot(int index)
{
    return index >= 0 && index < ZuCameraModel::kSlotCount;
}

std::size_t Slot(int index)
{
    return static_cast<std::size_t>(index);
}

// A wrong index or a list whose length is not kTableLength is dropped without notice. values is
// taken by non-const reference because the cv::Mat header is built over values.data() without
// copying; convertTo then writes the 32-bit float table into the slot.
void StoreTable(ZuCameraModel& model, std::vector<cv::Mat>& tables, int index, std::vector<double>& values)
{
    if (!IsSlot(index) || values.size() != ZuCameraModelAuxiliary::kTableLength)
    {
        return;
    }
    const std::lock_guard<std::mutex> lock(ZuCameraModelFields::StoreMutex(model));
    cv::Mat(1, ZuCameraModelAuxiliary::kTableLength, CV_64F, values.data())
        .convertTo(tables[Slot(index)], CV_32F, 1.0, 0.0);
}

// The lock covers only the read of the slot. The returned cv::Mat header shares its buffer with
// the slot, as cv::Mat copies do.
cv::Mat LoadSlot(const ZuCameraModel& model, const std::vector<cv::Mat>& slots, int index)
{
    if (!IsSlot(index))
    {
        return cv::Mat();
    }
    const std::lock_guard<std::mutex> lock(ZuCameraModelFields::StoreMutex(model));
    return slots[Slot(index)];
}

// Both axes advance by the horizontal step, accumulated as the grid is walked.
std::vector<ZuCameraModelAuxiliary::GridRecord> SampleBox(const ZuCameraModel& model, double xMin,
                                                          double xMax, double yMin, double yMax)
{
    // The vertical axis reuses this horizontal step. Example: x in [-1, 1] gives a step of 0.02,
    // so y in [-0.5, 0.5] gives about 51 rows.
    const double step = (xMax - xMin) / kGridDivisions;
    std::vector<ZuCameraModelAuxiliary::GridRecord> records;
    if (!(step > 0.0))
    {
        // A box without width (or NaN bounds) would never finish walking.
        return records;
    }
    const Vector2d& focal = model.GetFocalPx();
    const Vector2d& centre = model.GetCentrePx();
    // The bounds are inclusive, but the step is added up in floating point, so the last column or
    // row may fall just past the bound and be skipped.
    for (double x = xMin; x <= xMax; x += step)
    {
        for (double y = yMin; y <= yMax; y += step)
        {
            bool outside = false;
            const Vector2d pixel = model.NormalizedToDistortedPixel(Vector2d(x, y), outside);
            // Each record holds the distorted pixel and then the pinhole pixel, focal times
            // normalized plus centre, for the same normalized point. The outside flag is ignored.
            records.push_back({pixel.x(), pixel.y(), focal.x() * x + centre.x(), focal.y() * y + centre.y()});
        }
    }
    return records;
}

} // namespace

std::string ZuCameraModelAuxiliary::GetDistortionTypeDisplayName(unsigned type)
{
    constexpr unsigned kLastType = ZuDistortionType::VyLensModel;
    // Any type past VyLensModel is shown as None. A negative int cast to unsigned is also past it.
    return ZuLensModelCatalogue::GetDistortionTypeDisplayName(type <= kLastType ? static_cast<int>(type)
                                                                                : ZuDistortionType::None);
}

std::string ZuCameraModelAuxiliary::GetDistortionTypeDisplayName(const ZuCameraModel& model)
{
    return ZuLensModelCatalogue::GetDistortionTypeDisplayName(model.GetDistortionType());
}

bool ZuCameraModelAuxiliary::IsSphericalLens(const ZuCameraModel& model)
{
    // Only the eight types listed count as spherical; every other value, the initial -1 included,
    // does not.
    switch (model.GetDistortionType())
    {
    case ZuDistortionType::Fov:
    case ZuDistortionType::Opencv:
    case ZuDistortionType::Spherical:
    case ZuDistortionType::SimpleSpherical:
    case ZuDistortionType::SimpleBrownModel:
    case ZuDistortionType::CineLensSphericalDegree6:
    case ZuDistortionType::CineLensSphericalDegree2:
    case ZuDistortionType::VyLensModel:
        return true;
    default:
        return false;
    }
}

double ZuCameraModelAuxiliary::GetNodalPoint(const ZuCameraModel& model)
{
    const std::vector<double> parameters = model.GetDistortParameters();
    // A non-zero last distortion parameter is taken as the nodal point. An empty list or a zero
    // last value falls back to the vertical focal length in mm.
    if (!parameters.empty() && parameters.back() != 0.0)
    {
        return parameters.back();
    }
    return model.GetFocalLengthMm().y();
}

int ZuCameraModelAuxiliary::GetNodalPointIndex(const ZuCameraModel& model)
{
    // Assumes the nodal point is the last parameter; a model with no parameters gives -1.
    return model.GetParameterCount() - 1;
}

Vector2d ZuCameraModelAuxiliary::GetPixelsPerMetre(const ZuCameraModel& model)
{
    // Effective size stretches the height when the squeeze is applied, which lowers the vertical
    // density. Example: 1920 px over 0.01 m gives 192000 px/m.
    return model.GetResolution().cwiseQuotient(model.GetEffectiveSensorSize());
}

Vector2d ZuCameraModelAuxiliary::ComputeRelativeFocalFromLens(const ZuCameraModel& model)
{
    // The zoom value is read as the focal length in mm and the focus value as the focus distance
    // in metres. Example: 50 mm at infinity gives 50 mm; over a 0.036 m wide sensor that is 50 /
    // 36 ≈ 1.389.
    const double imageDistance =
        ImageDistanceForFocus(model.GetLensValue(ZuLensAxisZoom), model.GetLensValue(ZuLensAxisFocus));
    // The squeeze divides the horizontal distance whether or not it is applied to the sensor.
    const double horizontal =
        model.GetSqueezeType() != 0 ? imageDistance / model.GetSqueezeFactor() : imageDistance;
    const Vector2d sensor = model.GetEffectiveSensorSize();
    return Vector2d(horizontal / (1000.0 * sensor.x()), imageDistance / (1000.0 * sensor.y()));
}

double ZuCameraModelAuxiliary::ThinLensImageDistance(double focalMm, double objectDistanceMm)
{
    // Inputs are mm, but 1000 / f is one over f in metres, so the result is in metres. Example: f
    // = 50, o = 1000 gives 1 / (20 - 1) ≈ 0.0526 m. An object no more than 0.001 mm beyond f
    // returns -1.
    if (objectDistanceMm - focalMm > 0.001)
    {
        return 1.0 / (1000.0 / focalMm - 1000.0 / objectDistanceMm);
    }
    return -1.0;
}

// The smaller root of x^2 - D x + D f / 1000 = 0: object and image distance
// add up to D (metres), f in mm; the result is in mm.
double ZuCameraModelAuxiliary::ImageDistanceForFocus(double focalMm, double focusDistance)
{
    // Below 0.001 m, or at DBL_MAX, the focus is taken as infinite, where the image distance
    // equals the focal length.
    if (focusDistance < 0.001 || focusDistance == DBL_MAX)
    {
        return focalMm;
    }
    // Example: D = 1 m and f = 50 mm give d = 0.8, q ≈ 0.894 and r ≈ 0.0528, so the result is
    // about 52.8 mm. When D is below 4 f / 1000, d is negative and sqrt yields NaN.
    const double d = focusDistance * focusDistance - focalMm * 0.001 * (focusDistance * 4.0);
    const double q = std::sqrt(d);
    const double r = focusDistance * 0.5 - q * 0.5;
    // The larger root is used only when the smaller one is not positive.
    return (r > 0.0 ? r : q * 0.5 + focusDistance * 0.5) * 1000.0;
}

ZuCameraModelAuxiliary::ProjectionMatrix
ZuCameraModelAuxiliary::GetProjectionMatrix(const ZuCameraModel& model, double nearPlane, double farPlane)
{
    // The window bounds map onto [-1, 1] in x and y. The y terms are negated so that the window's
    // minimum y lands at +1. Read column-major, m[11] copies depth into w; after the divide,
    // nearPlane maps to -1 and farPlane to +1.
    const Vector2d& lo = model.GetWindowMin();
    const Vector2d& hi = model.GetWindowMax();
    ProjectionMatrix m{};
    m[0] = 2.0 / (hi.x() - lo.x());
    m[5] = 2.0 / (lo.y() - hi.y());
    m[8] = (lo.x() + hi.x()) / (lo.x() - hi.x());
    m[9] = (hi.y() + lo.y()) / (hi.y() - lo.y());
    m[10] = (nearPlane + farPlane) / (farPlane - nearPlane);
    m[11] = 1.0;
    m[14] = (2.0 * nearPlane) * farPlane / (nearPlane - farPlane);
    return m;
}

std::vector<ZuCameraModelAuxiliary::GridRecord>
ZuCameraModelAuxiliary::SampleDistortionGrid(const ZuCameraModel& model, double xMin, double xMax,
                                             double yMin, double yMax)
{
    return SampleBox(model, xMin, xMax, yMin, yMax);
}

std::vector<ZuCameraModelAuxiliary::GridRecord>
ZuCameraModelAuxiliary::SampleDistortionGridOverImage(const ZuCameraModel& model)
{
    const Vector2d& resolution = model.GetResolution();
    const double right = resolution.x() - 0.5;
    const double bottom = resolution.y() - 0.5;
    // The box bounds only the four outer pixel corners, at -0.5 and resolution - 0.5, after each
    // is converted to normalized coordinates.
    Vector2d lo = model.DistortedPixelToNormalized(Vector2d(-0.5, -0.5));
    Vector2d hi = lo;
    for (const Vector2d& corner : {Vector2d(right, -0.5), Vector2d(-0.5, bottom), Vector2d(right, bottom)})
    {
        const Vector2d n = model.DistortedPixelToNormalized(corner);
        lo = lo.cwiseMin(n);
        hi = hi.cwiseMax(n);
    }
    return SampleBox(model, lo.x(), hi.x(), lo.y(), hi.y());
}

void ZuCameraModelAuxiliary::ComputeFullResolutionMaps(const ZuCameraModel& model, cv::Mat& distortMap,
                                                       cv::Mat& undistortMap)
{
    // A negative resolution is clamped to zero, giving empty maps. Pixel centres here sit at
    // integer coordinates, unlike the -0.5 corner edges used for the grid.
    const ZuCameraModel::Vector2i size = model.GetIntegerResolution();
    const int width = std::max(size.x(), 0);
    const int height = std::max(size.y(), 0);
    distortMap = cv::Mat::zeros(height, width, CV_32FC2);
    undistortMap = cv::Mat::zeros(height, width, CV_32FC2);
    const Vector2d& focal = model.GetFocalPx();
    const Vector2d& centre = model.GetCentrePx();
    const Vector2d& inverseFocal = model.GetInverseFocalPx();
    // For each distorted-image pixel, the undistortion map gives the pinhole pixel it comes from.
    // This runs on one thread through the model's virtual conversion.
    for (int y = 0; y < height; ++y)
    {
        auto* row = undistortMap.ptr<cv::Vec2f>(y);
        for (int x = 0; x < width; ++x)
        {
            const Vector2d n = model.DistortedPixelToNormalized(Vector2d(x, y));
            row[x] = cv::Vec2f(static_cast<float>(focal.x() * n.x() + centre.x()),
                               static_cast<float>(focal.y() * n.y() + centre.y()));
        }
    }
    // For each pinhole pixel, the distortion map gives where it lands in the distorted image.
    // Outside points are stored as computed.
    for (int y = 0; y < height; ++y)
    {
        auto* row = distortMap.ptr<cv::Vec2f>(y);
        for (int x = 0; x < width; ++x)
        {
            const Vector2d n((x - centre.x()) * inverseFocal.x(), (y - centre.y()) * inverseFocal.y());
            bool outside = false;
            const Vector2d pixel = model.NormalizedToDistortedPixel(n, outside);
            row[x] = cv::Vec2f(static_cast<float>(pixel.x()), static_cast<float>(pixel.y()));
        }
    }
}

void ZuCameraModelAuxiliary::DumpMaps(const ZuCameraModel& model, const std::string& path)
{
    cv::Mat distortMap;
    cv::Mat undistortMap;
    // Both maps are computed before the file is opened, so a bad path still pays for them.
    ComputeFullResolutionMaps(model, distortMap, undistortMap);
    cv::FileStorage storage(path, cv::FileStorage::WRITE);
    if (!storage.isOpened())
    {
        // OpenCV only logs this; writing on would lose the dump without a word.
        CV_Error(cv::Error::StsError, "Could not open " + path + " for writing");
    }
    const Vector2d& focal = model.GetFocalPx();
    const Vector2d& centre = model.GetCentrePx();
    storage << "FocalInPixels"
            << "[:" << focal.x() << focal.y() << "]";
    storage << "CenterInPixels"
            << "[:" << centre.x() << centre.y() << "]";
    storage << "UnDistortMap_full_resolution" << undistortMap;
    storage << "DistortMap_full_resolution" << distortMap;
}

int& ZuCameraModelAuxiliary::GetIdentifierA(ZuCameraModel& model)
{
    return ZuCameraModelFields::IdentifierA(model);
}

int& ZuCameraModelAuxiliary::GetIdentifierB(ZuCameraModel& model)
{
    return ZuCameraModelFields::IdentifierB(model);
}

std::uint32_t ZuCameraModelAuxiliary::GetCombinedIdentifier(const ZuCameraModel& model)
{
    // Unsigned arithmetic wraps where the signed form would overflow.
    const auto a = static_cast<std::uint32_t>(ZuCameraModelFields::IdentifierA(model));
    const auto b = static_cast<std::uint32_t>(ZuCameraModelFields::IdentifierB(model));
    // The multiply wraps, so only the low 16 bits of A survive in the high half; B contributes its
    // low 16 bits. Example: A = 3, B = 7 gives 196615.
    return a * 65536u + b % 65536u;
}

bool ZuCameraModelAuxiliary::HasFlaggedIdentifiers(const ZuCameraModel& model)
{
    // True only when bit 15 is set in both identifiers.
    return (ZuCameraModelFields::IdentifierA(model) & 0x8000) != 0 &&
           (ZuCameraModelFields::IdentifierB(model) & 0x8000) != 0;
}

void ZuCameraModelAuxiliary::SetUserFlag(ZuCameraModel& model, bool flag)
{
    ZuCameraModelFields::UserFlag(model) = flag;
}

bool ZuCameraModelAuxiliary::GetUserFlag(const ZuCameraModel& model)
{
    return ZuCameraModelFields::UserFlag(model);
}

bool ZuCameraModelAuxiliary::IsIrisFixed(const ZuCameraModel& model)
{
    // Only a positive value counts as fixed; the default -1 does not.
    return model.GetAxisFixed(ZuLensAxisIris) > 0;
}

void ZuCameraModelAuxiliary::SetAxisIntegerA(ZuCameraModel& model, ZuLensAxis axis, int value)
{
    // A entries sit at 0 to 2 and B entries at 3 to 5. A fixed axis (above 0) stores -1 in place
    // of the value.
    ZuCameraModelFields::AxisIntegers(model)[axis] = model.GetAxisFixed(axis) <= 0 ? value : -1;
}

void ZuCameraModelAuxiliary::SetAxisIntegerB(ZuCameraModel& model, ZuLensAxis axis, int value)
{
    ZuCameraModelFields::AxisIntegers(model)[3 + axis] = model.GetAxisFixed(axis) <= 0 ? value : -1;
}

int ZuCameraModelAuxiliary::GetAxisIntegerA(const ZuCameraModel& model, ZuLensAxis axis)
{
    return ZuCameraModelFields::AxisIntegers(model)[axis];
}

int ZuCameraModelAuxiliary::GetAxisIntegerB(const ZuCameraModel& model, ZuLensAxis axis)
{
    return ZuCameraModelFields::AxisIntegers(model)[3 + axis];
}

void ZuCameraModelAuxiliary::SetTableA(ZuCameraModel& model, int index, std::vector<double> values)
{
    StoreTable(model, ZuCameraModelFields::TableSetA(model), index, values);
}

void ZuCameraModelAuxiliary::SetTableB(ZuCameraModel& model, int index, std::vector<double> values)
{
    StoreTable(model, ZuCameraModelFields::TableSetB(model), index, values);
}

cv::Mat ZuCameraModelAuxiliary::GetTableA(const ZuCameraModel& model, int index)
{
    return LoadSlot(model, ZuCameraModelFields::TableSetA(model), index);
}

cv::Mat ZuCameraModelAuxiliary::GetTableB(const ZuCameraModel& model, int index)
{
    return LoadSlot(model, ZuCameraModelFields::TableSetB(model), index);
}

bool ZuCameraModelAuxiliary::HasTableA(const ZuCameraModel& model, int index)
{
    return !LoadSlot(model, ZuCameraModelFields::TableSetA(model), index).empty();
}

void ZuCameraModelAuxiliary::SetValueLists(ZuCameraModel& model,
                                           const std::vector<std::vector<double>>& lists)
{
    const std::lock_guard<std::mutex> lock(ZuCameraModelFields::StoreMutex(model));
    std::vector<std::vector<double>>& store = ZuCameraModelFields::ValueLists(model);
    // Passing the model's own store skips the copy.
    if (&store != &lists)
    {
        store = lists;
    }
}

std::vector<std::vector<double>> ZuCameraModelAuxiliary::GetValueLists(const ZuCameraModel& model)
{
    const std::lock_guard<std::mutex> lock(ZuCameraModelFields::StoreMutex(model));
    // Returns a copy made under the lock, so later sets do not change the caller's lists.
    return ZuCameraModelFields::ValueLists(model);
}

void ZuCameraModelAuxiliary::SetMatrixSlot(ZuCameraModel& model, const cv::Mat& matrix, int index)
{
    if (!IsSlot(index))
    {
        return;
    }
    const std::lock_guard<std::mutex> lock(ZuCameraModelFields::StoreMutex(model));
    // clone gives the slot its own buffer, so later writes to the caller's matrix do not reach the
    // stored one.
    ZuCameraModelFields::MatrixSlots(model)[Slot(index)] = matrix.clone();
}

cv::Mat ZuCameraModelAuxiliary::GetMatrixSlot(const ZuCameraModel& model, int index)
{
    return LoadSlot(model, ZuCameraModelFields::MatrixSlots(model), index);
}
