/*
 * Checks Matrix4d. The product sums in index order and uses the row-vector convention, with
 * translation in row 3. GetInverse reports the determinant and returns a scale of FLT_MAX when the
 * matrix is singular against an epsilon or the determinant is NaN. ToValue and FromValue convert
 * to and from sixteen doubles, row after row.
 */
#include "export/outputs/usd/UsdValue.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace zu::dlvo::exporter::usd
{
namespace
{

Matrix4d Diagonal(double a, double b, double c, double d)
{
    return Matrix4d({{{a, 0, 0, 0}, {0, b, 0, 0}, {0, 0, c, 0}, {0, 0, 0, d}}});
}

TEST(Matrix4d, ProductSumsInIndexOrder)
{
    // (1e16 + 1) rounds to 1e16, so summing k = 0, 1, 2 in order gives 0; any other order gives 1 or 2.
    const Matrix4d left({{{1e16, 1.0, -1e16, 0.0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}});
    // Column 0 of this matrix is (1, 1, 1, 0), so entry (0,0) of the product is 1e16 + 1 − 1e16 +
    // 0.
    const Matrix4d ones({{{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 0, 1, 0}, {0, 0, 0, 1}}});
    EXPECT_EQ((left * ones)(0, 0), 0.0);
}

TEST(Matrix4d, ProductIsRowVectorConvention)
{
    Matrix4d translate;
    translate(3, 0) = 5.0;
    const Matrix4d scale = Diagonal(2, 2, 2, 1);
    // Translate first, then scale: the translation is scaled too.
    EXPECT_EQ((translate * scale)(3, 0), 10.0);
    EXPECT_EQ((scale * translate)(3, 0), 5.0);
}

TEST(Matrix4d, InverseOfAGeneralMatrixGivesTheIdentity)
{
    const Matrix4d m({{{2, 1, 0, 0}, {0.5, 3, 1, 0}, {1, 0, 4, 0}, {7, -2, 3, 1}}});
    double determinant = 0.0;
    const Matrix4d product = m * m.GetInverse(&determinant);
    // The last column is (0, 0, 0, 1), so the determinant is that of the upper 3×3 block: 2·12 −
    // 1·(2 − 1) = 23.
    EXPECT_NEAR(determinant, 2 * (12 - 0) - 1 * (2 - 1), 1e-12);
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            EXPECT_NEAR(product(row, column), row == column ? 1.0 : 0.0, 1e-12) << row << "," << column;
        }
    }
}

TEST(Matrix4d, InverseOfTheIdentityIsExact)
{
    EXPECT_EQ(Matrix4d::Identity().GetInverse(), Matrix4d::Identity());
}

TEST(Matrix4d, SingularOrNaNDeterminantGivesTheFloatMaxScale)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Matrix4d expected = Diagonal(FLT_MAX, FLT_MAX, FLT_MAX, 1.0);
    // A zero on the diagonal, a NaN, and a determinant of 8 tested against epsilon 8 must each
    // give diag(FLT_MAX, FLT_MAX, FLT_MAX, 1).
    for (const Matrix4d& m : {Diagonal(1, 0, 1, 1), Diagonal(nan, 1, 1, 1), Diagonal(2, 2, 2, 1)})
    {
        // Diagonal(2,2,2,1) has determinant 8: singular only for eps >= 8.
        const double eps = m(0, 0) == 2 ? 8.0 : 0.0;
        double determinant = 0.0;
        EXPECT_EQ(m.GetInverse(&determinant, eps), expected);
        if (!std::isnan(m(0, 0)))
        {
            // The determinant is still reported when the inverse is refused. For a diagonal matrix
            // it is the product of the first three entries, because the fourth is 1.
            EXPECT_EQ(determinant, m(0, 0) * m(1, 1) * m(2, 2));
        }
    }
    // With epsilon 7.9, below the determinant 8, the matrix inverts normally to halves.
    EXPECT_EQ(Diagonal(2, 2, 2, 1).GetInverse(nullptr, 7.9), Diagonal(0.5, 0.5, 0.5, 1));
}

TEST(Matrix4d, ValueIsSixteenDoublesRowAfterRow)
{
    Matrix4d m;
    m(3, 1) = -1.6;
    m(0, 2) = 0.25;
    const Matrix4dValue value = m.ToValue();
    // Entry (row, column) lands at index row × 4 + column, so (3,1) is at 13 and (0,2) is at 2.
    EXPECT_EQ(value[13], -1.6);
    EXPECT_EQ(value[2], 0.25);
    EXPECT_EQ(Matrix4d::FromValue(value), m);
}

} // namespace
} // namespace zu::dlvo::exporter::usd
