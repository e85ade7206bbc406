/*
 * Fixes how FromText reads single values and lists from text. A text is read as a number from its
 * leading part first, and only if that fails as a word such as yes, no, true, Enabled or Disabled.
 * A text that is neither throws std::bad_cast and leaves the output unchanged. Integers are read
 * within 64 bits and keep their low bits in narrower types. A locale fixture checks that reading
 * and formatting keep the classic decimal point.
 */
#include "containers/FromText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <typeinfo>
#include <vector>

namespace zu::containers
{
namespace
{

template <typename T>
T Read(const std::string& text)
{
    // The value starts at zero; cases that check an output is kept call FromText directly with a
    // set value.
    T value{};
    FromText(text, value);
    return value;
}

struct BoolCase
{
    const char* text;
    bool expected;
};

class FromTextBool : public ::testing::TestWithParam<BoolCase>
{
};

TEST_P(FromTextBool, ReadsNumbersFirstThenWords)
{
    EXPECT_EQ(Read<bool>(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

// Numbers win over words: "nan" and "inf" are nonzero and so true, "-0" and "0x0" are zero and so
// false, and "0.001" is true.
INSTANTIATE_TEST_SUITE_P(Texts, FromTextBool,
                         ::testing::Values(BoolCase{"1", true}, BoolCase{"0.0", false},
                                           BoolCase{"0.001", true}, BoolCase{"nan", true},
                                           BoolCase{"inf", true}, BoolCase{"-0", false},
                                           BoolCase{"0x0", false}, BoolCase{"2", true}, BoolCase{"YES", true},
                                           BoolCase{"n", false}, BoolCase{"Disabled", false},
                                           BoolCase{"Enabled", true}, BoolCase{"TRUE", true}));

class FromTextRefused : public ::testing::TestWithParam<const char*>
{
};

TEST_P(FromTextRefused, BoolThrowsBadCastAndKeepsOutput)
{
    // Starting at true shows that a refused text leaves the output alone. Words must match
    // exactly, so leading or trailing white space, a newline or an unknown word is refused, though
    // numbers accept leading spaces.
    bool value = true;
    EXPECT_THROW(FromText(GetParam(), value), std::bad_cast);
    EXPECT_TRUE(value);
}

// Range errors (overflow and glibc's underflow alike) go to the word parser, as strtod reports them.
INSTANTIATE_TEST_SUITE_P(Texts, FromTextRefused,
                         ::testing::Values("", " yes", "true ", "1e999", "1e-400", "1e-310", "maybe", "yes\n",
                                           "\xC3\x9Cnknown"));

TEST(FromTextInt32, ReadsDecimalsWordsAndLowBits)
{
    EXPECT_EQ(Read<int32_t>("  42"), 42);
    // Only the leading number is read: "42abc" gives 42, "1.9" truncates to 1, and "0x10" stops
    // after the 0 because integers are read in decimal.
    EXPECT_EQ(Read<int32_t>("42abc"), 42);
    EXPECT_EQ(Read<int32_t>("1.9"), 1);
    EXPECT_EQ(Read<int32_t>("0x10"), 0);
    EXPECT_EQ(Read<int32_t>("+7"), 7);
    EXPECT_EQ(Read<int32_t>("true"), 1);
    EXPECT_EQ(Read<int32_t>("Disabled"), 0);
    // 4294967297 is 2^32 + 1 and keeps 1 as its low bits; 128 wraps to -128 in int8.
    EXPECT_EQ(Read<int32_t>("4294967297"), 1);
    EXPECT_EQ(Read<int32_t>("4294967296"), 0);
    EXPECT_EQ(Read<int8_t>("128"), -128);
    EXPECT_EQ(Read<uint16_t>("-1"), 65535);
}

TEST(FromTextInt32, RefusesTextsWithoutNumberOrWord)
{
    int32_t value = 5;
    EXPECT_THROW(FromText("abc", value), std::bad_cast);
    // 9223372036854775808 is 2^63, one past the int64 maximum, so it is refused rather than
    // wrapped.
    EXPECT_THROW(FromText("9223372036854775808", value), std::bad_cast);
    EXPECT_THROW(FromText("-", value), std::bad_cast);
    EXPECT_EQ(value, 5);
}

TEST(FromTextUnsigned, NegativeTextsWrapModulo64Bits)
{
    // -5 wraps to 256 - 5 = 251 and 256 wraps to 0; 2^64 is beyond uint64 and throws.
    EXPECT_EQ(Read<uint8_t>("-5"), 251);
    EXPECT_EQ(Read<uint8_t>("256"), 0);
    EXPECT_EQ(Read<uint8_t>("no"), 0);
    EXPECT_EQ(Read<uint64_t>("-1"), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(Read<uint64_t>("18446744073709551615"), std::numeric_limits<uint64_t>::max());
    uint64_t value = 3;
    EXPECT_THROW(FromText("18446744073709551616", value), std::bad_cast);
    EXPECT_EQ(value, 3u);
}

TEST(FromTextReal, FollowsStrtodAndNarrowsToFloat)
{
    // 1e39 fits a double but not a float, so narrowing gives infinity; strtod also reads hex
    // floats, and 0x1p-2 is 0.25.
    EXPECT_EQ(Read<float>("1e39"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Read<float>("enabled"), 1.0f);
    EXPECT_EQ(Read<double>("0x1p-2"), 0.25);
    EXPECT_EQ(Read<double>(" -2.5e1xyz"), -25.0);
    EXPECT_TRUE(std::isnan(Read<double>("NaN")));
    EXPECT_EQ(Read<double>("no"), 0.0);
}

TEST(FromTextVector, SplitsAtBracketsCommasAndWhiteSpace)
{
    std::vector<double> doubles;
    FromText("[ 1.5 ,\t2 ]", doubles);
    EXPECT_EQ(doubles, (std::vector<double>{1.5, 2}));

    std::vector<int32_t> ints{9};
    for (const char* text : {"[1, 2, 3]", "1 2 3", "1,2,3", "[1,,2, 3]", "\v1\f2\r3\n"})
    {
        FromText(text, ints);
        EXPECT_EQ(ints, (std::vector<int32_t>{1, 2, 3})) << text;
    }
    FromText("[1.5, 2.5]", ints);
    EXPECT_EQ(ints, (std::vector<int32_t>{1, 2}));
    FromText("[yes, no]", ints);
    EXPECT_EQ(ints, (std::vector<int32_t>{1, 0}));
}

TEST(FromTextVector, EmptyListsAndUnsplitPieces)
{
    std::vector<double> doubles{7};
    FromText("[", doubles);
    EXPECT_TRUE(doubles.empty());
    doubles = {7};
    FromText("", doubles);
    EXPECT_TRUE(doubles.empty());
    // ';' is not a separator, so "1;2" is a single piece whose leading number reads as 1.
    FromText("1;2", doubles);
    EXPECT_EQ(doubles, (std::vector<double>{1}));
}

TEST(FromTextVector, FailureKeepsTheElementsReadBefore)
{
    std::vector<double> doubles{7, 8};
    EXPECT_THROW(FromText("[1, x, 3]", doubles), std::bad_cast);
    // The vector is emptied before parsing, so only the 1 read before "x" remains.
    EXPECT_EQ(doubles, (std::vector<double>{1}));
}

TEST(FromTextVector, LongSeparatorRunsDoNotExhaustTheStack)
{
    const std::string text = "1" + std::string(1'000'000, ' ') + "2";
    std::vector<int32_t> ints;
    FromText(text, ints);
    EXPECT_EQ(ints, (std::vector<int32_t>{1, 2}));
}

// A process that selected a decimal-comma locale still reads and writes the classic forms.
class DecimalCommaLocale : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The returned name is copied because later setlocale calls may overwrite the buffer it
        // points to.
        saved_ = std::setlocale(LC_ALL, nullptr);
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr &&
            std::setlocale(LC_ALL, "de_DE.utf8") == nullptr)
        {
            GTEST_SKIP() << "no de_DE locale installed";
        }
    }
    void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }

private:
    std::string saved_;
};

TEST_F(DecimalCommaLocale, NumberTextsStayClassic)
{
    ASSERT_EQ(std::string(localeconv()->decimal_point), ",");
    EXPECT_EQ(Read<double>("1.5"), 1.5);
    // Under the classic rules the comma ends the number, so "1,5" reads as 1.
    EXPECT_EQ(Read<double>("1,5"), 1.0);
    EXPECT_EQ(Read<float>("-0.25"), -0.25f);
    EXPECT_EQ(text::FormatReal(-1.5), "-1.500000");
    std::vector<double> doubles;
    FromText("[0.5, 2.25]", doubles);
    EXPECT_EQ(doubles, (std::vector<double>{0.5, 2.25}));
}

} // namespace
} // namespace zu::containers
