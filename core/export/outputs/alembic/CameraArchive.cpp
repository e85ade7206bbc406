/*
 * Builds the ArchiveTree of an animated camera. Time codes become seconds and one shared time
 * sampling, and each key adds one sample to every sampled property of an Xform object and its
 * Camera child. The transform goes out whole as a 4x4 matrix per key, with extra properties when
 * it leaves identity or moves. Camera values are placed into a 16-value core with apertures in
 * centimetres, and the stage's fields go as metadata on a compound of the top object.
 */
#include "export/outputs/alembic/CameraArchive.h"

#include "export/outputs/alembic/SampleList.h"

#include "export/outputs/usd/UsdaText.h"

#include <cmath>
#include <ctime>

namespace zu::dlvo::exporter::alembic
{

namespace
{

constexpr const char* kAlembicVersionText = "Alembic 1.8.8 (ZuDelvo Ogawa writer)";
constexpr const char* kApplication = "UsdAbc_AlembicData";
// Transform channels closer than this to their reference count as equal.
constexpr double kChannelTolerance = 1e-12;
// The xform operation code of a whole 4x4 matrix.
constexpr uint8_t kMatrixOperation = 0x30;

// Alembic's camera values that the stage does not carry keep Alembic's defaults.
constexpr double kLensSqueezeRatio = 1.0;
// These defaults fill .core; the key's own fStop and focusDistance go to separate float
// properties.
constexpr double kDefaultFStop = 5.6;
constexpr double kDefaultFocusDistance = 5.0;
constexpr double kShutterOpen = 0.0;
constexpr double kShutterClose = 0.020833333333333332;
// Alembic holds apertures and offsets in centimetres.
constexpr double kMillimetresPerCentimetre = 10.0;

// Compared channel by channel, in the transform's row order.
constexpr std::array<double, 16> kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Local time in a weekday, month, day, time and year pattern; its value is used only when no date
// is given.
std::string CurrentDateText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64] = {};
    std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y", &local);
    return text;
}

// A scalar or array property with no metadata or samples yet.
PropertyNode Sampled(std::string name, PropertyKind kind, Pod pod, uint8_t extent, uint32_t timeSampling)
{
    PropertyNode property;
    property.name = std::move(name);
    property.kind = kind;
    property.pod = pod;
    property.extent = extent;
    property.timeSamplingIndex = timeSampling;
    return property;
}

// The kind stays at the default, Compound.
PropertyNode Compound(std::string name, MetaData metaData)
{
    PropertyNode property;
    property.name = std::move(name);
    property.metaData = std::move(metaData);
    return property;
}

// A difference of exactly the tolerance still counts as equal.
bool IsOff(double value, double reference)
{
    return std::abs(value - reference) > kChannelTolerance;
}

// Any channel of any key away from identity makes this true; no keys gives false.
bool IsOffIdentity(const std::vector<CameraArchiveKey>& keys)
{
    for (const auto& key : keys)
    {
        for (std::size_t channel = 0; channel < 16; ++channel)
        {
            if (IsOff(key.transform[channel], kIdentity[channel]))
            {
                return true;
            }
        }
    }
    return false;
}

// The channels that move away from their first value.
std::vector<uint32_t> AnimatedChannels(const std::vector<CameraArchiveKey>& keys)
{
    std::vector<uint32_t> channels;
    // Each channel is listed at most once, in ascending order; no keys gives no channels.
    for (uint32_t channel = 0; channel < 16 && !keys.empty(); ++channel)
    {
        for (const auto& key : keys)
        {
            if (IsOff(key.transform[channel], keys.front().transform[channel]))
            {
                channels.push_back(channel);
                break;
            }
        }
    }
    return channels;
}

