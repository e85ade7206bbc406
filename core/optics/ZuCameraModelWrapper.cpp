/*
 * Holds one lens model behind a shared pointer and passes almost every call straight to it through
 * Model(), which asserts that the pointer is set. The transform never reaches the model: the
 * wrapper stores it, moves it along with the model, and copies it in Clone. The getters ending in
 * Mm scale the model's metres by kMetresToMm. The lens key, range and fixed accessors map X, Y and
 * Extra onto the zoom, focus and iris axes. Move-only: a moved-from wrapper is left with no model
 * and a default transform.
 */
#include "optics/ZuCameraModelWrapper.h"

#include "ZuCameraModelAuxiliary.h"

#include <cassert>
#include <utility>

// A null model is accepted here, and IsValid then reports false; transform_ starts
// default-constructed.
ZuCameraModelWrapper::ZuCameraModelWrapper(std::shared_ptr<ZuCameraModel>&& model) : model_(std::move(model))
{
}

// Moving a shared_ptr empties the source, and std::exchange resets its transform, so the
// moved-from wrapper is invalid and holds Transform{}.
ZuCameraModelWrapper::ZuCameraModelWrapper(ZuCameraModelWrapper&& other) noexcept
    : model_(std::move(other.model_)), transform_(std::exchange(other.transform_, Transform{}))
{
}

ZuCameraModelWrapper& ZuCameraModelWrapper::operator=(ZuCameraModelWrapper&& other) noexcept
{
    // Skipping a self-move leaves the wrapper as it was, rather than passing its own pointer and
    // transform through a reset.
    if (this != &other)
    {
        model_ = std::move(other.model_);
        transform_ = std::exchange(other.transform_, Transform{});
    }
    return *this;
}

// Destroying the wrapper only drops its own reference: GetModel hands out shared copies, so the
// model may live on after the wrapper.
ZuCameraModelWrapper::~ZuCameraModelWrapper() = default;

std::unique_ptr<ZuCameraModelWrapper> ZuCameraModelWrapper::Clone() const
{
    // A wrapper without a model clones to another wrapper without a model; the fields below are
    // copied only when a model exists.
    auto clone = std::make_unique<ZuCameraModelWrapper>(model_ ? model_->Clone() : nullptr);
    if (model_)
    {
        // The secondary area is carried by the wrapper's owner, not by every model's copy.
        clone->model_->SetSecondaryAreaSize(model_->GetSecondaryAreaSize());
        clone->model_->SetSecondaryAreaOffset(model_->GetSecondaryAreaOffset());
    }
    // The transform is assigned separately because it lives in the wrapper, not in the model that
    // was cloned.
    clone->transform_ = transform_;
    return clone;
}

ZuCameraModel& ZuCameraModelWrapper::Model()
{
    // Precondition for every forwarder below: model_ must be set, which IsValid reports. The
    // assert is the only check.
    assert(model_ && "wrapper without a model");
    return *model_;
}

const ZuCameraModel& ZuCameraModelWrapper::Model() const
{
    assert(model_ && "wrapper without a model");
    return *model_;
}

int ZuCameraModelWrapper::GetDistortionType() const
{
    return Model().GetDistortionType();
}

int ZuCameraModelWrapper::GetParameterCount() const
{
    return Model().GetParameterCount();
}

std::string ZuCameraModelWrapper::GetParameterName(unsigned index) const
{
    // Indexes past INT_MAX wrap to negative ones, which the model answers "Out of bounds" as well.
    return Model().GetParameterName(static_cast<int>(index));
}

std::vector<double> ZuCameraModelWrapper::GetDistortParameters() const
{
    return Model().GetDistortParameters();
}

std::vector<double> ZuCameraModelWrapper::GetUndistortParameters() const
{
    return Model().GetUndistortParameters();
}

int ZuCameraModelWrapper::CopyParameters(double* out, int room) const
{
    return Model().CopyParameters(out, room);
}

bool ZuCameraModelWrapper::AddSample(const std::vector<double>& parameters, const double& keyX,
                                     const double& keyY, const double& extra)
{
    return Model().AddSample(parameters, keyX, keyY, extra);
}

bool ZuCameraModelWrapper::SetLensKey(double keyX, double keyY, double extra, bool onlyIfMoved,
                                      double tolerance)
{
    return Model().SetLensKey(keyX, keyY, extra, onlyIfMoved, tolerance);
}

ZuCameraModelWrapper::Vector2d ZuCameraModelWrapper::GetFieldOfView() const
{
    return Model().GetFieldOfView();
}

ZuCameraModelWrapper::Vector2d ZuCameraModelWrapper::MmToRelative(const Vector2d& mm) const
{
    return Model().MmToRelative(mm);
}

ZuCameraModelWrapper::Vector2d ZuCameraModelWrapper::NormalizedToDistortedPixel(const Vector2d& normalized,
                                                                                bool& outside) const
{
    return Model().NormalizedToDistortedPixel(normalized, outside);
}

ZuCameraModelWrapper::Vector2d ZuCameraModelWrapper::DistortedPixelToNormalized(const Vector2d& pixel) const
{
    return Model().DistortedPixelToNormalized(pixel);
}

