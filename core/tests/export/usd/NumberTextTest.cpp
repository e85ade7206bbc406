/*
 * Checks FormatDouble and FormatFloat. They write the shortest digits that read back to the same
 * value, using decimal notation for exponents −6 through 14 and e-notation outside that, with no
 * plus sign or padded exponent. Infinities and NaN are written as inf, -inf and nan, and negative
 * zero keeps its sign. One test confirms that a locale with a comma decimal separator does not
 * change the output.
 */
#include "export/outputs/usd/UsdaText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace zu::dlvo::exporter::usd
{
namespace
{

struct DoubleCase
{
    double value;
    const char* text;
};

class DoubleTextTest : public ::testing::TestWithParam<DoubleCase>
{
};

TEST_P(DoubleTextTest, IsShortestRoundTripInTheLayersNotation)
{
    EXPECT_EQ(FormatDouble(GetParam().value), GetParam().text);
}

// 123456789012345 has exponent 14 and stays decimal, while 1e15 switches to e-notation. 1e-7 is
// written "1e-7", not "1e-07". 5e-324 is the smallest subnormal double.
INSTANTIATE_TEST_SUITE_P(
    Values, DoubleTextTest,
    ::testing::Values(DoubleCase{0.0, "0"}, DoubleCase{-0.0, "-0"}, DoubleCase{35.0, "35"},
                      DoubleCase{0.01, "0.01"}, DoubleCase{900000.0, "900000"}, DoubleCase{-1.6, "-1.6"},
                      DoubleCase{1.2246467991473532e-16, "1.2246467991473532e-16"},
                      DoubleCase{1.925929944387236e-34, "1.925929944387236e-34"},
                      DoubleCase{-0.47999499987666755, "-0.47999499987666755"},
                      DoubleCase{0.1 + 0.2, "0.30000000000000004"},
                      // decimal notation from exponent -6 up to 14
                      DoubleCase{1e-6, "0.000001"}, DoubleCase{1.5e-6, "0.0000015"}, DoubleCase{1e-7, "1e-7"},
                      DoubleCase{-2.5e-7, "-2.5e-7"}, DoubleCase{123456789012345.0, "123456789012345"},
                      DoubleCase{1e15, "1e15"}, DoubleCase{1.8446744073709552e19, "1.8446744073709552e19"},
                      DoubleCase{1.5e300, "1.5e300"}, DoubleCase{5e-324, "5e-324"},
                      DoubleCase{std::numeric_limits<double>::infinity(), "inf"},
                      DoubleCase{-std::numeric_limits<double>::infinity(), "-inf"},
                      DoubleCase{std::numeric_limits<double>::quiet_NaN(), "nan"}));

struct FloatCase
{
    float value;
    const char* text;
};

class FloatTextTest : public ::testing::TestWithParam<FloatCase>
{
};

TEST_P(FloatTextTest, UsesTheShortestDigitsOfTheFloatItself)
{
    // The digits come from the float itself, not from its widened double. So 20.955f is written
    // "20.955", and the largest float is written "3.4028235e38".
    EXPECT_EQ(FormatFloat(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, FloatTextTest,
                         ::testing::Values(FloatCase{0.01f, "0.01"}, FloatCase{100000.0f, "100000"},
                                           FloatCase{1000000.0f, "1000000"}, FloatCase{20.955f, "20.955"},
                                           FloatCase{15.2908f, "15.2908"}, FloatCase{-0.0f, "-0"},
                                           FloatCase{1e-7f, "1e-7"},
                                           FloatCase{std::numeric_limits<float>::max(), "3.4028235e38"}));

TEST(NumberText, IgnoresTheLocale)
{
    // The current locale is saved and restored before the expectation runs, so a failure cannot
    // leave later tests in the German locale, which uses a comma as the decimal separator.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
    {
        GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed";
    }
    const std::string text = FormatDouble(0.01) + " " + FormatFloat(2.5f);
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(text, "0.01 2.5");
}

} // namespace
} // namespace zu::dlvo::exporter::usd
