#pragma once

#include "export/outputs/fbx/FbxAMatrix.h"
#include "export/outputs/fbx/FbxAnimation.h"
#include "export/outputs/fbx/FbxTime.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace zu::dlvo::exporter::fbx
{

// Scene-wide settings: axes (Y up, Z front, X right), unit (centimetres), time mode and default camera.
struct FbxGlobalSettings
{
    TimeMode timeMode = TimeMode::Default;
    // The rate of TimeMode::Custom; written for every mode.
    double customFrameRate = 24.0;
    // Centimetres per unit of the scene.
    double unitScaleFactor = 1.0;
    double originalUnitScaleFactor = 1.0;
    std::string defaultCamera;
};

enum class AttributeType
{
    Camera,
    Null,
};

class FbxNodeAttribute
{
public:
    FbxNodeAttribute(int64_t id, std::string name) : id_(id), name_(std::move(name)) {}
    virtual ~FbxNodeAttribute() = default;
    virtual AttributeType Type() const = 0;

    int64_t Id() const { return id_; }
    const std::string& Name() const { return name_; }

    // The first node the attribute was set on, or null.
    const class FbxNode* Owner() const { return owner_; }
    void SetOwner(const class FbxNode* node)
    {
        if (!owner_)
        {
            owner_ = node;
        }
    }

private:
    int64_t id_;
    std::string name_;
    const class FbxNode* owner_ = nullptr;
};

class FbxNull final : public FbxNodeAttribute
{
public:
    using FbxNodeAttribute::FbxNodeAttribute;
    AttributeType Type() const override { return AttributeType::Null; }
};

// A perspective camera; sizes of the film in inches, angles in degrees, lengths in millimetres.
class FbxCamera final : public FbxNodeAttribute
{
public:
    using FbxNodeAttribute::FbxNodeAttribute;
    AttributeType Type() const override { return AttributeType::Camera; }

    int format = 5;         // HD
    int apertureFormat = 0; // custom aperture
    int apertureMode = 3;   // focal length
    double filmWidth = 0.816;
    double filmHeight = 0.612;
    double squeezeRatio = 1.0;
    double fieldOfView = 40.0;
    double fieldOfViewX = 40.0;
    double fieldOfViewY = 40.0;
    double focalLength = 35.0;
    double filmOffsetX = 0.0;
    double filmOffsetY = 0.0;
    int projectionType = 0;
    double nearPlane = 10.0;
    double farPlane = 4000.0;
    int focusSource = 0;
    double focusDistance = 200.0;
    bool focusDistanceAnimatable = false;
    double aspectWidth = 1920.0;
    double aspectHeight = 1080.0;

    // The focal length that gives the horizontal field of view on the film width.
    double ComputeFocalLength(double horizontalFieldOfViewDegrees) const;
};

class FbxNode
{
public:
    FbxNode(int64_t id, std::string name) : id_(id), name_(std::move(name)) {}

    int64_t Id() const { return id_; }
    const std::string& Name() const { return name_; }

    Vector3 lclTranslation{0.0, 0.0, 0.0};
    Vector3 lclRotation{0.0, 0.0, 0.0};
    Vector3 lclScaling{1.0, 1.0, 1.0};

    void SetNodeAttribute(FbxNodeAttribute* attribute)
    {
        attribute_ = attribute;
        if (attribute)
        {
            attribute->SetOwner(this);
        }
    }
    FbxNodeAttribute* GetNodeAttribute() const { return attribute_; }

    void AddChild(FbxNode* child);
    const std::vector<FbxNode*>& Children() const { return children_; }
    FbxNode* Parent() const { return parent_; }
    // Whether the node hangs below the scene's root (the root itself included). Only such nodes, and the
    // attributes they own, are written.
    bool IsInScene() const;

private:
    int64_t id_;
    std::string name_;
    FbxNodeAttribute* attribute_ = nullptr;
    FbxNode* parent_ = nullptr;
    std::vector<FbxNode*> children_;
};

// Owns every object of one document. Nodes and attributes live in deques, so a point cloud of a million
// nodes costs one allocation per block, not per node, and their addresses stay put.
class FbxScene
{
public:
    explicit FbxScene(std::string name);
    FbxScene(const FbxScene&) = delete;
    FbxScene& operator=(const FbxScene&) = delete;

    const std::string& Name() const { return name_; }
    FbxGlobalSettings& GetGlobalSettings() { return settings_; }
    const FbxGlobalSettings& GetGlobalSettings() const { return settings_; }
    FbxNode* GetRootNode() { return &nodes_.front(); }
    const FbxNode* GetRootNode() const { return &nodes_.front(); }

    FbxNode* CreateNode(std::string name);
    FbxCamera* CreateCamera(std::string name);
    FbxNull* CreateNull(std::string name);
    AnimStack* CreateAnimStack(std::string name);
    AnimLayer* CreateAnimLayer(AnimStack& stack, std::string name);

    // The curve node of an animatable property, made on first request with the property's channels.
    // Node properties: "Lcl Translation", "Lcl Rotation", "Lcl Scaling"; camera properties:
    // "FocalLength", "FocusDistance". Null for any other property.
    AnimCurveNode* GetCurveNode(AnimLayer& layer, const FbxNode& node, const std::string& property);
    AnimCurveNode* GetCurveNode(AnimLayer& layer, const FbxCamera& camera, const std::string& property);
    // The channel's curve, made on first request.
    AnimCurve* GetCurve(AnimCurveNode& curveNode, const std::string& channel);

    // Nodes made so far, the root excluded, whether attached or not.
    size_t NodeCount() const { return nodes_.size() - 1; }
    const std::deque<FbxNode>& Nodes() const { return nodes_; }
    const std::deque<FbxCamera>& Cameras() const { return cameras_; }
    const std::deque<FbxNull>& Nulls() const { return nulls_; }
    const AnimStack* GetAnimStack() const { return stack_.get(); }

private:
    int64_t NextId() { return nextId_++; }

    std::string name_;
    int64_t nextId_ = 1000000;
    FbxGlobalSettings settings_;
    std::deque<FbxNode> nodes_;
    std::deque<FbxCamera> cameras_;
    std::deque<FbxNull> nulls_;
    std::unique_ptr<AnimStack> stack_;
};

} // namespace zu::dlvo::exporter::fbx