void ZuCameraModelWrapper::SetReferenceSensorSize(const Vector2d& metres)
{
    Model().SetReferenceSensorSize(metres);
}

ZuCameraModelWrapper::Vector2d ZuCameraModelWrapper::GetFocal() const
{
    return Model().GetFocal();
}

ZuCameraModelWrapper::Vector2d ZuCameraModelWrapper::GetFocalLengthFromParametersMm() const
{
    return Model().GetFocalLengthFromParametersMm();
}

// Read, modify, write: entries 0 and 1 of the distortion parameters are taken as the focal x and
// y, and every other entry goes back unchanged. The model must have at least two parameters.
void ZuCameraModelWrapper::SetFocal(const Vector2d& focal)
{
    std::vector<double> parameters = Model().GetDistortParameters();
    parameters[0] = focal.x();
    parameters[1] = focal.y();
    Model().SetDistortParameters(parameters);
}

ZuCameraModelWrapper::Vector2d ZuCameraModelWrapper::GetCentre() const
{
    return Model().GetCentre();
}

ZuCameraModelWrapper::Vector2d ZuCameraModelWrapper::GetCentreMm() const
{
    return Model().GetCentreMm();
}

void ZuCameraModelWrapper::SetCentre(const Vector2d& centre)
{
    Model().SetCentre(centre);
}

ZuCameraModelWrapper::Vector2d ZuCameraModelWrapper::GetSensorSize() const
{
    return Model().GetSensorSize();
}

ZuCameraModelWrapper::Vector2d ZuCameraModelWrapper::GetSensorSizeMm() const
{
    // Only the getters convert, for example a width of 0.036 m comes back as 36 mm. The setters
    // below take metres, just as the model does.
    return kMetresToMm * Model().GetSensorSize();
}

// Metres are passed straight through; no kMetresToMm scaling is done on the way in.
void ZuCameraModelWrapper::SetSensorSize(const Vector2d& metres)
{
    Model().SetSensorSize(metres);
}

ZuCameraModelWrapper::Vector2d ZuCameraModelWrapper::GetReferenceSensorSize() const
{
    return Model().GetReferenceSensorSize();
}

ZuCameraModelWrapper::Vector2d ZuCameraModelWrapper::GetReferenceSensorSizeMm() const
{
    return kMetresToMm * Model().GetReferenceSensorSize();
}

ZuCameraModelWrapper::Vector2d ZuCameraModelWrapper::GetSecondaryAreaSize() const
{
    return Model().GetSecondaryAreaSize();
}

ZuCameraModelWrapper::Vector2d ZuCameraModelWrapper::GetSecondaryAreaSizeMm() const
{
    return kMetresToMm * Model().GetSecondaryAreaSize();
}

void ZuCameraModelWrapper::SetSecondaryAreaSize(const Vector2d& metres)
{
    Model().SetSecondaryAreaSize(metres);
}

ZuCameraModelWrapper::Vector2d ZuCameraModelWrapper::GetSecondaryAreaOffset() const
{
    return Model().GetSecondaryAreaOffset();
}

ZuCameraModelWrapper::Vector2d ZuCameraModelWrapper::GetSecondaryAreaOffsetMm() const
{
    return kMetresToMm * Model().GetSecondaryAreaOffset();
}

void ZuCameraModelWrapper::SetSecondaryAreaOffset(const Vector2d& metres)
{
    Model().SetSecondaryAreaOffset(metres);
}

ZuCameraModelWrapper::Vector2d ZuCameraModelWrapper::GetImageAreaSize() const
{
    return Model().GetImageAreaSize();
}

ZuCameraModelWrapper::Vector2d ZuCameraModelWrapper::GetImageAreaSizeMm() const
{
    return kMetresToMm * Model().GetImageAreaSize();
}

void ZuCameraModelWrapper::SetImageAreaSize(const Vector2d& metres)
{
    Model().SetImageAreaSize(metres);
}

ZuCameraModelWrapper::Vector2d ZuCameraModelWrapper::GetImageAreaOffset() const
{
    return Model().GetImageAreaOffset();
}

ZuCameraModelWrapper::Vector2d ZuCameraModelWrapper::GetImageAreaOffsetMm() const
{
    return kMetresToMm * Model().GetImageAreaOffset();
}

void ZuCameraModelWrapper::SetImageAreaOffset(const Vector2d& metres)
{
    Model().SetImageAreaOffset(metres);
}

ZuCameraModelWrapper::Vector2d ZuCameraModelWrapper::GetEffectiveImageAreaSize() const
{
    return Model().GetEffectiveImageAreaSize();
}

ZuCameraModelWrapper::Vector2d ZuCameraModelWrapper::GetEffectiveImageAreaOffset() const
{
    return Model().GetEffectiveImageAreaOffset();
}

ZuCameraModelWrapper::Vector2d ZuCameraModelWrapper::GetResolution() const
{
    return Model().GetResolution();
}

