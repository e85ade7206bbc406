#pragma once

#include "export/outputs/fbx/FbxNodeSink.h"
#include "export/outputs/fbx/FbxScene.h"

#include <array>
#include <set>
#include <string>
#include <utility>

namespace zu::dlvo::exporter::fbx
{

// Walks a scene and hands the document to a sink: header extension, global settings, documents,
// references, definitions, objects, connections and takes, in the order readers expect.
class FbxDocumentWriter
{
public:
    FbxDocumentWriter(const FbxScene& scene, FbxNodeSink& sink) : scene_(scene), sink_(sink) {}

    void Write();

    // The fixed identity of every file: readers do not check it, and equal scenes give equal files.
    static constexpr const char* kCreationTime = "1970-01-01 10:00:00:000";
    static constexpr const char* kCreator = "ZuDelvo FBX export";

private:
    void WriteHeaderExtension();
    void WriteGlobalSettings();
    void WriteDocuments();
    void WriteDefinitions();
    void WriteObjects();
    void WriteNodeAttribute(const FbxCamera& camera);
    void WriteNodeAttribute(const FbxNull& null);
    void WriteModel(const FbxNode& node);
    void WriteAnimation(const AnimStack& stack);
    void WriteCurveNode(const AnimCurveNode& curveNode);
    void WriteCurve(const AnimCurve& curve);
    void WriteConnections();
    void WriteTakes();

    void BeginProperties();
    void EndProperties() { sink_.EndNode(); }
    void Property(std::string_view name, std::string_view type, std::string_view label,
                  std::string_view flags, std::vector<FbxValue> values);
    void Int(std::string_view name, int32_t value) { Property(name, "int", "Integer", "", {value}); }
    void Enum(std::string_view name, int32_t value) { Property(name, "enum", "", "", {value}); }
    void Double(std::string_view name, double value) { Property(name, "double", "Number", "", {value}); }
    void Number(std::string_view name, double value, bool animatable)
    {
        Property(name, "Number", "", animatable ? "A" : "", {value});
    }
    void Time(std::string_view name, int64_t ticks) { Property(name, "KTime", "Time", "", {ticks}); }
    void Text(std::string_view name, std::string value)
    {
        Property(name, "KString", "", "", {std::move(value)});
    }
    void Vector(int64_t objectId, std::string_view name, const Vector3& value)
    {
        Property(name, name, "", AnimatableFlags(objectId, name), {value[0], value[1], value[2]});
    }

    struct ObjectType
    {
        const char* name;
        size_t count;
        std::array<const char*, 2> templates;
    };

    void CollectAnimatedProperties();
    std::string_view AnimatableFlags(int64_t objectId, std::string_view property) const;
    std::pair<int64_t, int64_t> AnimationSpan() const;

    const FbxScene& scene_;
    FbxNodeSink& sink_;
    // (object id, property) of every property a curve node animates.
    std::set<std::pair<int64_t, std::string>> animated_;
};

} // namespace zu::dlvo::exporter::fbx
