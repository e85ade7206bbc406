/*
 * Holds the state shared by the lens models: pixel size and squeeze, the lens key that selects a
 * sample, and conversion between relative and millimetre units. Changes to resolution go through
 * Refresh. Refresh updates pixel intrinsics, prepares the distort and undistort coefficients
 * through the derived overrides, then updates the distortion map window, in that order. A copy
 * takes the model state but gets its own mutex and slot stores. Retargeting to a new sensor
 * rewrites every stored sample before the new size is stored, then resets the lens key.
 */
#include "ZuCameraModel.h"

#include "ZuCameraModel/ZuLogger.h"

#include <cfloat>
#include <cmath>
#include <string>
#include <utility>

namespace
{

constexpr const char* kCameraModelSourcePath =
    "modules/ZuVisualOdometry/modules/ZuCameraModel/src/ZuCameraModel.cpp";
constexpr double kRadiansToDoubledDegrees = 114.59155902616465;
constexpr double kDegreesToRadians = 0.017453292519943295;

} // namespace

ZuCameraModel::ZuCameraModel(int identifierA, int identifierB, const Vector2i& resolution)
    : identifierA_(identifierA), identifierB_(identifierB), lastSampleExtra_(DBL_MAX),
      resolution_(resolution.cast<double>()), tableSetA_(kSlotCount), tableSetB_(kSlotCount),
      valueLists_(kSlotCount), matrixSlots_(kSlotCount)
{
    // Every axis starts with the range (0, 1). The lower end is the value a fixed axis takes and
    // the value ResetLensKey restores.
    lensValueRange_.fill(Vector2d(0.0, 1.0));
}

// The copy gets a mutex and slot stores of its own.
ZuCameraModel::ZuCameraModel(const ZuCameraModel& other)
    : identifierA_(other.identifierA_), identifierB_(other.identifierB_), tableSetA_(kSlotCount),
      tableSetB_(kSlotCount), valueLists_(kSlotCount), matrixSlots_(kSlotCount)
{
    CopyModelState(other);
}

// The target keeps its own mutex and slot stores.
ZuCameraModel& ZuCameraModel::operator=(const ZuCameraModel& other)
{
    if (this != &other)
    {
        identifierA_ = other.identifierA_;
        identifierB_ = other.identifierB_;
        CopyModelState(other);
    }
    return *this;
}

ZuCameraModel::~ZuCameraModel() = default;

// Nothing is recomputed: the coarse maps and pixel intrinsics come across as stored, so the copy
// matches the source without a Refresh.
void ZuCameraModel::CopyModelState(const ZuCameraModel& other)
{
    distortionType_ = other.distortionType_;
    lensValueRange_ = other.lensValueRange_;
    axisFixed_ = other.axisFixed_;
    userFlag_ = other.userFlag_;
    lensKey_ = other.lensKey_;
    lensValue_ = other.lensValue_;
    axisIntegers_ = other.axisIntegers_;
    lastSampleExtra_ = other.lastSampleExtra_;
    centrePx_ = other.centrePx_;
    focalPx_ = other.focalPx_;
    inverseFocalPx_ = other.inverseFocalPx_;
    resolution_ = other.resolution_;
    sensorSize_ = other.sensorSize_;
    referenceSensorSize_ = other.referenceSensorSize_;
    imageAreaSize_ = other.imageAreaSize_;
    imageAreaOffset_ = other.imageAreaOffset_;
    secondaryAreaSize_ = other.secondaryAreaSize_;
    secondaryAreaOffset_ = other.secondaryAreaOffset_;
    squeezeType_ = other.squeezeType_;
    squeezeApplied_ = other.squeezeApplied_;
    pixelScale_ = other.pixelScale_;
    windowScale_ = other.windowScale_;
    windowSize_ = other.windowSize_;
    windowOffset_ = other.windowOffset_;
    windowMin_ = other.windowMin_;
    windowMax_ = other.windowMax_;
    coarseDistortionMap_ = other.coarseDistortionMap_;
    coarseUndistortionMap_ = other.coarseUndistortionMap_;
    parameterTable_ = other.parameterTable_;
    undistortionDeferred_ = other.undistortionDeferred_;
}

void ZuCameraModel::SetReferenceSensorSize(const Vector2d& metres)
{
    referenceSensorSize_ = metres;
}

void ZuCameraModel::PrepareDistortCoefficients() {}

void ZuCameraModel::PrepareUndistortCoefficients() {}

