/*
 * Reads and writes a camera on a prim. GetCamera looks each attribute up by name and takes the
 * value at a time through upper_bound, keeping defaults where an attribute is absent or holds
 * another type. SetFromCamera authors the transform op order as a uniform default and one time
 * sample per camera attribute. It creates missing attributes as varying, typed by the value
 * written.
 */
#include "CameraSchema.h"

#include <optional>

namespace zu::usd
{

namespace
{

constexpr std::string_view kTransformOp = "xformOp:transform";

// The attribute's value at `time`: its sample there, else the last one before, else its first one.
std::optional<Value> ValueAt(const PrimSpec& prim, std::string_view name, double time)
{
    const Attribute* attribute = prim.FindAttribute(name);
    if (!attribute)
        return std::nullopt;
    const auto& samples = attribute->timeSamples;
    if (samples.empty())
        return attribute->defaultValue;
    // upper_bound finds the first sample strictly after time, so the one before it is at or below
    // time: with samples at 0 and 10, time 5 gives 0 and time 10 gives 10.
    auto after = samples.upper_bound(time);
    if (after == samples.begin())
        return after->second;
    return std::prev(after)->second;
}

template <typename T>
void Read(const PrimSpec& prim, std::string_view name, double time, T& target)
{
    // ValueAt returns a copy, so each read copies the whole value, the sixteen matrix doubles
    // included.
    if (const auto value = ValueAt(prim, name, time))
        if (const T* typed = std::get_if<T>(&*value))
            target = *typed;
}

void Author(PrimSpec& prim, std::string_view name, double time, Value value)
{
    // An existing attribute is kept as it is; insert_or_assign replaces a sample at the same time,
    // so authoring twice at one time keeps the last value.
    Attribute& attribute = prim.GetOrCreateAttribute(name, GetValueType(value), Variability::Varying);
    attribute.timeSamples.insert_or_assign(time, std::move(value));
}

} // namespace

CameraValue CameraSchema::GetCamera(double time) const
{
    CameraValue camera;
    Matrix4dValue transform = camera.transform.ToValue();
    // Read leaves the default transform when the attribute is missing or holds another type.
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

void CameraSchema::SetFromCamera(const CameraValue& camera, double time)
{
    // The prim sits at the root, so its parent's transform is the identity; the product with that
    // identity's inverse is kept because it can turn a -0 into a 0 in the written matrix.
    const Matrix4d parentInverse = Matrix4d::Identity().GetInverse();
    Attribute& order =
        prim_->GetOrCreateAttribute("xformOpOrder", ValueType::TokenArray, Variability::Uniform);
    // A default rather than a sample, since the order does not vary; it names the one transform op
    // authored below.
    order.defaultValue = TokenArray{Token{std::string(kTransformOp)}};
    Author(*prim_, kTransformOp, time, (camera.transform * parentInverse).ToValue());

    const bool orthographic = camera.projection == CameraValue::Projection::Orthographic;
    Author(*prim_, "projection", time, Token{orthographic ? "orthographic" : "perspective"});
    // Each remaining field becomes a sample at time, with the attribute's type taken from the
    // CameraValue field's type.
    Author(*prim_, "horizontalAperture", time, camera.horizontalAperture);
    Author(*prim_, "verticalAperture", time, camera.verticalAperture);
    Author(*prim_, "horizontalApertureOffset", time, camera.horizontalApertureOffset);
    Author(*prim_, "verticalApertureOffset", time, camera.verticalApertureOffset);
    Author(*prim_, "focalLength", time, camera.focalLength);
    Author(*prim_, "clippingRange", time, camera.clippingRange);
    Author(*prim_, "clippingPlanes", time, camera.clippingPlanes);
    Author(*prim_, "fStop", time, camera.fStop);
    Author(*prim_, "focusDistance", time, camera.focusDistance);
}

} // namespace zu::usd
