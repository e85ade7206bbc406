/*
 * Converts between CameraValue and a USD-style camera prim.
 * SetPerspectiveFromAspectRatioAndFieldOfView derives the apertures and focal length from an
 * aspect ratio and a field of view. GetCamera reads each attribute at a time, holding the last
 * sample at or before it, and SetFromCamera authors one time sample per attribute into a fixed set
 * of twelve attributes. AuthoredAttributes caches pointers to those attributes and rebuilds them
 * whenever the prim's attribute vector has moved or changed size. ReserveSamples applies a
 * reserved sample count both now and after each rebuild.
 */
#include "export/outputs/usd/CameraSchema.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace zu::dlvo::exporter::usd
{

namespace
{

// Focal length and aperture are both in tenths of a scene unit; the units cancel but the operations are
// kept because they decide the last bit of the focal length.
constexpr double kFocalLengthUnit = 0.1;
constexpr double kApertureUnit = 0.1;

} // namespace

void CameraValue::SetPerspectiveFromAspectRatioAndFieldOfView(float aspectRatio, float fieldOfView,
                                                              FieldOfViewDirection direction,
                                                              float horizontalApertureMm)
{
    projection = Projection::Perspective;
    horizontalAperture = horizontalApertureMm;
    // A zero aspect ratio is treated as 1, so the vertical aperture then equals the horizontal one
    // instead of dividing by zero.
    verticalAperture =
        static_cast<float>(double(horizontalApertureMm) / (aspectRatio != 0.0f ? double(aspectRatio) : 1.0));
    const float aperture =
        direction == FieldOfViewDirection::Horizontal ? horizontalAperture : verticalAperture;
    // Half the field of view, in radians. For example, a 90 degree horizontal field gives tan(45°)
    // = 1, so a 36 mm aperture yields a focal length of 36 * 0.1 / 2 / 0.1 = 18.
    const float tangent =
        static_cast<float>(std::tan(0.5 * (double(fieldOfView) * std::numbers::pi / 180.0)));
    // A zero field of view would divide by zero, so the focal length falls back to 50.
    if (tangent == 0.0f)
    {
        focalLength = 50.0f;
        return;
    }
    focalLength =
        static_cast<float>(double(aperture) * kFocalLengthUnit / double(2.0f * tangent) / kApertureUnit);
}

namespace
{

constexpr std::string_view kTransformOp = "xformOp:transform";

// Sets `target` to the attribute's value at `time` when that is a T: its sample there, else the last one
// before, else its first one, else its default value.
template <typename T>
void Read(const PrimSpec& prim, std::string_view name, double time, T& target)
{
    const Attribute* attribute = prim.FindAttribute(name);
    if (!attribute)
    {
        return;
    }
    const auto& samples = attribute->timeSamples;
    const T* value = nullptr;
    if (samples.empty())
    {
        // With no samples the default value is used, but only when it holds a T; a default of
        // another type leaves target unchanged.
        value = attribute->defaultValue ? std::get_if<T>(&*attribute->defaultValue) : nullptr;
    }
    else
    {
        // upper_bound gives the first sample after time. Stepping back one picks the sample at or
        // before time, or sample 0 when time precedes every sample.
        const std::size_t after = samples.upper_bound(time);
        value = samples.Find<T>(after == 0 ? 0 : after - 1);
    }
    if (value)
    {
        target = *value;
    }
}

template <typename T>
void AuthorSample(Attribute& attribute, double time, T value)
{
    // Authoring the same time twice replaces the earlier sample instead of adding another.
    attribute.timeSamples.insert_or_assign(time, std::move(value));
}

Token ProjectionToken(const CameraValue& camera)
{
    const bool orthographic = camera.projection == CameraValue::Projection::Orthographic;
    return Token{orthographic ? "orthographic" : "perspective"};
}

} // namespace

CameraValue CameraSchema::GetCamera(double time) const
{
    CameraValue camera;
    // Each field starts from CameraValue's default and is overwritten only when the attribute
    // supplies a value of the matching type.
    Matrix4dValue transform = camera.transform.ToValue();
    Read(*prim_, kTransformOp, time, transform);
    camera.transform = Matrix4d::FromValue(transform);

    Token projection{"perspective"};
    Read(*prim_, "projection", time, projection);
    camera.projection = projection.text == "orthographic" ? CameraValue::Projection::Orthographic
                                                          : CameraValue::Projection::Perspective;
    Read(*prim_, "horizontalAperture", time, camera.horizontalAperture);
    Read(*prim_, "verticalAperture", time, camera.verticalAperture);
    Read(*prim_, "horizontalApertureOffset", time, camera.horizontalApertureOffset);
    Read(*prim_, "verticalApertureOffset", time, camera.verticalApertureOffset);
    Read(*prim_, "focalLength", time, camera.focalLength);
    Read(*prim_, "clippingRange", time, camera.clippingRange);
    Read(*prim_, "clippingPlanes", time, camera.clippingPlanes);
    Read(*prim_, "fStop", time, camera.fStop);
    Read(*prim_, "focusDistance", time, camera.focusDistance);
    return camera;
}

std::array<Attribute*, CameraSchema::kAuthoredCount>& CameraSchema::AuthoredAttributes()
{
    const std::vector<Attribute>& attributes = prim_->GetAttributes();
    // The cached pointers stay valid only while the attribute vector keeps the same buffer and
    // size; a reallocation or an added attribute forces the lookups again.
    if (authoredData_ == attributes.data() && authoredSize_ == attributes.size() && authored_[0] != nullptr)
    {
        return authored_;
    }
    struct Declaration
    {
        std::string_view name;
        ValueType type;
        Variability variability;
    };
    static constexpr std::array<Declaration, kAuthoredCount> kDeclarations = {{
        {"xformOpOrder", ValueType::TokenArray, Variability::Uniform},
        {kTransformOp, ValueType::Matrix4d, Variability::Varying},
        {"projection", ValueType::Token, Variability::Varying},
        {"horizontalAperture", ValueType::Float, Variability::Varying},
        {"verticalAperture", ValueType::Float, Variability::Varying},
        {"horizontalApertureOffset", ValueType::Float, Variability::Varying},
        {"verticalApertureOffset", ValueType::Float, Variability::Varying},
        {"focalLength", ValueType::Float, Variability::Varying},
        {"clippingRange", ValueType::Float2, Variability::Varying},
        {"clippingPlanes", ValueType::Float4Array, Variability::Varying},
        {"fStop", ValueType::Float, Variability::Varying},
        {"focusDistance", ValueType::Float, Variability::Varying},
    }};
    // Every one is made first, each where the dictionary order puts it; the addresses are taken after the
    // last insertion.
    for (const Declaration& declaration : kDeclarations)
    {
        prim_->GetOrCreateAttribute(declaration.name, declaration.type, declaration.variability);
    }
    // The second pass is needed because a later creation can move the vector and invalidate
    // addresses taken earlier.
    for (std::size_t i = 0; i < kAuthoredCount; ++i)
    {
        authored_[i] = &prim_->GetOrCreateAttribute(kDeclarations[i].name, kDeclarations[i].type,
                                                    kDeclarations[i].variability);
    }
    authoredData_ = attributes.data();
    authoredSize_ = attributes.size();
    // A reservation made before the attributes existed is applied now, since ReserveSamples skips
    // its loop while authored_[0] is null.
    ReserveSamples(reservedSamples_);
    return authored_;
}

void CameraSchema::ReserveSamples(std::size_t count)
{
    reservedSamples_ = count;
    if (authored_[0] == nullptr)
    {
        return;
    }
    // The operation order holds a default value only.
    for (std::size_t i = 1; i < kAuthoredCount; ++i)
    {
        authored_[i]->timeSamples.reserve(count);
    }
}

void CameraSchema::SetFromCamera(const CameraValue& camera, double time)
{
    // The prim sits at the root, so its parent's transform is the identity; the product with that
    // identity's inverse is kept because it can turn a -0 into a 0 in the written matrix.
    const Matrix4d parentInverse = Matrix4d::Identity().GetInverse();
    const auto& attributes = AuthoredAttributes();
    // The op order names only the transform op and is written as a default on each call, not as a
    // time sample.
    attributes[0]->defaultValue = TokenArray{Token{std::string(kTransformOp)}};
    // Slots follow kDeclarations: slot 0 is the op order, so the transform is slot 1 and the focus
    // distance is slot 11. Reordering the declarations requires changing these indexes.
    AuthorSample(*attributes[1], time, (camera.transform * parentInverse).ToValue());
    AuthorSample(*attributes[2], time, ProjectionToken(camera));
    AuthorSample(*attributes[3], time, camera.horizontalAperture);
    AuthorSample(*attributes[4], time, camera.verticalAperture);
    AuthorSample(*attributes[5], time, camera.horizontalApertureOffset);
    AuthorSample(*attributes[6], time, camera.verticalApertureOffset);
    AuthorSample(*attributes[7], time, camera.focalLength);
    AuthorSample(*attributes[8], time, camera.clippingRange);
    AuthorSample(*attributes[9], time, camera.clippingPlanes);
    AuthorSample(*attributes[10], time, camera.fStop);
    AuthorSample(*attributes[11], time, camera.focusDistance);
}

} // namespace zu::dlvo::exporter::usd
