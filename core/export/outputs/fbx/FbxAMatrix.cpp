/*
 * Builds and reads affine 4x4 matrices in the row-vector form used for FBX camera transforms.
 * FromTR multiplies the three axis rotations and puts the translation in row 3. operator* is a
 * plain 4x4 product. Inverse solves the matrix by Gauss-Jordan elimination. GetT and GetR read the
 * translation and the Euler angles back out.
 */
#include "export/outputs/fbx/FbxAMatrix.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace zu::dlvo::exporter::fbx
{
namespace
{

constexpr double kDegrees = 180.0 / std::numbers::pi;
constexpr double kGimbalEpsilon = 1e-12;

// Row-vector rotation about one axis by an angle in degrees.
FbxAMatrix AxisRotation(int axis, double degrees)
{
    // Converts degrees to radians by dividing by 180/pi.
    const double radians = degrees / kDegrees;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    // a and b are the other two axes in cyclic order: axis 0 gives 1 and 2, axis 1 gives 2 and 0,
    // and axis 2 gives 0 and 1.
    const int a = (axis + 1) % 3;
    const int b = (axis + 2) % 3;
    FbxAMatrix rotation;
    rotation(a, a) = c;
    rotation(a, b) = s;
    rotation(b, a) = -s;
    rotation(b, b) = c;
    return rotation;
}

} // namespace

FbxAMatrix::FbxAMatrix() : m_{}
{
    for (int i = 0; i < 4; ++i)
    {
        m_[i][i] = 1.0;
    }
}

FbxAMatrix FbxAMatrix::FromTR(const Vector3& translation, const Vector3& rotationDegrees)
{
    // In the row-vector convention the left factor applies first, so X is applied, then Y, then Z.
    FbxAMatrix result = AxisRotation(0, rotationDegrees[0]) * AxisRotation(1, rotationDegrees[1]) *
                        AxisRotation(2, rotationDegrees[2]);
    for (int i = 0; i < 3; ++i)
    {
        // Only row 3's first three entries are set; the entry at (3, 3) stays 1 from the identity.
        result(3, i) = translation[i];
    }
    return result;
}

FbxAMatrix FbxAMatrix::operator*(const FbxAMatrix& right) const
{
    FbxAMatrix product;
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
        {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
            {
                sum += m_[i][k] * right.m_[k][j];
            }
            product.m_[i][j] = sum;
        }
    }
    return product;
}

FbxAMatrix FbxAMatrix::Inverse() const
{
    Rows work = m_;
    FbxAMatrix inverse;
    Rows& result = inverse.m_;
    for (int column = 0; column < 4; ++column)
    {
        int pivot = column;
        for (int row = column + 1; row < 4; ++row)
        {
            if (std::fabs(work[row][column]) > std::fabs(work[pivot][column]))
            {
                pivot = row;
            }
        }
        // After pivoting, this entry is the largest in magnitude left in the column, so zero means
        // the matrix is singular. Only an exact zero is caught; nearly singular matrices are still
        // eliminated.
        if (work[pivot][column] == 0.0)
        {
            return FbxAMatrix();
        }
        // Rows are swapped in both matrices, so the result undergoes the same operations that
        // reduce work to the identity.
        std::swap(work[pivot], work[column]);
        std::swap(result[pivot], result[column]);
        const double scale = 1.0 / work[column][column];
        for (int j = 0; j < 4; ++j)
        {
            work[column][j] *= scale;
            result[column][j] *= scale;
        }
        for (int row = 0; row < 4; ++row)
        {
            // Rows already zero in this column need no elimination.
            if (row == column || work[row][column] == 0.0)
            {
                continue;
            }
            const double factor = work[row][column];
            for (int j = 0; j < 4; ++j)
            {
                work[row][j] -= factor * work[column][j];
                result[row][j] -= factor * result[column][j];
            }
        }
    }
    return inverse;
}

double FbxAMatrix::LinearDeterminant() const
{
    return m_[0][0] * (m_[1][1] * m_[2][2] - m_[1][2] * m_[2][1]) -
           m_[0][1] * (m_[1][0] * m_[2][2] - m_[1][2] * m_[2][0]) +
           m_[0][2] * (m_[1][0] * m_[2][1] - m_[1][1] * m_[2][0]);
}

Vector3 FbxAMatrix::GetT() const
{
    return {m_[3][0], m_[3][1], m_[3][2]};
}

Vector3 FbxAMatrix::GetR() const
{
    double r[3][3];
    // For an improper linear part, all rows are negated so that the angles below read a proper
    // rotation.
    const double sign = LinearDeterminant() < 0.0 ? -1.0 : 1.0;
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
        {
            r[i][j] = sign * m_[i][j];
        }
    }

    // A near-zero hypot means m02 is close to plus or minus 1, so y is plus or minus 90 degrees. X
    // and z can then no longer be told apart, and z is fixed at 0.
    if (std::hypot(r[0][0], r[0][1]) < kGimbalEpsilon)
    {
        const double x = r[0][2] < 0.0 ? std::atan2(r[1][0], r[1][1]) : std::atan2(-r[1][0], r[1][1]);
        const double y = r[0][2] < 0.0 ? 90.0 : -90.0;
        return {x * kDegrees, y, 0.0};
    }
    const double x = std::atan2(r[1][2], r[2][2]);
    // The clamp keeps asin's argument within its domain when rounding pushes m02 just past plus or
    // minus 1.
    const double y = -std::asin(std::clamp(r[0][2], -1.0, 1.0));
    const double z = std::atan2(r[0][1], r[0][0]);
    return {x * kDegrees, y * kDegrees, z * kDegrees};
}

} // namespace zu::dlvo::exporter::fbx
