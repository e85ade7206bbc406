#pragma once

#include <array>

namespace zu::dlvo::exporter::fbx
{

using Vector3 = std::array<double, 3>;

// An affine 4x4 matrix in the row-vector convention of the file format: a point p maps to p * M, rows 0 to
// 2 hold the images of the axes and row 3 the translation.
class FbxAMatrix
{
public:
    using Rows = std::array<std::array<double, 4>, 4>;

    // Identity.
    FbxAMatrix();
    explicit FbxAMatrix(const Rows& rows) : m_(rows) {}

    // The matrix of a translation and an XYZ Euler rotation in degrees (X applied first), unit scale.
    static FbxAMatrix FromTR(const Vector3& translation, const Vector3& rotationDegrees);

    double operator()(int row, int column) const { return m_[row][column]; }
    double& operator()(int row, int column) { return m_[row][column]; }
    const Rows& RowsOf() const { return m_; }

    FbxAMatrix operator*(const FbxAMatrix& right) const;

    // The general inverse by Gauss-Jordan elimination with partial pivoting; a singular matrix gives the
    // identity.
    FbxAMatrix Inverse() const;

    // Determinant of the 3x3 linear part.
    double LinearDeterminant() const;

    // Translation: row 3.
    Vector3 GetT() const;

    // XYZ Euler angles in degrees of the linear part, as the rotation of a node with unit scale.
    //   An improper linear part (determinant < 0, as with axis swaps that mirror) is read as that rotation
    //   times a scale of (-1, -1, -1): all three rows are negated first, which keeps the direction the
    //   node faces along -row 0 and its roll consistent with the mirrored axes.
    //   x = atan2(m12, m22), y = -asin(m02), z = atan2(m01, m00).
    //   Gimbal lock (hypot(m00, m01) ~ 0): z = 0 and x = atan2(m10, m11) when m02 < 0, else
    //   atan2(-m10, m11).
    Vector3 GetR() const;

private:
    Rows m_;
};

} // namespace zu::dlvo::exporter::fbx
