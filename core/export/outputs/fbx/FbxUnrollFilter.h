#pragma once

#include "export/outputs/fbx/FbxAMatrix.h"

#include <vector>

namespace zu::dlvo::exporter::fbx
{

class AnimCurveNode;

// Keeps XYZ Euler rotation keys continuous: every key after the first is replaced by the equivalent
// rotation nearest the key before it. Equivalent rotations are (x, y, z) + 360 (a, b, c) and
// (x + 180, 180 - y, z + 180) + 360 (a, b, c) for whole a, b, c.
class FbxAnimCurveFilterUnroll
{
public:
    void SetForceAutoTangents(bool force) { forceAutoTangents_ = force; }
    bool ForceAutoTangents() const { return forceAutoTangents_; }

    // Unrolls the keys in place.
    void Apply(std::vector<Vector3>& keys) const;

    // Unrolls the three channels "X", "Y", "Z" of a rotation curve node, which must hold keys at the same
    // times; a node without three equally long curves is left as it is and gives false.
    bool Apply(AnimCurveNode& rotation) const;

    // The equivalent of `key` nearest `previous`.
    static Vector3 Nearest(const Vector3& key, const Vector3& previous);

private:
    bool forceAutoTangents_ = false;
};

} // namespace zu::dlvo::exporter::fbx
