#pragma once

#include "export/outputs/fbx/FbxTime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zu::dlvo::exporter::fbx
{

// Key attribute bits as the file stores them.
enum class Interpolation : int32_t
{
    Constant = 0x00000002,
    Linear = 0x00000004,
    Cubic = 0x00000008,
};

enum class TangentMode : int32_t
{
    Auto = 0x00000100,
    User = 0x00000400,
};

struct AnimCurveKey
{
    FbxTime time;
    // Kept in double so that filters work on the exact values; the file stores floats.
    double value = 0.0;
    Interpolation interpolation = Interpolation::Linear;
    TangentMode tangentMode = TangentMode::Auto;
};

// The keys of one channel, in the order added.
class AnimCurve
{
public:
    explicit AnimCurve(int64_t id) : id_(id) {}

    int64_t Id() const { return id_; }

    // Keys are added between these two calls; nothing needs undoing, they only mark the intent.
    void KeyModifyBegin() { modifying_ = true; }
    void KeyModifyEnd() { modifying_ = false; }

    // Appends a key at the time and returns its index.
    size_t KeyAdd(FbxTime time);
    // Sets the key's value and attributes (no tangent weights, default velocities).
    void KeySet(size_t index, FbxTime time, double value, Interpolation interpolation, TangentMode tangent);

    size_t KeyCount() const { return keys_.size(); }
    const AnimCurveKey& KeyAt(size_t index) const { return keys_[index]; }
    AnimCurveKey& KeyAt(size_t index) { return keys_[index]; }
    const std::vector<AnimCurveKey>& Keys() const { return keys_; }

private:
    int64_t id_;
    bool modifying_ = false;
    std::vector<AnimCurveKey> keys_;
};

// The animated channels of one property ("T" with "X", "Y", "Z"; "FocalLength" with "FocalLength").
class AnimCurveNode
{
public:
    struct Channel
    {
        std::string name;
        double defaultValue = 0.0;
        std::unique_ptr<AnimCurve> curve;
    };

    AnimCurveNode(int64_t id, std::string name, int64_t targetId, std::string targetProperty)
        : id_(id), name_(std::move(name)), targetId_(targetId), targetProperty_(std::move(targetProperty))
    {
    }

    int64_t Id() const { return id_; }
    const std::string& Name() const { return name_; }
    int64_t TargetId() const { return targetId_; }
    const std::string& TargetProperty() const { return targetProperty_; }

    void AddChannel(std::string name, double defaultValue)
    {
        channels_.push_back({std::move(name), defaultValue, {}});
    }
    const std::vector<Channel>& Channels() const { return channels_; }
    // The channel's curve, or null when the channel does not exist or has none yet.
    AnimCurve* GetCurve(const std::string& channel) const;
    // The channel's curve, made with the given id when missing; null when the channel does not exist.
    AnimCurve* CreateCurve(const std::string& channel, int64_t id);

private:
    int64_t id_;
    std::string name_;
    int64_t targetId_;
    std::string targetProperty_;
    std::vector<Channel> channels_;
};

// The one layer of the one stack a scene animates on.
class AnimLayer
{
public:
    AnimLayer(int64_t id, std::string name) : id_(id), name_(std::move(name)) {}
    int64_t Id() const { return id_; }
    const std::string& Name() const { return name_; }

    const std::vector<std::unique_ptr<AnimCurveNode>>& CurveNodes() const { return curveNodes_; }
    AnimCurveNode& AddCurveNode(std::unique_ptr<AnimCurveNode> node);
    // The curve node animating a property of an object, or null.
    AnimCurveNode* FindCurveNode(int64_t targetId, const std::string& property) const;

    // The earliest and latest key of every curve; (0, 0) without keys.
    std::pair<FbxTime, FbxTime> KeySpan() const;

private:
    int64_t id_;
    std::string name_;
    std::vector<std::unique_ptr<AnimCurveNode>> curveNodes_;
};

class AnimStack
{
public:
    AnimStack(int64_t id, std::string name) : id_(id), name_(std::move(name)) {}
    int64_t Id() const { return id_; }
    const std::string& Name() const { return name_; }
    AnimLayer* Layer() const { return layer_.get(); }
    AnimLayer& AddMember(std::unique_ptr<AnimLayer> layer);

private:
    int64_t id_;
    std::string name_;
    std::unique_ptr<AnimLayer> layer_;
};

} // namespace zu::dlvo::exporter::fbx