void ZuCameraModel::Refresh()
{
    UpdatePixelIntrinsics();
    PrepareDistortCoefficients();
    PrepareUndistortCoefficients();
    UpdateDistortionMapWindow();
}

void ZuCameraModel::SetResolution(const Vector2d& resolution)
{
    resolution_ = resolution;
    Refresh();
}

ZuCameraModel::Vector2i ZuCameraModel::GetIntegerResolution() const
{
    return resolution_.cast<int>();
}

double ZuCameraModel::GetSqueezeFactor() const
{
    switch (squeezeType_)
    {
    case 1:
        return 1.33333333; // the recorded factor, deliberately not 4/3
    case 2:
        return 1.5;
    case 3:
        return 2.0;
    default:
        return 1.0;
    }
}

ZuCameraModel::Vector2d ZuCameraModel::Effective(const Vector2d& size) const
{
    if (squeezeType_ != 0 && squeezeApplied_)
    {
        // Only the vertical size is stretched. Example: squeeze type 3 turns (36, 24) into (36,
        // 48).
        return Vector2d(size.x(), size.y() * GetSqueezeFactor());
    }
    return size;
}

void ZuCameraModel::SetLensValue(ZuLensAxis axis, double value)
{
    // A fixed axis ignores the value and stores the low end of its range.
    lensValue_[axis] = axisFixed_[axis] > 0 ? lensValueRange_[axis].x() : value;
}

ZuCameraModel::Vector2d ZuCameraModel::GetFocal() const
{
    const std::vector<double> parameters = GetDistortParameters();
    // Parameters 0 and 1 are the relative focal and parameters 2 and 3 the centre. Each call
    // copies the whole parameter vector.
    return Vector2d(parameters[0], parameters[1]);
}

ZuCameraModel::Vector2d ZuCameraModel::GetCentre() const
{
    const std::vector<double> parameters = GetDistortParameters();
    return Vector2d(parameters[2], parameters[3]);
}

void ZuCameraModel::SetCentre(const Vector2d& centre)
{
    std::vector<double> parameters = GetDistortParameters();
    parameters[2] = centre.x();
    parameters[3] = centre.y();
    SetDistortParameters(parameters);
}

ZuCameraModel::Vector2d ZuCameraModel::GetCentreMm() const
{
    // sensorSize_ is held in metres. Example: a 0.036 x 0.024 sensor with centre (0.5, 0.5) gives
    // (18, 12) mm.
    return (1000.0 * sensorSize_).cwiseProduct(GetCentre());
}

ZuCameraModel::Vector2d ZuCameraModel::GetFocalLengthFromParametersMm() const
{
    return RelativeToMm(GetFocal());
}

void ZuCameraModel::GetCurrentSample(double& keyX, double& keyY, double& extra,
                                     std::vector<double>& parameters) const
{
    keyX = lensKey_[0];
    keyY = lensKey_[1];
    // The extra value is always reported as -1, whatever lensKey_[2] holds.
    extra = -1.0;
    parameters = GetDistortParameters();
}

double ZuCameraModel::FocalToFieldOfView(double focal)
{
    // atan2 gives the half-angle in radians, and the constant turns it into the full angle in
    // degrees. Example: focal 0.5 gives 45 degrees, doubled to 90, and FieldOfViewToFocal(90)
    // gives 0.5 back.
    return std::atan2(1.0, 2.0 * focal) * kRadiansToDoubledDegrees;
}

double ZuCameraModel::FieldOfViewToFocal(double degrees)
{
    return 1.0 / (2.0 * std::tan(degrees * kDegreesToRadians * 0.5));
}

double ZuCameraModel::ClampLensKeyValue(const double& value)
{
    // Values within 0.01 of an end snap to that end: 0.995 becomes 1 and 0.005 becomes 0, while
    // 0.99 and 0.01 stay as they are.
    if (value > 0.99)
    {
        return 1.0;
    }
    if (value < 0.01)
    {
        return 0.0;
    }
    return value;
}

