/*
 * Holds, for each object class, the default "P" entries that a document's definitions repeat for
 * that class, and writes them as a PropertyTemplate node. The tables are constant arrays of
 * TemplateProperty, and kTemplates maps a class name to one of them. WritePropertyTemplate scans
 * kTemplates and feeds each entry through Values, which turns the stored doubles into the integer,
 * 64-bit or double values the entry's type asks for. Nothing is kept between calls, so templates
 * can be written in any order and as often as needed.
 */
#include "export/outputs/fbx/FbxPropertyTemplates.h"

#include <array>
#include <span>
#include <string>

namespace zu::dlvo::exporter::fbx
{
namespace
{

// One "P" entry of a template: name, type, label, flags and up to three numbers. Every text value in
// these templates is empty, so a KString entry carries none here and is written as "".
struct TemplateProperty
{
    // The property name readers look up; it is also the first value of the written P record.
    std::string_view name;
    // Written as is; Values also uses this text to pick the stored value type.
    std::string_view type;
    // A secondary label written after the type; it is empty for most entries.
    std::string_view label;
    // Either empty or "A", the same flag the document writer sets on animatable properties.
    std::string_view flags;
    // How many of values are written: 1 for scalars, 3 for vectors and colours, and 0 for KString,
    // object and Compound entries, which then carry only their strings.
    int count;
    // Held as doubles for every type and converted on output; slots at or past count are never
    // read.
    std::array<double, 3> values;
};

// The entries SDK-written files carry, in their order: FbxAnimStack, FbxAnimLayer, FbxNode and
// FbxAnimCurveNode as FBX SDK 2020 writes them (the tests compare them with such a file), FbxCamera and
// FbxNull as SDK-written FBX 7.4 files show them.
constexpr TemplateProperty kAnimStack[] = {
    {"Description", "KString", "", "", 0, {}},      {"LocalStart", "KTime", "Time", "", 1, {0}},
    {"LocalStop", "KTime", "Time", "", 1, {0}},     {"ReferenceStart", "KTime", "Time", "", 1, {0}},
    {"ReferenceStop", "KTime", "Time", "", 1, {0}},
};
// BlendModeBypass is the only ULongLong entry and Weight the only animatable one here; Values
// writes them as a 64-bit integer and a double.
constexpr TemplateProperty kAnimLayer[] = {
    {"Weight", "Number", "", "A", 1, {100}},
    {"Mute", "bool", "", "", 1, {0}},
    {"Solo", "bool", "", "", 1, {0}},
    {"Lock", "bool", "", "", 1, {0}},
    {"Color", "ColorRGB", "Color", "", 3, {0.8, 0.8, 0.8}},
    {"BlendMode", "enum", "", "", 1, {0}},
    {"RotationAccumulationMode", "enum", "", "", 1, {0}},
    {"ScaleAccumulationMode", "enum", "", "", 1, {0}},
    {"BlendModeBypass", "ULongLong", "", "", 1, {0}},
};
// The scaling defaults (ScalingMax, GeometricScaling, Lcl Scaling) are 1, where translations and
// rotations are 0; the three Lcl entries and Visibility are the only entries here flagged "A".
constexpr TemplateProperty kNode[] = {
    {"QuaternionInterpolate", "enum", "", "", 1, {0}},
    {"RotationOffset", "Vector3D", "Vector", "", 3, {0, 0, 0}},
    {"RotationPivot", "Vector3D", "Vector", "", 3, {0, 0, 0}},
    {"ScalingOffset", "Vector3D", "Vector", "", 3, {0, 0, 0}},
    {"ScalingPivot", "Vector3D", "Vector", "", 3, {0, 0, 0}},
    {"TranslationActive", "bool", "", "", 1, {0}},
    {"TranslationMin", "Vector3D", "Vector", "", 3, {0, 0, 0}},
    {"TranslationMax", "Vector3D", "Vector", "", 3, {0, 0, 0}},
    {"TranslationMinX", "bool", "", "", 1, {0}},
    {"TranslationMinY", "bool", "", "", 1, {0}},
    {"TranslationMinZ", "bool", "", "", 1, {0}},
    {"TranslationMaxX", "bool", "", "", 1, {0}},
    {"TranslationMaxY", "bool", "", "", 1, {0}},
    {"TranslationMaxZ", "bool", "", "", 1, {0}},
    {"RotationOrder", "enum", "", "", 1, {0}},
    {"RotationSpaceForLimitOnly", "bool", "", "", 1, {0}},
    {"RotationStiffnessX", "double", "Number", "", 1, {0}},
    {"RotationStiffnessY", "double", "Number", "", 1, {0}},
    {"RotationStiffnessZ", "double", "Number", "", 1, {0}},
    {"AxisLen", "double", "Number", "", 1, {10}},
    {"PreRotation", "Vector3D", "Vector", "", 3, {0, 0, 0}},
    {"PostRotation", "Vector3D", "Vector", "", 3, {0, 0, 0}},
    {"RotationActive", "bool", "", "", 1, {0}},
    {"RotationMin", "Vector3D", "Vector", "", 3, {0, 0, 0}},
    {"RotationMax", "Vector3D", "Vector", "", 3, {0, 0, 0}},
    {"RotationMinX", "bool", "", "", 1, {0}},
    {"RotationMinY", "bool", "", "", 1, {0}},
    {"RotationMinZ", "bool", "", "", 1, {0}},
    {"RotationMaxX", "bool", "", "", 1, {0}},
    {"RotationMaxY", "bool", "", "", 1, {0}},
    {"RotationMaxZ", "bool", "", "", 1, {0}},
    {"InheritType", "enum", "", "", 1, {0}},
    {"ScalingActive", "bool", "", "", 1, {0}},
    {"ScalingMin", "Vector3D", "Vector", "", 3, {0, 0, 0}},
    {"ScalingMax", "Vector3D", "Vector", "", 3, {1, 1, 1}},
    {"ScalingMinX", "bool", "", "", 1, {0}},
    {"ScalingMinY", "bool", "", "", 1, {0}},
    {"ScalingMinZ", "bool", "", "", 1, {0}},
    {"ScalingMaxX", "bool", "", "", 1, {0}},
    {"ScalingMaxY", "bool", "", "", 1, {0}},
    {"ScalingMaxZ", "bool", "", "", 1, {0}},
    {"GeometricTranslation", "Vector3D", "Vector", "", 3, {0, 0, 0}},
    {"GeometricRotation", "Vector3D", "Vector", "", 3, {0, 0, 0}},
    {"GeometricScaling", "Vector3D", "Vector", "", 3, {1, 1, 1}},
    {"MinDampRangeX", "double", "Number", "", 1, {0}},
    {"MinDampRangeY", "double", "Number", "", 1, {0}},
    {"MinDampRangeZ", "double", "Number", "", 1, {0}},
    {"MaxDampRangeX", "double", "Number", "", 1, {0}},
    {"MaxDampRangeY", "double", "Number", "", 1, {0}},
    {"MaxDampRangeZ", "double", "Number", "", 1, {0}},
    {"MinDampStrengthX", "double", "Number", "", 1, {0}},
    {"MinDampStrengthY", "double", "Number", "", 1, {0}},
    {"MinDampStrengthZ", "double", "Number", "", 1, {0}},
    {"MaxDampStrengthX", "double", "Number", "", 1, {0}},
    {"MaxDampStrengthY", "double", "Number", "", 1, {0}},
    {"MaxDampStrengthZ", "double", "Number", "", 1, {0}},
    {"PreferedAngleX", "double", "Number", "", 1, {0}},
    {"PreferedAngleY", "double", "Number", "", 1, {0}},
    {"PreferedAngleZ", "double", "Number", "", 1, {0}},
    {"LookAtProperty", "object", "", "", 0, {}},
    {"UpVectorProperty", "object", "", "", 0, {}},
    {"Show", "bool", "", "", 1, {1}},
    {"NegativePercentShapeSupport", "bool", "", "", 1, {1}},
    {"DefaultAttributeIndex", "int", "Integer", "", 1, {-1}},
    {"Freeze", "bool", "", "", 1, {0}},
    {"LODBox", "bool", "", "", 1, {0}},
    {"Lcl Translation", "Lcl Translation", "", "A", 3, {0, 0, 0}},
    {"Lcl Rotation", "Lcl Rotation", "", "A", 3, {0, 0, 0}},
    {"Lcl Scaling", "Lcl Scaling", "", "A", 3, {1, 1, 1}},
    {"Visibility", "Visibility", "", "A", 1, {1}},
    {"Visibility Inheritance", "Visibility Inheritance", "", "", 1, {1}},
};
// Many camera entries use their own name as the type (FieldOfView, Roll, OpticalCenterX); these
// fall to the double branch of Values, as do Number, Vector and ColorRGB.
constexpr TemplateProperty kCamera[] = {
    {"Color", "ColorRGB", "Color", "", 3, {0.8, 0.8, 0.8}},
    {"Position", "Vector", "", "A", 3, {0, 0, -50}},
    {"UpVector", "Vector", "", "A", 3, {0, 1, 0}},
    {"InterestPosition", "Vector", "", "A", 3, {0, 0, 0}},
    {"Roll", "Roll", "", "A", 1, {0}},
    {"OpticalCenterX", "OpticalCenterX", "", "A", 1, {0}},
    {"OpticalCenterY", "OpticalCenterY", "", "A", 1, {0}},
    {"BackgroundColor", "Color", "", "A", 3, {0.63, 0.63, 0.63}},
    {"TurnTable", "Number", "", "A", 1, {0}},
    {"DisplayTurnTableIcon", "bool", "", "", 1, {0}},
    {"UseMotionBlur", "bool", "", "", 1, {0}},
    {"UseRealTimeMotionBlur", "bool", "", "", 1, {1}},
    {"Motion Blur Intensity", "Number", "", "A", 1, {1}},
    {"AspectRatioMode", "enum", "", "", 1, {0}},
    {"AspectWidth", "double", "Number", "", 1, {320}},
    {"AspectHeight", "double", "Number", "", 1, {200}},
    {"PixelAspectRatio", "double", "Number", "", 1, {1}},
    {"FilmOffsetX", "Number", "", "A", 1, {0}},
    {"FilmOffsetY", "Number", "", "A", 1, {0}},
    {"FilmWidth", "double", "Number", "", 1, {0.816}},
    {"FilmHeight", "double", "Number", "", 1, {0.612}},
    {"FilmAspectRatio", "double", "Number", "", 1, {1.33333333333333}},
    {"FilmSqueezeRatio", "double", "Number", "", 1, {1}},
    {"FilmFormatIndex", "enum", "", "", 1, {0}},
    {"PreScale", "Number", "", "A", 1, {1}},
    {"FilmTranslateX", "Number", "", "A", 1, {0}},
    {"FilmTranslateY", "Number", "", "A", 1, {0}},
    {"FilmRollPivotX", "Number", "", "A", 1, {0}},
    {"FilmRollPivotY", "Number", "", "A", 1, {0}},
    {"FilmRollValue", "Number", "", "A", 1, {0}},
    {"FilmRollOrder", "enum", "", "", 1, {0}},
    {"ApertureMode", "enum", "", "", 1, {2}},
    {"GateFit", "enum", "", "", 1, {0}},
    {"FieldOfView", "FieldOfView", "", "A", 1, {25.1149997711182}},
    {"FieldOfViewX", "FieldOfViewX", "", "A", 1, {40}},
    {"FieldOfViewY", "FieldOfViewY", "", "A", 1, {40}},
    {"FocalLength", "Number", "", "A", 1, {34.8932762167263}},
    {"CameraFormat", "enum", "", "", 1, {0}},
    {"UseFrameColor", "bool", "", "", 1, {0}},
    {"FrameColor", "ColorRGB", "Color", "", 3, {0.3, 0.3, 0.3}},
    {"ShowName", "bool", "", "", 1, {1}},
    {"ShowInfoOnMoving", "bool", "", "", 1, {1}},
    {"ShowGrid", "bool", "", "", 1, {1}},
    {"ShowOpticalCenter", "bool", "", "", 1, {0}},
    {"ShowAzimut", "bool", "", "", 1, {1}},
    {"ShowTimeCode", "bool", "", "", 1, {0}},
    {"ShowAudio", "bool", "", "", 1, {0}},
    {"AudioColor", "Vector3D", "Vector", "", 3, {0, 1, 0}},
    {"NearPlane", "double", "Number", "", 1, {10}},
    {"FarPlane", "double", "Number", "", 1, {4000}},
    {"AutoComputeClipPanes", "bool", "", "", 1, {0}},
    {"ViewCameraToLookAt", "bool", "", "", 1, {1}},
    {"ViewFrustumNearFarPlane", "bool", "", "", 1, {0}},
    {"ViewFrustumBackPlaneMode", "enum", "", "", 1, {2}},
    {"BackPlaneDistance", "Number", "", "A", 1, {4000}},
    {"BackPlaneDistanceMode", "enum", "", "", 1, {1}},
    {"ViewFrustumFrontPlaneMode", "enum", "", "", 1, {2}},
    {"FrontPlaneDistance", "Number", "", "A", 1, {10}},
    {"FrontPlaneDistanceMode", "enum", "", "", 1, {1}},
    {"LockMode", "bool", "", "", 1, {0}},
    {"LockInterestNavigation", "bool", "", "", 1, {0}},
    {"BackPlateFitImage", "bool", "", "", 1, {0}},
    {"BackPlateCrop", "bool", "", "", 1, {0}},
    {"BackPlateCenter", "bool", "", "", 1, {1}},
    {"BackPlateKeepRatio", "bool", "", "", 1, {1}},
    {"BackgroundAlphaTreshold", "double", "Number", "", 1, {0.5}},
    {"ShowBackplate", "bool", "", "", 1, {1}},
    {"BackPlaneOffsetX", "Number", "", "A", 1, {0}},
    {"BackPlaneOffsetY", "Number", "", "A", 1, {0}},
    {"BackPlaneRotation", "Number", "", "A", 1, {0}},
    {"BackPlaneScaleX", "Number", "", "A", 1, {1}},
    {"BackPlaneScaleY", "Number", "", "A", 1, {1}},
    {"Background Texture", "object", "", "", 0, {}},
    {"FrontPlateFitImage", "bool", "", "", 1, {1}},
    {"FrontPlateCrop", "bool", "", "", 1, {0}},
    {"FrontPlateCenter", "bool", "", "", 1, {1}},
    {"FrontPlateKeepRatio", "bool", "", "", 1, {1}},
    {"Foreground Opacity", "double", "Number", "", 1, {1}},
    {"ShowFrontplate", "bool", "", "", 1, {1}},
    {"FrontPlaneOffsetX", "Number", "", "A", 1, {0}},
    {"FrontPlaneOffsetY", "Number", "", "A", 1, {0}},
    {"FrontPlaneRotation", "Number", "", "A", 1, {0}},
    {"FrontPlaneScaleX", "Number", "", "A", 1, {1}},
    {"FrontPlaneScaleY", "Number", "", "A", 1, {1}},
    {"Foreground Texture", "object", "", "", 0, {}},
    {"DisplaySafeArea", "bool", "", "", 1, {0}},
    {"DisplaySafeAreaOnRender", "bool", "", "", 1, {0}},
    {"SafeAreaDisplayStyle", "enum", "", "", 1, {1}},
    {"SafeAreaAspectRatio", "double", "Number", "", 1, {1.33333333333333}},
    {"Use2DMagnifierZoom", "bool", "", "", 1, {0}},
    {"2D Magnifier Zoom", "Number", "", "A", 1, {100}},
    {"2D Magnifier X", "Number", "", "A", 1, {50}},
    {"2D Magnifier Y", "Number", "", "A", 1, {50}},
    {"CameraProjectionType", "enum", "", "", 1, {0}},
    {"OrthoZoom", "double", "Number", "", 1, {1}},
    {"UseRealTimeDOFAndAA", "bool", "", "", 1, {0}},
    {"UseDepthOfField", "bool", "", "", 1, {0}},
    {"FocusSource", "enum", "", "", 1, {0}},
    {"FocusAngle", "double", "Number", "", 1, {3.5}},
    {"FocusDistance", "double", "Number", "", 1, {200}},
    {"UseAntialiasing", "bool", "", "", 1, {0}},
    {"AntialiasingIntensity", "double", "Number", "", 1, {0.77777}},
    {"AntialiasingMethod", "enum", "", "", 1, {0}},
    {"UseAccumulationBuffer", "bool", "", "", 1, {0}},
    {"FrameSamplingCount", "int", "Integer", "", 1, {7}},
    {"FrameSamplingType", "enum", "", "", 1, {1}},
};
// Look is an enum and is written as an int32 1; Color and Size stay doubles.
constexpr TemplateProperty kNull[] = {
    {"Color", "ColorRGB", "Color", "", 3, {0.8, 0.8, 0.8}},
    {"Size", "double", "Number", "", 1, {100}},
    {"Look", "enum", "", "", 1, {1}},
};
// Its single Compound entry has count 0, so its P record holds only "d", "Compound" and two empty
// strings.
constexpr TemplateProperty kAnimCurveNode[] = {
    {"d", "Compound", "", "", 0, {}},
};

// Pairs a class name with its table; the span lets tables of different lengths share one array.
struct NamedTemplate
{
    std::string_view className;
    std::span<const TemplateProperty> properties;
};

// WritePropertyTemplate searches this array front to back; each class name appears once, so the
// first match is the only match.
constexpr NamedTemplate kTemplates[] = {
    {"FbxAnimStack", kAnimStack}, {"FbxAnimLayer", kAnimLayer}, {"FbxNode", kNode},
    {"FbxCamera", kCamera},       {"FbxNull", kNull},           {"FbxAnimCurveNode", kAnimCurveNode},
};

// The stored type of a value, as SDK files store it: integers for int, enum and bool, 64-bit for times
// and ULongLong, doubles for everything else.
std::vector<FbxValue> Values(const TemplateProperty& property)
{
    // The four strings always come first, copied into owned strings for the values vector.
    std::vector<FbxValue> values{std::string(property.name), std::string(property.type),
                                 std::string(property.label), std::string(property.flags)};
    const std::string_view type = property.type;
    // A KString gets empty text; with count 0 no numbers follow, so Description gives name, type,
    // label, flags and "" for five values.
    if (type == "KString")
    {
        values.emplace_back(std::string());
    }
    // count bounds the loop, so entries with count 0, such as object and Compound, add nothing
    // after their strings.
    for (int i = 0; i < property.count; ++i)
    {
        // The index is only cast here; count never exceeds 3, the size of values.
        const double value = property.values[static_cast<size_t>(i)];
        // Integer-like types become int32 by truncation: DefaultAttributeIndex -1.0 gives -1 and
        // Visibility Inheritance 1.0 gives 1. Visibility itself has a different type text and
        // stays a double.
        if (type == "int" || type == "enum" || type == "bool" || type == "Visibility Inheritance")
        {
            values.emplace_back(static_cast<int32_t>(value));
        }
        else if (type == "KTime" || type == "ULongLong")
        {
            // KTime and ULongLong become int64, so LocalStart 0.0 is written as a 64-bit 0, just
            // as the document writer's own KTime properties are.
            values.emplace_back(static_cast<int64_t>(value));
        }
        else
        {
            // Every other type stays double: Lcl Scaling gives its four strings and then 1.0, 1.0,
            // 1.0, seven values in all.
            values.emplace_back(value);
        }
    }
    return values;
}

} // namespace

// Writes the template for one class name and reports whether that name is known.
bool WritePropertyTemplate(FbxNodeSink& sink, std::string_view className)
{
    for (const NamedTemplate& named : kTemplates)
    {
        // Names must match exactly, so a different case or a missing "Fbx" prefix finds no table.
        if (named.className != className)
        {
            continue;
        }
        // The class name is this node's only property; both nodes here use the WhenNeeded scope
        // and have children, so each opens a nested scope.
        sink.BeginNode("PropertyTemplate", {std::string(className)});
        // Properties70 carries no properties of its own, only the P leaves.
        sink.BeginNode("Properties70", {});
        for (const TemplateProperty& property : named.properties)
        {
            // Leaf opens and closes each P at once, so entries never nest.
            sink.Leaf("P", Values(property));
        }
        // Closes Properties70 before PropertyTemplate, innermost first, matching the two BeginNode
        // calls.
        sink.EndNode();
        sink.EndNode();
        // Returns after the first matching table, so the rest of the array is not scanned.
        return true;
    }
    // An unknown class writes nothing and gives false, leaving the caller to skip or report it.
    return false;
}

} // namespace zu::dlvo::exporter::fbx
