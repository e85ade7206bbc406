/*
 * Makes a run of XYZ Euler rotation keys continuous. Each key is replaced, in order, by whichever
 * equivalent rotation lies nearest the key before it, which has already been replaced. The vector
 * overload does the work. The curve-node overload copies the three channels into that vector,
 * unrolls it and writes the values back, optionally switching every key's tangents to Auto. The
 * first key is never changed.
 */
#include "export/outputs/fbx/FbxUnrollFilter.h"

#include "export/outputs/fbx/FbxAnimation.h"

#include <cmath>

namespace zu::dlvo::exporter::fbx
{
namespace
{

// The whole turns added to `value` that bring it nearest `target`.
double ShiftedNear(double value, double target)
{
    // Rounding the gap in whole turns picks the nearest copy; e.g. value 350, target 10: (10 -
    // 350) / 360 = -0.94, rounds to -1, giving -10.
    return value + 360.0 * std::round((target - value) / 360.0);
}

// Each axis is shifted on its own, so the three turn counts are chosen independently.
Vector3 ShiftedNear(const Vector3& key, const Vector3& target)
{
    return {ShiftedNear(key[0], target[0]), ShiftedNear(key[1], target[1]), ShiftedNear(key[2], target[2])};
}

// Plain squared Euclidean distance in degrees; it only ranks candidates, so no root is taken.
double SquaredDistance(const Vector3& a, const Vector3& b)
{
    double sum = 0.0;
    for (int i = 0; i < 3; ++i)
    {
        sum += (a[i] - b[i]) * (a[i] - b[i]);
    }
    return sum;
}

} // namespace

// Two families are tried: the key with whole turns added, and its flipped form (x + 180, 180 - y,
// z + 180) with whole turns added. E.g. key (0, 170, 0) against previous (180, 10, 180): the
// flipped form is exactly the previous key, distance 0, so it wins.
Vector3 FbxAnimCurveFilterUnroll::Nearest(const Vector3& key, const Vector3& previous)
{
    const Vector3 direct = ShiftedNear(key, previous);
    const Vector3 flipped = ShiftedNear(Vector3{key[0] + 180.0, 180.0 - key[1], key[2] + 180.0}, previous);
    // Strict less-than, so on a tie the direct form is kept.
    return SquaredDistance(flipped, previous) < SquaredDistance(direct, previous) ? flipped : direct;
}

void FbxAnimCurveFilterUnroll::Apply(std::vector<Vector3>& keys) const
{
    // Starting at 1 leaves the first key as the anchor; empty or single-key input is left
    // unchanged.
    for (size_t i = 1; i < keys.size(); ++i)
    {
        keys[i] = Nearest(keys[i], keys[i - 1]);
    }
}

bool FbxAnimCurveFilterUnroll::Apply(AnimCurveNode& rotation) const
{
    AnimCurve* curves[3] = {rotation.GetCurve("X"), rotation.GetCurve("Y"), rotation.GetCurve("Z")};
    // A missing channel leaves the node untouched; nothing has been written yet.
    if (!curves[0] || !curves[1] || !curves[2])
    {
        return false;
    }
    // Keys are paired by index across channels, so all three channels must have the same count.
    const size_t count = curves[0]->KeyCount();
    if (curves[1]->KeyCount() != count || curves[2]->KeyCount() != count)
    {
        return false;
    }

    std::vector<Vector3> keys(count);
    for (size_t i = 0; i < count; ++i)
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            keys[i][axis] = curves[axis]->KeyAt(i).value;
        }
    }
    // Write-back happens only after the whole run is unrolled, because each key depends on the
    // already unrolled one before it.
    Apply(keys);
    for (size_t i = 0; i < count; ++i)
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            AnimCurveKey& key = curves[axis]->KeyAt(i);
            key.value = keys[i][axis];
            if (forceAutoTangents_)
            {
                key.tangentMode = TangentMode::Auto;
            }
        }
    }
    return true;
}

} // namespace zu::dlvo::exporter::fbx
