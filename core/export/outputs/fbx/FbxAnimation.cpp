/*
 * Holds FBX animation data as a tree: a stack owns one layer, the layer owns curve nodes, each
 * node owns one optional curve per channel, and each curve holds keys in the order added. A key is
 * appended with KeyAdd and then filled in with KeySet. KeySpan scans every key of every curve.
 */
#include "export/outputs/fbx/FbxAnimation.h"

#include <algorithm>

namespace zu::dlvo::exporter::fbx
{

size_t AnimCurve::KeyAdd(FbxTime time)
{
    keys_.push_back(AnimCurveKey{time});
    // Keys are only appended, so a returned index stays valid for KeySet and KeyAt.
    return keys_.size() - 1;
}

void AnimCurve::KeySet(size_t index, FbxTime time, double value, Interpolation interpolation,
                       TangentMode tangent)
{
    // at() throws std::out_of_range for an index past the end, rather than writing outside the
    // vector.
    AnimCurveKey& key = keys_.at(index);
    key.time = time;
    key.value = value;
    key.interpolation = interpolation;
    key.tangentMode = tangent;
}

AnimCurve* AnimCurveNode::GetCurve(const std::string& channel) const
{
    for (const Channel& entry : channels_)
    {
        // The first channel with the name wins, so a duplicate channel added later is never
        // returned.
        if (entry.name == channel)
        {
            return entry.curve.get();
        }
    }
    return nullptr;
}

AnimCurve* AnimCurveNode::CreateCurve(const std::string& channel, int64_t id)
{
    for (Channel& entry : channels_)
    {
        if (entry.name == channel)
        {
            // An existing curve is kept, and the id passed in is then ignored.
            if (!entry.curve)
            {
                entry.curve = std::make_unique<AnimCurve>(id);
            }
            return entry.curve.get();
        }
    }
    return nullptr;
}

AnimCurveNode& AnimLayer::AddCurveNode(std::unique_ptr<AnimCurveNode> node)
{
    curveNodes_.push_back(std::move(node));
    return *curveNodes_.back();
}

AnimCurveNode* AnimLayer::FindCurveNode(int64_t targetId, const std::string& property) const
{
    for (const auto& node : curveNodes_)
    {
        if (node->TargetId() == targetId && node->TargetProperty() == property)
        {
            return node.get();
        }
    }
    return nullptr;
}

std::pair<FbxTime, FbxTime> AnimLayer::KeySpan() const
{
    bool any = false;
    FbxTime first;
    FbxTime last;
    for (const auto& node : curveNodes_)
    {
        for (const auto& channel : node->Channels())
        {
            if (channel.curve)
            {
                for (const AnimCurveKey& key : channel.curve->Keys())
                {
                    // The first key seeds both ends; without any keys, both times stay
                    // default-constructed.
                    first = any ? std::min(first, key.time) : key.time;
                    last = any ? std::max(last, key.time) : key.time;
                    any = true;
                }
            }
        }
    }
    return {first, last};
}

AnimLayer& AnimStack::AddMember(std::unique_ptr<AnimLayer> layer)
{
    // Replaces any earlier layer, destroying it, so references to the old layer become invalid.
    layer_ = std::move(layer);
    return *layer_;
}

} // namespace zu::dlvo::exporter::fbx
