/*
 * Walks the scene and writes a complete FBX document through sink_; the same code serves text and
 * binary sinks and branches on IsBinary where their layouts differ. Write fixes the top-level
 * section order. CollectAnimatedProperties must run first, because the property flags written in
 * Objects look up animated_. Definitions, Objects and Connections apply the same filters to the
 * scene. Each skips the first entry of Nodes(), keeps only nodes in the scene and attributes whose
 * owner is in the scene. This keeps the counts, the written objects and the links consistent.
 */
#include "export/outputs/fbx/FbxDocumentWriter.h"

#include "export/outputs/fbx/FbxBinarySink.h"
#include "export/outputs/fbx/FbxPropertyTemplates.h"

#include <bit>

namespace zu::dlvo::exporter::fbx
{
namespace
{

// A fixed 16-byte FileId, written as a raw byte property in binary files only.
constexpr uint8_t kFileId[16] = {0x28, 0xb3, 0x2a, 0xeb, 0xb6, 0x24, 0xcc, 0xc2,
                                 0xbf, 0xc8, 0xb0, 0x2a, 0xa9, 0x2b, 0xfc, 0xf1};
constexpr int64_t kRootId = 0;

size_t CurveCount(const AnimLayer& layer)
{
    size_t count = 0;
    for (const auto& curveNode : layer.CurveNodes())
    {
        for (const auto& channel : curveNode->Channels())
        {
            // Only channels that have a curve count, matching the WriteCurve calls in
            // WriteAnimation.
            count += channel.curve ? 1 : 0;
        }
    }
    return count;
}

bool IsWritten(const FbxNodeAttribute& attribute)
{
    // An attribute with no owner, or whose owner is not in the scene, is neither counted nor
    // written.
    return attribute.Owner() && attribute.Owner()->IsInScene();
}

} // namespace

void FbxDocumentWriter::Write()
{
    // animated_ must be filled before any Properties70 block, since the A+ flags depend on it.
    CollectAnimatedProperties();
    WriteHeaderExtension();
    // Binary files repeat the identity at the top level; text files keep it in the header extension only,
    // as SDK files do (three.js's text parser fails on those two top-level records).
    if (sink_.IsBinary())
    {
        sink_.Leaf("FileId", {FbxBytes{std::vector<uint8_t>(std::begin(kFileId), std::end(kFileId))}});
        sink_.Leaf("CreationTime", {std::string(kCreationTime)});
        sink_.Leaf("Creator", {std::string(kCreator)});
    }
    WriteGlobalSettings();
    WriteDocuments();
    // With no properties, References is scoped and written as an empty block, or an empty list
    // closed by a null record in binary.
    sink_.Leaf("References", {});
    WriteDefinitions();
    WriteObjects();
    WriteConnections();
    WriteTakes();
    sink_.Finish();
}

void FbxDocumentWriter::WriteHeaderExtension()
{
    sink_.BeginNode("FBXHeaderExtension", {});
    sink_.Leaf("FBXHeaderVersion", {int32_t{1003}});
    sink_.Leaf("FBXVersion", {static_cast<int32_t>(FbxBinarySink::kVersion)});
    if (sink_.IsBinary())
    {
        // EncryptionType is written in binary files only.
        sink_.Leaf("EncryptionType", {int32_t{0}});
    }
    sink_.BeginNode("CreationTimeStamp", {});
    sink_.Leaf("Version", {int32_t{1000}});
    // The creation stamp is a fixed set of fields, so the output does not depend on the clock.
    const std::pair<const char*, int32_t> stamp[] = {{"Year", 1970},    {"Month", 1},  {"Day", 1},
                                                     {"Hour", 10},      {"Minute", 0}, {"Second", 0},
                                                     {"Millisecond", 0}};
    for (const auto& [name, value] : stamp)
    {
        sink_.Leaf(name, {value});
    }
    sink_.EndNode();
    sink_.Leaf("Creator", {std::string(kCreator)});
    sink_.EndNode();
}

void FbxDocumentWriter::BeginProperties()
{
    sink_.BeginNode("Properties70", {});
}

void FbxDocumentWriter::Property(std::string_view name, std::string_view type, std::string_view label,
                                 std::string_view flags, std::vector<FbxValue> values)
{
    // A P record is name, type, label and flags followed by the values; AmbientColor, for example,
    // ends up with seven properties.
    std::vector<FbxValue> properties{std::string(name), std::string(type), std::string(label),
                                     std::string(flags)};
    for (FbxValue& value : values)
    {
        properties.push_back(std::move(value));
    }
    sink_.Leaf("P", properties);
}

void FbxDocumentWriter::CollectAnimatedProperties()
{
    // Cleared first, so a second Write keeps no entries from curve nodes no longer in the layer.
    animated_.clear();
    const AnimStack* stack = scene_.GetAnimStack();
    if (!stack || !stack->Layer())
    {
        return;
    }
    for (const auto& curveNode : stack->Layer()->CurveNodes())
    {
        // Each key is the target object id paired with the property name the curve node drives,
        // such as "Lcl Translation".
        animated_.emplace(curveNode->TargetId(), curveNode->TargetProperty());
    }
}

std::string_view FbxDocumentWriter::AnimatableFlags(int64_t objectId, std::string_view property) const
{
    // "A+": animatable and animated, a curve node hangs on it.
    return animated_.contains({objectId, std::string(property)}) ? "A+" : "A";
}

std::pair<int64_t, int64_t> FbxDocumentWriter::AnimationSpan() const
{
    // The first and last key ticks of the layer, or 0 and 0 without a stack or layer.
    // GlobalSettings, AnimationStack and Takes all read the same span.
    const AnimStack* stack = scene_.GetAnimStack();
    if (!stack || !stack->Layer())
    {
        return {0, 0};
    }
    const auto [first, last] = stack->Layer()->KeySpan();
    return {first.Ticks(), last.Ticks()};
}

void FbxDocumentWriter::WriteGlobalSettings()
{
    const FbxGlobalSettings& settings = scene_.GetGlobalSettings();
    const auto [start, stop] = AnimationSpan();
    sink_.BeginNode("GlobalSettings", {});
    sink_.Leaf("Version", {int32_t{1000}});
    BeginProperties();
    // Axis indices 0, 1 and 2 stand for X, Y and Z, all with positive sign.
    Int("UpAxis", 1);
    Int("UpAxisSign", 1);
    Int("FrontAxis", 2);
    Int("FrontAxisSign", 1);
    Int("CoordAxis", 0);
    Int("CoordAxisSign", 1);
    Int("OriginalUpAxis", 1);
    Int("OriginalUpAxisSign", 1);
    Double("UnitScaleFactor", settings.unitScaleFactor);
    Double("OriginalUnitScaleFactor", settings.originalUnitScaleFactor);
    Property("AmbientColor", "ColorRGB", "Color", "", {0.0, 0.0, 0.0});
    Text("DefaultCamera", settings.defaultCamera);
    // The time mode is written as its enum's integer value.
    Enum("TimeMode", static_cast<int32_t>(settings.timeMode));
    Enum("TimeProtocol", 2);
    Enum("SnapOnFrameMode", 0);
    Time("TimeSpanStart", start);
    Time("TimeSpanStop", stop);
    Double("CustomFrameRate", settings.customFrameRate);
    Property("TimeMarker", "Compound", "", "", {});
    Int("CurrentTimeMarker", -1);
    EndProperties();
    sink_.EndNode();
}

void FbxDocumentWriter::WriteDocuments()
{
    sink_.BeginNode("Documents", {});
    sink_.Leaf("Count", {int32_t{1}});
    // The document has the fixed id 1, the scene's name and the class "Scene".
    sink_.BeginNode("Document", {int64_t{1}, std::string(scene_.Name()), std::string("Scene")});
    BeginProperties();
    Property("SourceObject", "object", "", "", {});
    const AnimStack* stack = scene_.GetAnimStack();
    // Without an animation stack, the active stack name is an empty string.
    Text("ActiveAnimStackName", stack ? stack->Name() : std::string());
    EndProperties();
    sink_.Leaf("RootNode", {kRootId});
    sink_.EndNode();
    sink_.EndNode();
}

void FbxDocumentWriter::WriteDefinitions()
{
    const AnimStack* stack = scene_.GetAnimStack();
    const AnimLayer* layer = stack ? stack->Layer() : nullptr;
    // Only what hangs below the root is written; a node made but never attached is left out.
    size_t models = 0;
    const auto& nodes = scene_.Nodes();
    // std::next assumes Nodes() holds at least its first entry, which is never counted, as in
    // WriteObjects and WriteConnections.
    for (auto node = std::next(nodes.begin()); node != nodes.end(); ++node)
    {
        models += node->IsInScene() ? 1 : 0;
    }
    size_t cameras = 0;
    for (const FbxCamera& camera : scene_.Cameras())
    {
        cameras += IsWritten(camera) ? 1 : 0;
    }
    size_t nulls = 0;
    for (const FbxNull& null : scene_.Nulls())
    {
        nulls += IsWritten(null) ? 1 : 0;
    }
    // In the SDK's order, each with the templates of the classes written (none for the last).
    const ObjectType types[] = {
        {"GlobalSettings", 1, {}},
        {"AnimationStack", stack ? 1u : 0u, {"FbxAnimStack"}},
        {"AnimationLayer", layer ? 1u : 0u, {"FbxAnimLayer"}},
        {"NodeAttribute", cameras + nulls, {cameras ? "FbxCamera" : "", nulls ? "FbxNull" : ""}},
        {"Model", models, {"FbxNode"}},
        {"AnimationCurveNode", layer ? layer->CurveNodes().size() : 0, {"FbxAnimCurveNode"}},
        {"AnimationCurve", layer ? CurveCount(*layer) : 0, {}},
    };

    // GlobalSettings counts as one; a camera node with a stack, a layer, two curve nodes and six
    // curves gives 1+1+1+1+1+2+6 = 13.
    int64_t total = 0;
    for (const ObjectType& type : types)
    {
        total += static_cast<int64_t>(type.count);
    }

    sink_.BeginNode("Definitions", {});
    sink_.Leaf("Version", {int32_t{100}});
    sink_.Leaf("Count", {static_cast<int32_t>(total)});
    for (const ObjectType& type : types)
    {
        // Types with no objects get no ObjectType block.
        if (type.count == 0)
        {
            continue;
        }
        sink_.BeginNode("ObjectType", {std::string(type.name)});
        sink_.Leaf("Count", {static_cast<int32_t>(type.count)});
        for (const char* templateClass : type.templates)
        {
            if (templateClass && *templateClass)
            {
                WritePropertyTemplate(sink_, templateClass);
            }
        }
        sink_.EndNode();
    }
    sink_.EndNode();
}

void FbxDocumentWriter::WriteObjects()
{
    sink_.BeginNode("Objects", {});
    for (const FbxCamera& camera : scene_.Cameras())
    {
        if (IsWritten(camera))
        {
            WriteNodeAttribute(camera);
        }
    }
    for (const FbxNull& null : scene_.Nulls())
    {
        if (IsWritten(null))
        {
            WriteNodeAttribute(null);
        }
    }
    const auto& nodes = scene_.Nodes();
    for (auto node = std::next(nodes.begin()); node != nodes.end(); ++node)
    {
        if (node->IsInScene())
        {
            WriteModel(*node);
        }
    }
    if (const AnimStack* stack = scene_.GetAnimStack())
    {
        WriteAnimation(*stack);
    }
    sink_.EndNode();
}

void FbxDocumentWriter::WriteNodeAttribute(const FbxCamera& camera)
{
    sink_.BeginObject("NodeAttribute",
                      {camera.Id(), sink_.ObjectName("NodeAttribute", camera.Name()), std::string("Camera")});
    BeginProperties();
    Enum("ResolutionFormat", camera.format);
    Enum("ApertureFormat", camera.apertureFormat);
    Enum("ApertureMode", camera.apertureMode);
    Double("FilmWidth", camera.filmWidth);
    Double("FilmHeight", camera.filmHeight);
    // A zero film height gives an aspect of 1 instead of a division by zero; 36 by 24 gives 1.5.
    Double("FilmAspectRatio", camera.filmHeight != 0.0 ? camera.filmWidth / camera.filmHeight : 1.0);
    Double("FilmSqueezeRatio", camera.squeezeRatio);
    Property("FieldOfView", "FieldOfView", "", "A", {camera.fieldOfView});
    Property("FieldOfViewX", "FieldOfViewX", "", "A", {camera.fieldOfViewX});
    Property("FieldOfViewY", "FieldOfViewY", "", "A", {camera.fieldOfViewY});
    // FocalLength is the one camera field flagged A+ when a curve node targets it.
    Property("FocalLength", "Number", "", AnimatableFlags(camera.Id(), "FocalLength"), {camera.focalLength});
    Number("FilmOffsetX", camera.filmOffsetX, true);
    Number("FilmOffsetY", camera.filmOffsetY, true);
    Double("NearPlane", camera.nearPlane);
    Double("FarPlane", camera.farPlane);
    Enum("CameraProjectionType", camera.projectionType);
    Enum("FocusSource", camera.focusSource);
    // FocusDistance is written with the animatable flags only when the camera enables it.
    if (camera.focusDistanceAnimatable)
    {
        Property("FocusDistance", "Number", "", AnimatableFlags(camera.Id(), "FocusDistance"),
                 {camera.focusDistance});
    }
    else
    {
        Number("FocusDistance", camera.focusDistance, false);
    }
    Double("AspectWidth", camera.aspectWidth);
    Double("AspectHeight", camera.aspectHeight);
    EndProperties();
    sink_.Leaf("TypeFlags", {std::string("Camera")});
    sink_.Leaf("GeometryVersion", {int32_t{124}});
    sink_.Leaf("Position", {0.0, 0.0, 0.0});
    sink_.Leaf("Up", {0.0, 1.0, 0.0});
    sink_.Leaf("LookAt", {0.0, 0.0, 0.0});
    sink_.Leaf("ShowInfoOnMoving", {int32_t{1}});
    sink_.Leaf("ShowAudio", {int32_t{0}});
    sink_.Leaf("AudioColor", {0.0, 1.0, 0.0});
    sink_.Leaf("CameraOrthoZoom", {1.0});
    sink_.EndNode();
}

void FbxDocumentWriter::WriteNodeAttribute(const FbxNull& null)
{
    sink_.BeginObject("NodeAttribute",
                      {null.Id(), sink_.ObjectName("NodeAttribute", null.Name()), std::string("Null")});
    sink_.Leaf("TypeFlags", {std::string("Null")});
    sink_.EndNode();
}

void FbxDocumentWriter::WriteModel(const FbxNode& node)
{
    const FbxNodeAttribute* attribute = node.GetNodeAttribute();
    // The model subtype is "Camera" for a camera attribute and "Null" otherwise, including when
    // there is no attribute.
    const bool camera = attribute && attribute->Type() == AttributeType::Camera;
    sink_.BeginObject("Model", {node.Id(), sink_.ObjectName("Model", node.Name()),
                                std::string(camera ? "Camera" : "Null")});
    sink_.Leaf("Version", {int32_t{232}});
    BeginProperties();
    Int("DefaultAttributeIndex", 0);
    // The node id is passed so each transform vector can carry A+ when animated.
    Vector(node.Id(), "Lcl Translation", node.lclTranslation);
    Vector(node.Id(), "Lcl Rotation", node.lclRotation);
    Vector(node.Id(), "Lcl Scaling", node.lclScaling);
    EndProperties();
    sink_.Leaf("Shading", {true});
    sink_.Leaf("Culling", {std::string("CullingOff")});
    sink_.EndNode();
}

void FbxDocumentWriter::WriteAnimation(const AnimStack& stack)
{
    const auto [start, stop] = AnimationSpan();
    sink_.BeginObject("AnimationStack",
                      {stack.Id(), sink_.ObjectName("AnimStack", stack.Name()), std::string()});
    BeginProperties();
    // The local and reference ranges both use the layer's key span.
    Time("LocalStart", start);
    Time("LocalStop", stop);
    Time("ReferenceStart", start);
    Time("ReferenceStop", stop);
    EndProperties();
    sink_.EndNode();
    const AnimLayer* layer = stack.Layer();
    // Without a layer only the stack is written; Definitions then counts no layer, curve nodes or
    // curves.
    if (!layer)
    {
        return;
    }
    sink_.BeginObject("AnimationLayer",
                      {layer->Id(), sink_.ObjectName("AnimLayer", layer->Name()), std::string()});
    sink_.EndNode();
    // All curve nodes come first, then the curves, in the same order CurveCount walks them.
    for (const auto& curveNode : layer->CurveNodes())
    {
        WriteCurveNode(*curveNode);
    }
    for (const auto& curveNode : layer->CurveNodes())
    {
        for (const auto& channel : curveNode->Channels())
        {
            if (channel.curve)
            {
                WriteCurve(*channel.curve);
            }
        }
    }
}

void FbxDocumentWriter::WriteCurveNode(const AnimCurveNode& curveNode)
{
    sink_.BeginObject("AnimationCurveNode",
                      {curveNode.Id(), sink_.ObjectName("AnimCurveNode", curveNode.Name()), std::string()});
    BeginProperties();
    for (const auto& channel : curveNode.Channels())
    {
        // Each channel's default uses the "d|" name that WriteConnections gives its curve's OP
        // link.
        Number("d|" + channel.name, channel.defaultValue, true);
    }
    EndProperties();
    sink_.EndNode();
}

void FbxDocumentWriter::WriteCurve(const AnimCurve& curve)
{
    std::vector<int64_t> times;
    std::vector<float> values;
    times.reserve(curve.KeyCount());
    values.reserve(curve.KeyCount());
    // flags ends as the last key's interpolation and tangent bits; with no keys it stays 0.
    int32_t flags = 0;
    for (const AnimCurveKey& key : curve.Keys())
    {
        times.push_back(key.time.Ticks());
        // Key values are narrowed to float for KeyValueFloat.
        values.push_back(static_cast<float>(key.value));
        flags = static_cast<int32_t>(key.interpolation) | static_cast<int32_t>(key.tangentMode);
    }
    // One attribute set shared by every key: right slope, next left slope, packed default weights
    // (1/3 each) and zero velocity.
    // Binary files store the packed weights' bits in the float array; text files show the packed word as
    // the integer it is, as the SDK writes it (its float would read as 4.1e-31).
    constexpr int32_t kPackedWeights = 218434821;
    const FbxValue attributeData =
        sink_.IsBinary()
            ? FbxValue(std::vector<float>{0.0f, 0.0f, std::bit_cast<float>(kPackedWeights), 0.0f})
            : FbxValue(std::vector<int32_t>{0, 0, kPackedWeights, 0});

    // Curve objects are written with an empty name.
    sink_.BeginObject("AnimationCurve", {curve.Id(), sink_.ObjectName("AnimCurve", ""), std::string()});
    // The first key's value, or 0 for a curve without keys.
    sink_.Leaf("Default", {values.empty() ? 0.0 : static_cast<double>(values.front())});
    sink_.Leaf("KeyVer", {int32_t{4009}});
    sink_.Leaf("KeyTime", {std::move(times)});
    sink_.Leaf("KeyValueFloat", {std::move(values)});
    // A single flag entry, which KeyAttrRefCount applies to all keys: five keys give a count of
    // {5}.
    sink_.Leaf("KeyAttrFlags", {std::vector<int32_t>{flags}});
    sink_.Leaf("KeyAttrDataFloat", {attributeData});
    sink_.Leaf("KeyAttrRefCount", {std::vector<int32_t>{static_cast<int32_t>(curve.KeyCount())}});
    sink_.EndNode();
}

void FbxDocumentWriter::WriteConnections()
{
    sink_.BeginNode("Connections", {});
    const auto objectToObject = [this](int64_t child, int64_t parent) {
        // An OO record lists the child id, then the parent id.
        sink_.Leaf("C", {std::string("OO"), child, parent});
    };
    const auto objectToProperty = [this](int64_t child, int64_t parent, const std::string& property) {
        // An OP record links the child to a named property of the parent.
        sink_.Leaf("C", {std::string("OP"), child, parent, property});
    };

    const auto& nodes = scene_.Nodes();
    for (auto node = std::next(nodes.begin()); node != nodes.end(); ++node)
    {
        if (!node->IsInScene())
        {
            continue;
        }
        // Parent() is dereferenced without a check, so every node in the scene must have a parent.
        objectToObject(node->Id(), node->Parent()->Id());
        if (const FbxNodeAttribute* attribute = node->GetNodeAttribute())
        {
            objectToObject(attribute->Id(), node->Id());
        }
    }
    // A stack without a layer gets no connections.
    if (const AnimStack* stack = scene_.GetAnimStack(); stack && stack->Layer())
    {
        const AnimLayer& layer = *stack->Layer();
        objectToObject(layer.Id(), stack->Id());
        for (const auto& curveNode : layer.CurveNodes())
        {
            objectToObject(curveNode->Id(), layer.Id());
            // This links the curve node to the target property that animated_ recorded for the A+
            // flags.
            objectToProperty(curveNode->Id(), curveNode->TargetId(), curveNode->TargetProperty());
            for (const auto& channel : curveNode->Channels())
            {
                if (channel.curve)
                {
                    objectToProperty(channel.curve->Id(), curveNode->Id(), "d|" + channel.name);
                }
            }
        }
    }
    sink_.EndNode();
}

void FbxDocumentWriter::WriteTakes()
{
    const AnimStack* stack = scene_.GetAnimStack();
    sink_.BeginNode("Takes", {});
    sink_.Leaf("Current", {stack ? stack->Name() : std::string()});
    if (stack)
    {
        const auto [start, stop] = AnimationSpan();
        // Spaces become underscores: "Take 001" gives "Take_001.tak".
        std::string fileName = stack->Name() + ".tak";
        for (char& c : fileName)
        {
            if (c == ' ')
            {
                c = '_';
            }
        }
        sink_.BeginNode("Take", {stack->Name()});
        sink_.Leaf("FileName", {fileName});
        // Local and reference time are the same tick span, written as two 64-bit integers.
        sink_.Leaf("LocalTime", {start, stop});
        sink_.Leaf("ReferenceTime", {start, stop});
        sink_.EndNode();
    }
    sink_.EndNode();
}

} // namespace zu::dlvo::exporter::fbx