ZuCameraModelWrapper::Vector2i ZuCameraModelWrapper::GetResolutionPixels() const
{
    // Forwards to the model's integer resolution, so GetResolution and this getter can differ by
    // the fractional part.
    return Model().GetIntegerResolution();
}

ZuCameraModelWrapper::Vector2d ZuCameraModelWrapper::GetWindowMin() const
{
    return Model().GetWindowMin();
}

ZuCameraModelWrapper::Vector2d ZuCameraModelWrapper::GetWindowMax() const
{
    return Model().GetWindowMax();
}

double ZuCameraModelWrapper::GetLensKeyX() const
{
    // Lens key X is the zoom axis, Y the focus axis and Extra the iris axis. The value ranges and
    // fixed flags below use the same mapping.
    return Model().GetLensKey(ZuLensAxisZoom);
}

double ZuCameraModelWrapper::GetLensKeyY() const
{
    return Model().GetLensKey(ZuLensAxisFocus);
}

double ZuCameraModelWrapper::GetLensKeyExtra() const
{
    return Model().GetLensKey(ZuLensAxisIris);
}

ZuCameraModelWrapper::Vector2d ZuCameraModelWrapper::GetZoomValueRange() const
{
    return Model().GetLensValueRange(ZuLensAxisZoom);
}

ZuCameraModelWrapper::Vector2d ZuCameraModelWrapper::GetFocusValueRange() const
{
    return Model().GetLensValueRange(ZuLensAxisFocus);
}

ZuCameraModelWrapper::Vector2d ZuCameraModelWrapper::GetIrisValueRange() const
{
    return Model().GetLensValueRange(ZuLensAxisIris);
}

void ZuCameraModelWrapper::SetZoomValueRange(const Vector2d& range)
{
    Model().SetLensValueRange(ZuLensAxisZoom, range);
}

void ZuCameraModelWrapper::SetFocusValueRange(const Vector2d& range)
{
    Model().SetLensValueRange(ZuLensAxisFocus, range);
}

void ZuCameraModelWrapper::SetIrisValueRange(const Vector2d& range)
{
    Model().SetLensValueRange(ZuLensAxisIris, range);
}

// The int is stored as given. The Is*Fixed getters treat any value above zero as fixed, and zero
// or a negative value as free.
void ZuCameraModelWrapper::SetZoomFixed(int fixed)
{
    Model().SetAxisFixed(ZuLensAxisZoom, fixed);
}

void ZuCameraModelWrapper::SetFocusFixed(int fixed)
{
    Model().SetAxisFixed(ZuLensAxisFocus, fixed);
}

void ZuCameraModelWrapper::SetIrisFixed(int fixed)
{
    Model().SetAxisFixed(ZuLensAxisIris, fixed);
}

bool ZuCameraModelWrapper::IsZoomFixed() const
{
    // For example, SetZoomFixed(2) reads back as fixed and SetZoomFixed(-1) as not fixed.
    return Model().GetAxisFixed(ZuLensAxisZoom) > 0;
}

bool ZuCameraModelWrapper::IsFocusFixed() const
{
    return Model().GetAxisFixed(ZuLensAxisFocus) > 0;
}

bool ZuCameraModelWrapper::IsIrisFixed() const
{
    return Model().GetAxisFixed(ZuLensAxisIris) > 0;
}

int ZuCameraModelWrapper::GetIdentifierA() const
{
    // The identifiers are read through the auxiliary helper on the raw model, not through Model(),
    // so the presence assert is repeated here.
    assert(model_ && "wrapper without a model");
    return ZuCameraModelAuxiliary::GetIdentifierA(*model_);
}

int ZuCameraModelWrapper::GetIdentifierB() const
{
    assert(model_ && "wrapper without a model");
    return ZuCameraModelAuxiliary::GetIdentifierB(*model_);
}

int ZuCameraModelWrapper::GetSqueezeType() const
{
    return Model().GetSqueezeType();
}

void ZuCameraModelWrapper::SetSqueezeType(int type)
{
    Model().SetSqueezeType(type);
}

bool ZuCameraModelWrapper::GetSqueezeApplied() const
{
    return Model().GetSqueezeApplied();
}

void ZuCameraModelWrapper::SetSqueezeApplied(bool applied)
{
    Model().SetSqueezeApplied(applied);
}

double ZuCameraModelWrapper::GetSqueezeFactor() const
{
    return Model().GetSqueezeFactor();
}

const float* ZuCameraModelWrapper::GetCoarseDistortionMapData() const
{
    return Model().GetCoarseDistortionMapData();
}

void ZuCameraModelWrapper::GetDistortionMap(std::vector<float>& out, int width, int height) const
{
    // Width and height are packed into one Vector2i for the model. The output vector is filled by
    // the model, not resized here.
    Model().GetDistortionMap(out, Vector2i(width, height));
}

void ZuCameraModelWrapper::GetUndistortionMap(std::vector<float>& out, int width, int height) const
{
    Model().GetUndistortionMap(out, Vector2i(width, height));
}

void ZuCameraModelWrapper::SetDistortionMapWindow(const Vector2d& min, const Vector2d& max)
{
    Model().SetDistortionMapWindow(min, max);
}