PropertyNode BuildXformSchema(const std::vector<CameraArchiveKey>& keys, uint32_t timeSampling)
{
    PropertyNode inherits = Sampled(".inherits", PropertyKind::Scalar, Pod::Bool, 1, timeSampling);
    PropertyNode operations = Sampled(".ops", PropertyKind::Scalar, Pod::UInt8, 1, 0);
    PropertyNode values = Sampled(".vals", PropertyKind::Scalar, Pod::Float64, 16, timeSampling);
    inherits.samples.reserve(keys.size(), 1);
    operations.samples.reserve(keys.size(), 1);
    values.samples.reserve(keys.size(), 16 * sizeof(double));
    // Every key adds one sample to each of the three properties: inherits true, the matrix
    // operation code and the 16 matrix values.
    for (const auto& key : keys)
    {
        EncodeBool(inherits.samples, true);
        EncodeUInt8(operations.samples, kMatrixOperation);
        EncodeDoubles(values.samples, key.transform);
    }

    PropertyNode xform = Compound(".xform", {{"schema", "AbcGeom_Xform_v3"}});
    // Moved in one by one: a braced list would copy every sample.
    xform.children.push_back(std::move(inherits));
    xform.children.push_back(std::move(operations));
    xform.children.push_back(std::move(values));
    // isNotConstantIdentity is added only for a transform off identity, as one true sample on
    // sampling 0.
    if (IsOffIdentity(keys))
    {
        PropertyNode notIdentity = Sampled("isNotConstantIdentity", PropertyKind::Scalar, Pod::Bool, 1, 0);
        EncodeBool(notIdentity.samples, true);
        xform.children.push_back(std::move(notIdentity));
    }
    // .animChans holds one array sample of the moving channel indices; a camera moving only along
    // x lists {12}, the first value of the last row.
    if (const auto channels = AnimatedChannels(keys); !channels.empty())
    {
        PropertyNode animated = Sampled(".animChans", PropertyKind::Array, Pod::UInt32, 1, timeSampling);
        EncodeUInt32Array(animated.samples, channels);
        xform.children.push_back(std::move(animated));
    }
    return xform;
}

// The 16 values go out in this fixed order; apertures and offsets go from millimetres to
// centimetres, so 20.955 becomes 2.0955.
std::array<double, 16> CoreValues(const CameraArchiveKey& key)
{
    return {static_cast<double>(key.focalLength),
            static_cast<double>(key.horizontalAperture) / kMillimetresPerCentimetre,
            static_cast<double>(key.horizontalApertureOffset) / kMillimetresPerCentimetre,
            static_cast<double>(key.verticalAperture) / kMillimetresPerCentimetre,
            static_cast<double>(key.verticalApertureOffset) / kMillimetresPerCentimetre,
            kLensSqueezeRatio,
            0.0, // overscan left, right, top, bottom
            0.0,
            0.0,
            0.0,
            kDefaultFStop,
            kDefaultFocusDistance,
            kShutterOpen,
            kShutterClose,
            static_cast<double>(key.nearClippingPlane),
            static_cast<double>(key.farClippingPlane)};
}

