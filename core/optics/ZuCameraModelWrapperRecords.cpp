// The wrapper's conversions between a model and the recorded forms of a camera.
#include "optics/ZuCameraModelWrapper.h"

#include "io/packets/ZuDataStreamOpticalParameters.h"
#include "log/Log.h"
#include "optics/CameraModelWrapperFactory.h"
#include "optics/OpticalRecordWriting.h"
#include "optics/ReciprocalFitCache.h"

#include "ZuCameraModelAuxiliary.h"

#include <algorithm>
#include <optional>

namespace
{

using zu::utility::geometry::Camera;
using zu::utility::geometry::ZuCameraModelParams;
using Vector2d = Eigen::Vector2d;

// Source tag on every line logged through LogError in this file.
constexpr char kContext[] = "ZuCameraModelWrapper";
// Handed to SetLensKey when seeding; there onlyIfMoved is false, so the key is always set.
constexpr double kLensKeyTolerance = 1e-5;
// Seeded samples carry no iris value of their own.
constexpr double kSeedExtra = -1.0;

// Slots of params.sizePairs. SeedSizes reads them and FillModelParams writes them in the same
// order, so a record written by ToCamera seeds the same sizes back.
enum SizePair
{
    SensorSize = 0,
    SecondaryAreaSize = 1,
    SecondaryAreaOffset = 2,
    ImageAreaSize = 3,
    ImageAreaOffset = 4,
    ReferenceSensorSize = 5,
};

// {mapped, normalized} per axis in the record.
enum LensValue
{
    // Even slots hold the mapped value and odd slots the normalized key of the same axis.
    ZoomMapped = 0,
    ZoomNormalized = 1,
    FocusMapped = 2,
    FocusNormalized = 3,
    IrisMapped = 4,
    IrisNormalized = 5,
};

void LogError(const char* message)
{
    zu::log::Log(zu::log::Level::Error, kContext, message);
}

// Metres to millimetres, for example {0.0248, 0.0186} m becomes {24.8, 18.6}.
void WriteMm(const Vector2d& metres, double (&out)[2])
{
    out[0] = ZuCameraModelWrapper::kMetresToMm * metres.x();
    out[1] = ZuCameraModelWrapper::kMetresToMm * metres.y();
}

void SeedSizes(ZuCameraModel& model, const ZuCameraModelParams& params)
{
    model.SetSensorSize(params.sizePairs[SensorSize]);
    model.SetSecondaryAreaSize(params.sizePairs[SecondaryAreaSize]);
    model.SetSecondaryAreaOffset(params.sizePairs[SecondaryAreaOffset]);
    model.SetImageAreaSize(params.sizePairs[ImageAreaSize]);
    model.SetImageAreaOffset(params.sizePairs[ImageAreaOffset]);
    const Vector2d& reference = params.sizePairs[ReferenceSensorSize];
    // The reference size falls back to the sensor size when its x is not positive (zero, negative
    // or NaN). For example, a reference of (0, 0) with a sensor of (0.036, 0.024) seeds a
    // reference of (0.036, 0.024).
    model.SetReferenceSensorSize(reference.x() > 0.0 ? reference : params.sizePairs[SensorSize]);
}

// Each axis range is collapsed to {v, v} at the mapped value and the axis is fixed, pinning the
// seeded model to the one recorded lens state.
void SeedLensAxes(ZuCameraModel& model, const ZuCameraModelParams& params)
{
    const double zoom = params.lensValues[ZoomMapped];
    const double focus = params.lensValues[FocusMapped];
    const double iris = params.lensValues[IrisMapped];
    model.SetLensValueRange(ZuLensAxisZoom, Vector2d(zoom, zoom));
    model.SetLensValueRange(ZuLensAxisFocus, Vector2d(focus, focus));
    model.SetLensValueRange(ZuLensAxisIris, Vector2d(iris, iris));
    for (const ZuLensAxis axis : {ZuLensAxisZoom, ZuLensAxisFocus, ZuLensAxisIris})
    {
        model.SetAxisFixed(axis, 1);
    }
}

void FillOptical(const ZuCameraModel& model, zu::utility::geometry::Optical& optical)
{
    // Window min and max map to left/top and right/bottom of the recorded optical block.
    optical.left = model.GetWindowMin().x();
    optical.right = model.GetWindowMax().x();
    optical.top = model.GetWindowMin().y();
    optical.bottom = model.GetWindowMax().y();
    WriteMm(model.GetSensorSize(), optical.sensorSizeInMM);
    // The secondary area goes to the A retarget fields and the image area to the B fields;
    // FillModelParams keeps the same pairs in sizePairs.
    WriteMm(model.GetSecondaryAreaSize(), optical.retargetSensorSizeA);
    WriteMm(model.GetSecondaryAreaOffset(), optical.retargetFilmOffsetA);
    WriteMm(model.GetImageAreaSize(), optical.retargetSensorSizeB);
    WriteMm(model.GetImageAreaOffset(), optical.retargetFilmOffsetB);
    const Vector2d centre = model.GetCentre();
    optical.projectionCenterInNDC[0] = centre.x();
    optical.projectionCenterInNDC[1] = centre.y();
}

void FillLensEncoder(const ZuCameraModel& model, zu::utility::geometry::LensEncoder& encoder)
{
    // Each pair is {normalized key, lower bound of the range}. After seeding the range is {v, v},
    // so that lower bound is the mapped value.
    encoder.zoom = {model.GetLensKey(ZuLensAxisZoom), model.GetLensValueRange(ZuLensAxisZoom).x()};
    encoder.focus = {model.GetLensKey(ZuLensAxisFocus), model.GetLensValueRange(ZuLensAxisFocus).x()};
    encoder.iris = {model.GetLensKey(ZuLensAxisIris), model.GetLensValueRange(ZuLensAxisIris).x()};
}

// Only the first 16 parameters fit the record; a larger model is logged and cut short.
void FillParameters(const ZuCameraModel& model, zu::utility::geometry::ParameterArray& out)
{
    // Zeroing first means a model with 12 parameters leaves slots 12 to 15 at 0.0 rather than at
    // stale values.
    out.fill(0.0);
    const std::vector<double> parameters = model.GetDistortParameters();
    if (parameters.size() > out.size())
    {
        LogError("Conversion not supported: too many distortion parameters!");
    }
    std::copy_n(parameters.begin(), std::min(parameters.size(), out.size()), out.begin());
}

// Writes back the slots SetFromParams reads, so a converted camera reseeds the same model. The
// model is non-const because the identifier helpers need it.
void FillModelParams(ZuCameraModel& model, ZuCameraModelParams& params)
{
    params.distortionType = model.GetDistortionType();
    params.resolution = model.GetIntegerResolution();
    params.carriedValue1 = ZuCameraModelAuxiliary::GetIdentifierA(model);
    params.carriedValue2 = ZuCameraModelAuxiliary::GetIdentifierB(model);
    params.sizePairs[SensorSize] = model.GetSensorSize();
    params.sizePairs[SecondaryAreaSize] = model.GetSecondaryAreaSize();
    params.sizePairs[SecondaryAreaOffset] = model.GetSecondaryAreaOffset();
    params.sizePairs[ImageAreaSize] = model.GetImageAreaSize();
    params.sizePairs[ImageAreaOffset] = model.GetImageAreaOffset();
    params.sizePairs[ReferenceSensorSize] = model.GetReferenceSensorSize();
    FillParameters(model, params.parameters);
    params.lensValues[ZoomMapped] = model.GetLensValueRange(ZuLensAxisZoom).x();
    params.lensValues[ZoomNormalized] = model.GetLensKey(ZuLensAxisZoom);
    params.lensValues[FocusMapped] = model.GetLensValueRange(ZuLensAxisFocus).x();
    params.lensValues[FocusNormalized] = model.GetLensKey(ZuLensAxisFocus);
    params.lensValues[IrisMapped] = model.GetLensValueRange(ZuLensAxisIris).x();
    params.lensValues[IrisNormalized] = model.GetLensKey(ZuLensAxisIris);
}

// Whether the retarget to the camera's own sensor runs: it adds every sample again, which fits the
// reciprocal model and brings the window up to date, so seeding need not do either.
bool RetargetRuns(const Vector2d& seededSensorSize, const Vector2d& sensorSizeMm)
{
    // Runs only when all four sizes are positive. For example (36, 24) mm against seeded (0.036,
    // 0.024) runs, and a seeded width of 0 does not. A NaN fails the <= 0 test, so it counts as
    // positive.
    return !(sensorSizeMm.x() <= 0.0 || sensorSizeMm.y() <= 0.0 || seededSensorSize.x() <= 0.0 ||
             seededSensorSize.y() <= 0.0);
}

// The one reciprocal fit of building a model from a camera, run through the cache under the camera's key.
class CachedFit final : public ZuReciprocalFitMemo
{
public:
    // The key is taken once from the camera, so every fit through this memo uses the same cache
    // entry.
    CachedFit(zu::optics::ReciprocalFitCache& fits, const Camera& camera)
        : fits_(fits), key_(zu::optics::ReciprocalFitCache::KeyOf(camera))
    {
    }
    void Fit(ZuCameraModel& model) override { fits_.Fit(key_, model); }

private:
    zu::optics::ReciprocalFitCache& fits_;
    zu::optics::ReciprocalFitCache::Key key_;
};

// Building is a function of the key's values alone, so the first fit of every build from cameras of one key
// starts from the same model and ends with the same coefficients.
std::unique_ptr<ZuCameraModelWrapper> CreateSeededFromCamera(const Camera& camera, bool distortionOnly,
                                                             zu::optics::ReciprocalFitCache* fits = nullptr)
{
    const ZuCameraModelParams& params = camera.modelParams;
    std::unique_ptr<ZuCameraModelWrapper> wrapper = CameraModelWrapperFactory::CreateUnseededWrapper(params);
    if (!wrapper->IsValid())
    {
        zu::log::Log(zu::log::Level::Error, "CameraModelFactory",
                     "Cannot create a valid camera model wrapper.");
        LogError("Camera model creation failed!");
        return nullptr;
    }
    ZuCameraModel& model = *wrapper->GetModel();
    const Vector2d sensorSizeMm(camera.optical.sensorSizeInMM[0], camera.optical.sensorSizeInMM[1]);
    // A retarget needs a known distortion type as well as positive sizes on both sides.
    const bool retargets = wrapper->GetDistortionType() != ZuDistortionType::None &&
                           RetargetRuns(params.sizePairs[SensorSize], sensorSizeMm);
    // The memo lives on this function's stack while the model holds only a raw pointer to it. That
    // is why it is detached further down, before the function returns.
    std::optional<CachedFit> cachedFit;
    if (fits != nullptr && !distortionOnly)
    {
        cachedFit.emplace(*fits, camera);
        model.SetReciprocalFitMemo(&*cachedFit);
    }
    // While seeding, the undistortion side is deferred if a retarget will refit anyway, so a full
    // build fits once. Afterwards the flag drops back to distortionOnly, letting the retarget's
    // fit run. Without a retarget, seeding's AddSample does the fit.
    model.SetUndistortionDeferred(distortionOnly || retargets);
    wrapper->SetFromParams(params);
    model.SetUndistortionDeferred(distortionOnly);
    if (wrapper->GetDistortionType() != ZuDistortionType::None)
    {
        // Called whenever the type is known, with the camera's millimetre sensor size, a zero
        // offset and the recorded resolution, even when RetargetRuns was false.
        model.UpdateSensorSizeOffsetResolution(sensorSizeMm, Vector2d::Zero(), params.resolution);
    }
    // Detached before cachedFit goes out of scope, so the model never keeps a pointer to it.
    model.SetReciprocalFitMemo(nullptr);
    // A None type still returns the wrapper, not null, after logging, with no retarget applied.
    if (wrapper->GetDistortionType() == ZuDistortionType::None)
    {
        LogError("Cannot update, distortion type is unknown.");
    }
    return wrapper;
}

} // namespace

