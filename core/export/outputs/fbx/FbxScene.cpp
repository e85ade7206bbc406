/*
 * Builds and links the objects of one scene: nodes, cameras, nulls, one animation stack and its
 * layers, curve nodes and curves. Each object's id comes from a single increasing counter, apart
 * from the root, which the constructor makes with id 0. AddChild links nodes into a tree, and
 * IsInScene walks parent links up to see whether the top is that root. GetCurveNode and GetCurve
 * return an existing entry or make one, and a new curve node takes its channel defaults from the
 * object's values at that moment.
 */
#include "export/outputs/fbx/FbxScene.h"

#include <cmath>
#include <numbers>

namespace zu::dlvo::exporter::fbx
{
namespace
{

// Film sizes are held in inches and focal lengths in millimetres, so the film width is converted
// with this before the lens formula.
constexpr double kMillimetresPerInch = 25.4;

// Channels are added in X, Y, Z order from components 0, 1 and 2 of the defaults.
void AddVectorChannels(AnimCurveNode& curveNode, const Vector3& defaults)
{
    curveNode.AddChannel("X", defaults[0]);
    curveNode.AddChannel("Y", defaults[1]);
    curveNode.AddChannel("Z", defaults[2]);
}

} // namespace

// Pinhole relation f = w / (2 tan(fov/2)); multiplying degrees by pi/360 gives the half angle in
// radians directly. Example: 40 degrees on the 0.816 in film width is 20.7264 mm / (2 * tan 20
// degrees) = 20.7264 / 0.7279, about 28.5 mm.
double FbxCamera::ComputeFocalLength(double horizontalFieldOfViewDegrees) const
{
    const double halfAngle = horizontalFieldOfViewDegrees * std::numbers::pi / 360.0;
    return filmWidth * kMillimetresPerInch / (2.0 * std::tan(halfAngle));
}

// Only sets the child's parent and appends it. Nothing detaches the child from an earlier parent's
// list or checks for a repeat, so callers attach each node once.
void FbxNode::AddChild(FbxNode* child)
{
    child->parent_ = this;
    children_.push_back(child);
}

// Stops at the first node with no parent and assumes the parent links form no cycle; the root
// itself has no parent and id 0, so it counts as in the scene.
bool FbxNode::IsInScene() const
{
    const FbxNode* node = this;
    while (node->parent_)
    {
        node = node->parent_;
    }
    return node->id_ == 0;
}

// GetRootNode reads nodes_.front() and NodeCount subtracts one, so the root must stay the first
// element of the deque.
FbxScene::FbxScene(std::string name) : name_(std::move(name))
{
    // The root node has the id 0 that connections to the scene use.
    nodes_.emplace_back(0, "RootNode");
}

// Deque emplace_back never moves existing elements, so every pointer handed out here stays valid
// for the scene's lifetime.
FbxNode* FbxScene::CreateNode(std::string name)
{
    return &nodes_.emplace_back(NextId(), std::move(name));
}

FbxCamera* FbxScene::CreateCamera(std::string name)
{
    return &cameras_.emplace_back(NextId(), std::move(name));
}

FbxNull* FbxScene::CreateNull(std::string name)
{
    return &nulls_.emplace_back(NextId(), std::move(name));
}

// A second call replaces the stack, and pointers obtained from the first call no longer point to a
// live stack.
AnimStack* FbxScene::CreateAnimStack(std::string name)
{
    stack_ = std::make_unique<AnimStack>(NextId(), std::move(name));
    return stack_.get();
}

AnimLayer* FbxScene::CreateAnimLayer(AnimStack& stack, std::string name)
{
    return &stack.AddMember(std::make_unique<AnimLayer>(NextId(), std::move(name)));
}

// Lookup is by owner id and property name, so repeated calls return the same curve node. Example:
// "Lcl Rotation" gets the name "R" and channels X, Y, Z seeded from lclRotation.
AnimCurveNode* FbxScene::GetCurveNode(AnimLayer& layer, const FbxNode& node, const std::string& property)
{
    if (AnimCurveNode* existing = layer.FindCurveNode(node.Id(), property))
    {
        return existing;
    }
    const Vector3* defaults = property == "Lcl Translation" ? &node.lclTranslation
                              : property == "Lcl Rotation"  ? &node.lclRotation
                              : property == "Lcl Scaling"   ? &node.lclScaling
                                                            : nullptr;
    if (!defaults)
    {
        return nullptr;
    }
    // Only the three supported properties get this far, so the final "S" case means "Lcl Scaling".
    const std::string name = property == "Lcl Translation" ? "T" : property == "Lcl Rotation" ? "R" : "S";
    auto curveNode = std::make_unique<AnimCurveNode>(NextId(), name, node.Id(), property);
    AddVectorChannels(*curveNode, *defaults);
    return &layer.AddCurveNode(std::move(curveNode));
}

AnimCurveNode* FbxScene::GetCurveNode(AnimLayer& layer, const FbxCamera& camera, const std::string& property)
{
    if (AnimCurveNode* existing = layer.FindCurveNode(camera.Id(), property))
    {
        return existing;
    }
    double defaultValue = 0.0;
    if (property == "FocalLength")
    {
        defaultValue = camera.focalLength;
    }
    else if (property == "FocusDistance" && camera.focusDistanceAnimatable)
    {
        defaultValue = camera.focusDistance;
    }
    else
    {
        return nullptr;
    }
    // Camera curve nodes use the property name for the node and for its single channel, which the
    // caller must then pass to GetCurve.
    auto curveNode = std::make_unique<AnimCurveNode>(NextId(), property, camera.Id(), property);
    curveNode->AddChannel(property, defaultValue);
    return &layer.AddCurveNode(std::move(curveNode));
}

// The curve's id is drawn only when a new curve is made, so repeat requests do not use up ids.
AnimCurve* FbxScene::GetCurve(AnimCurveNode& curveNode, const std::string& channel)
{
    if (AnimCurve* existing = curveNode.GetCurve(channel))
    {
        return existing;
    }
    return curveNode.CreateCurve(channel, NextId());
}

} // namespace zu::dlvo::exporter::fbx