// Only .core sits inside .geom; projection, clippingPlanes, fStop and focusDistance are properties
// of the shape object itself.
std::vector<PropertyNode> BuildCameraSchema(const std::vector<CameraArchiveKey>& keys, uint32_t timeSampling)
{
    PropertyNode core = Sampled(".core", PropertyKind::Scalar, Pod::Float64, 16, timeSampling);
    PropertyNode projection = Sampled("projection", PropertyKind::Scalar, Pod::String, 1, timeSampling);
    projection.metaData = {{"Usd:typeName", "token"}};
    PropertyNode clippingPlanes =
        Sampled("clippingPlanes", PropertyKind::Array, Pod::Float32, 4, timeSampling);
    PropertyNode fStop = Sampled("fStop", PropertyKind::Scalar, Pod::Float32, 1, timeSampling);
    PropertyNode focusDistance =
        Sampled("focusDistance", PropertyKind::Scalar, Pod::Float32, 1, timeSampling);
    core.samples.reserve(keys.size(), 16 * sizeof(double));
    projection.samples.reserve(keys.size(), sizeof("perspective"));
    clippingPlanes.samples.reserve(keys.size(), 0);
    fStop.samples.reserve(keys.size(), sizeof(float));
    focusDistance.samples.reserve(keys.size(), sizeof(float));
    for (const auto& key : keys)
    {
        EncodeDoubles(core.samples, CoreValues(key));
        EncodeString(projection.samples, key.projection);
        // clippingPlanes gets one empty array per key.
        EncodeEmptyArray(clippingPlanes.samples);
        EncodeFloat(fStop.samples, key.fStop);
        EncodeFloat(focusDistance.samples, key.focusDistance);
    }
    // Property order here becomes the order of slots and headers in the layout.
    std::vector<PropertyNode> properties;
    properties.push_back(Compound(".geom", {{"schema", "AbcGeom_Camera_v1"}}));
    properties.back().children.push_back(std::move(core));
    properties.push_back(std::move(projection));
    properties.push_back(std::move(clippingPlanes));
    properties.push_back(std::move(fStop));
    properties.push_back(std::move(focusDistance));
    return properties;
}

// Optional fields appear only when set; timeCodesPerSecond repeats framesPerSecond, which keeps
// time codes in step with the seconds the samples are timed in.
MetaData StageMetaData(const CameraArchiveInput& input)
{
    MetaData metaData;
    if (input.endTimeCode)
    {
        metaData["Usd:endTimeCode"] = usd::FormatDouble(*input.endTimeCode);
    }
    metaData["Usd:framesPerSecond"] = usd::FormatDouble(input.framesPerSecond);
    if (input.startTimeCode)
    {
        metaData["Usd:startTimeCode"] = usd::FormatDouble(*input.startTimeCode);
    }
    metaData["Usd:timeCodesPerSecond"] = usd::FormatDouble(input.framesPerSecond);
    if (input.upAxis)
    {
        metaData["Usd:upAxis"] = *input.upAxis;
    }
    return metaData;
}

} // namespace

// Time code 48 at 24 frames per second is 2 seconds.
double SecondsOfTimeCode(double timeCode, double framesPerSecond)
{
    return timeCode / framesPerSecond;
}

ArchiveTree BuildCameraArchive(const CameraArchiveInput& input)
{
    ArchiveTree tree;
    tree.archiveMetaData = {{"_ai_AlembicVersion", kAlembicVersionText},
                            {"_ai_Application", kApplication},
                            {"_ai_DateWritten", input.dateWritten.value_or(CurrentDateText())}};
    tree.top.name = "ABC";
    tree.top.properties.push_back(Compound("Usd", StageMetaData(input)));

    std::vector<double> times;
    for (const auto& key : input.keys)
    {
        times.push_back(SecondsOfTimeCode(key.timeCode, input.framesPerSecond));
    }
    // Without keys the properties use sampling 0 and no sampling is added; otherwise equal
    // samplings share an index.
    const uint32_t timeSampling = input.keys.empty() ? 0 : tree.AddTimeSampling(ChooseTimeSampling(times));

    ObjectNode shape;
    // The shape takes the camera's name plus "Shape" and is nested under the transform object.
    shape.name = input.cameraName + "Shape";
    shape.metaData = {{"schema", "AbcGeom_Camera_v1"}, {"schemaObjTitle", "AbcGeom_Camera_v1:.geom"}};
    shape.properties = BuildCameraSchema(input.keys, timeSampling);

    ObjectNode transform;
    transform.name = input.cameraName;
    transform.metaData = {{"schema", "AbcGeom_Xform_v3"}, {"schemaObjTitle", "AbcGeom_Xform_v3:.xform"}};
    transform.properties.push_back(BuildXformSchema(input.keys, timeSampling));
    transform.children.push_back(std::move(shape));

    // The top object has one child, the transform, which holds the shape.
    tree.top.children.push_back(std::move(transform));
    return tree;
}

} // namespace zu::dlvo::exporter::alembic