std::unique_ptr<ZuCameraModelWrapper> ZuCameraModelWrapper::CreateFromCamera(const Camera& camera)
{
    return CreateSeededFromCamera(camera, false);
}

std::unique_ptr<ZuCameraModelWrapper>
ZuCameraModelWrapper::CreateFromCamera(const Camera& camera, zu::optics::ReciprocalFitCache* fits)
{
    return CreateSeededFromCamera(camera, false, fits);
}

std::unique_ptr<ZuCameraModelWrapper>
ZuCameraModelWrapper::CreateFromCameraDistortionOnly(const Camera& camera)
{
    return CreateSeededFromCamera(camera, true);
}

bool ZuCameraModelWrapper::SetFromParams(const ZuCameraModelParams& params)
{
    ZuCameraModel& model = Model();
    SeedSizes(model, params);
    // The squeeze state is reset to type 0 and not applied, whatever the record held.
    model.SetSqueezeType(0);
    model.SetSqueezeApplied(false);
    SeedLensAxes(model, params);

    const int count = model.GetParameterCount();
    if (count > kMaxCameraParameters)
    {
        return false;
    }
    // count is at most kMaxCameraParameters here, so the slice stays within the 16 recorded
    // parameters.
    const std::vector<double> parameters(params.parameters.begin(), params.parameters.begin() + count);
    // One sample is seeded at the recorded normalized zoom and focus, then the lens key is moved
    // to that same point plus the recorded iris, so the model is evaluated at the seeded state.
    model.AddSample(parameters, params.lensValues[ZoomNormalized], params.lensValues[FocusNormalized],
                    kSeedExtra);
    model.SetLensKey(params.lensValues[ZoomNormalized], params.lensValues[FocusNormalized],
                     params.lensValues[IrisNormalized], false, kLensKeyTolerance);
    // The transform is taken only on success; the early false return leaves the previous one.
    transform_ = params.transform;
    return true;
}