bool ZuCameraModel::SetLensKey(const double& keyX, const double& keyY, const double& extra, bool onlyIfMoved,
                               double tolerance)
{
    // changed decides whether the model is re-evaluated, and reported is what the caller gets;
    // with onlyIfMoved false, both start true. Example: with tolerance 0.001 and Y unchanged, key
    // X moving from 0.5 to 0.5005 leaves both false, so nothing is evaluated.
    bool changed = !onlyIfMoved;
    if (std::abs(lensKey_[0] - keyX) > tolerance)
    {
        lensKey_[0] = keyX;
        changed = true;
    }
    bool reported = changed;
    if (axisFixed_[ZuLensAxisFocus] > 0)
    {
        // A fixed focus pins key Y to 0; callers are not told about that reset.
        if (lensKey_[1] != 0.0)
        {
            lensKey_[1] = 0.0;
            changed = true;
        }
    }
    else if (std::abs(lensKey_[1] - keyY) > tolerance)
    {
        lensKey_[1] = keyY;
        changed = true;
        reported = true;
    }
    // The extra key is stored without counting as a change, and a fixed iris pins it to 0.
    lensKey_[2] = axisFixed_[ZuLensAxisIris] > 0 ? 0.0 : extra;
    if (changed)
    {
        EvaluateAtLensKey(lensKey_[0], lensKey_[1]);
    }
    return reported;
}

void ZuCameraModel::ResetLensKey()
{
    for (int k = 0; k < 3; ++k)
    {
        lensValue_[k] = lensValueRange_[k].x();
    }
    lensKey_ = {0.0, 0.0, 0.0};
    // Unlike SetLensKey, this always evaluates, even when the key was already 0.
    EvaluateAtLensKey(0.0, 0.0);
}

void ZuCameraModel::FitReciprocal()
{
    // The memo is cleared before use, so it serves one fit. A later call falls back to
    // ComputeReciprocal unless a new memo is set.
    ZuReciprocalFitMemo* memo = std::exchange(fitMemo_, nullptr);
    if (memo == nullptr)
    {
        ComputeReciprocal();
        return;
    }
    memo->Fit(*this);
}

void ZuCameraModel::UpdateSensorSizeOffsetResolution(const Vector2d& sensorSizeMm, const Vector2d& offsetMm,
                                                     const Vector2i& resolution)
{
    // Both the new size and the stored size must be positive; otherwise the call changes nothing,
    // not even the resolution.
    if (sensorSizeMm.x() <= 0.0 || sensorSizeMm.y() <= 0.0 || sensorSize_.x() <= 0.0 ||
        sensorSize_.y() <= 0.0)
    {
        return;
    }
    // Re-adding a sample replaces it in place, so the count is asked anew each time.
    for (std::size_t i = 0; i < GetSampleCount(); ++i)
    {
        RetargetSample(i, sensorSizeMm, offsetMm);
    }
    resolution_ = resolution.cast<double>();
    UpdatePixelIntrinsics();
    PrepareDistortCoefficients();
    PrepareUndistortCoefficients();
    UpdateDistortionMapWindow();
    // The size is stored only now because RetargetSample reads the old size to turn each centre
    // into millimetres. The division converts millimetres to metres.
    sensorSize_ = sensorSizeMm / 1000.0;
    ResetLensKey();
}

void ZuCameraModel::RetargetSample(std::size_t index, const Vector2d& sensorSizeMm, const Vector2d& offsetMm)
{
    double keyX = 0.0;
    double keyY = 0.0;
    double extra = 0.0;
    std::vector<double> parameters;
    // A sample that cannot be read, or that has fewer than four parameters, is logged and left as
    // it is, and the loop goes on.
    if (!GetSample(index, keyX, keyY, extra, parameters) || parameters.size() < 4)
    {
        ZuLogger::ZuLog_Error("UpdateSensorSizeOffsetResolution",
                              ZuLogger::WithSourceLocation("Unable to retarget camera paramters at index " +
                                                               std::to_string(index),
                                                           kCameraModelSourcePath, 1282));
        return;
    }
    // Focal by the effective size, centre by the stored size.
    const Vector2d focalMm = RelativeToMm(Vector2d(parameters[0], parameters[1]));
    parameters[0] = focalMm.x() / sensorSizeMm.x();
    parameters[1] = focalMm.y() / sensorSizeMm.y();
    const Vector2d centreMm =
        (1000.0 * sensorSize_).cwiseProduct(Vector2d(parameters[2], parameters[3]) - Vector2d(0.5, 0.5)) -
        offsetMm;
    // Example: an old width of 36 mm, centre 0.6, no offset and a new width of 30 mm give 3.6 mm,
    // then 3.6 / 30 + 0.5 = 0.62.
    parameters[2] = centreMm.x() / sensorSizeMm.x() + 0.5;
    parameters[3] = centreMm.y() / sensorSizeMm.y() + 0.5;
    AddSample(parameters, keyX, keyY, extra);
}