Camera ZuCameraModelWrapper::ToCamera() const
{
    // The identifiers are read through a non-const accessor; nothing is changed.
    ZuCameraModel& model = const_cast<ZuCameraModel&>(Model());
    Camera camera;
    // The wrapper's transform is written both to the camera and to its modelParams, so either one
    // reseeds it.
    camera.transform = transform_;
    FillOptical(model, camera.optical);
    FillLensEncoder(model, camera.lensEncoder);
    FillModelParams(model, camera.modelParams);
    camera.modelParams.transform = transform_;
    return camera;
}

std::shared_ptr<ZuDataStreamOpticalParameters> ZuCameraModelWrapper::ToOpticalParameters() const
{
    const ZuCameraModel& model = Model();
    std::shared_ptr<ZuDataStreamOpticalParameters> packet(
        ZuDataStreamOpticalParameters::Create(),
        [](ZuDataStreamOpticalParameters* created) { ZuDataStreamOpticalParameters::Destroy(created); });
    OpticalParametersPacket& record = packet->GetData();
    // The sizes go into the packet in their Effective form.
    zu::optics::WriteOpticalRecord(model, zu::optics::OpticalSizeForm::Effective, record);
    // No check here: a zero height gives infinity (NaN for 0 / 0), as the recorded form expects.
    record.aspectRatio = model.GetResolution().x() / model.GetResolution().y();
    return packet;
}

void ZuCameraModelWrapper::UpdateSensorSizeOffsetResolution(const Vector2d& sensorSizeMm,
                                                            const Vector2d& offsetMm, int resolutionX,
                                                            int resolutionY)
{
    // With no known distortion type nothing changes beyond the logged error.
    if (GetDistortionType() == ZuDistortionType::None)
    {
        LogError("Cannot update, distortion type is unknown.");
        return;
    }
    Model().UpdateSensorSizeOffsetResolution(sensorSizeMm, offsetMm, Vector2i(resolutionX, resolutionY));
}
