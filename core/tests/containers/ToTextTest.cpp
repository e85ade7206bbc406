/*
 * Checks the text that ToText writes for numbers, bools, strings and typed vectors. Reals take
 * printf's fixed form with six decimals, small integer types print as numbers rather than
 * characters, and lists are bracketed and comma-separated.
 */
#include "containers/ToText.h"
#include "ValueFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace zu::containers
{
namespace
{

using namespace test;

struct TextCase
{
    const char* label;
    std::function<std::string()> format;
    std::string expected;
};

template <class T>
std::function<std::string()> Scalar(T value)
{
    return [value]
    {
        // Starting from "unset" shows whether ToText wrote anything.
        std::string out = "unset";
        EXPECT_TRUE(ToText(value, out));
        return out;
    };
}

template <class E>
std::function<std::string()> List(std::initializer_list<E> elements)
{
    std::vector<E> copy(elements);
    return [copy]
    {
        OwnedPtr<ITypedVectorObject<E>> vector(AllocateVector<E>());
        for (E element : copy)
        {
            vector->PushBack(element);
        }
        std::string out = "unset";
        EXPECT_TRUE(ToText(*vector, out));
        return out;
    };
}

class TextForm : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(TextForm, IsTheClassicPrintfForm)
{
    EXPECT_EQ(GetParam().format(), GetParam().expected) << GetParam().label;
}

// Six-place rounding turns 2.0000005 into 2.000001 and 2.5e-6 into 0.000003, while 1e20 prints
// every integer digit. A uint8 list read through its own interface stays unsigned and gives 200,
// where the conversion switch shows the same byte as -56.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextForm,
    ::testing::Values(
        TextCase{"bool", Scalar(true), "true"}, TextCase{"negative", Scalar(int32_t{-5}), "-5"},
        TextCase{"int8 is a number", Scalar(int8_t{65}), "65"},
        TextCase{"uint8", Scalar(uint8_t{200}), "200"},
        TextCase{"int64 lowest", Scalar(std::numeric_limits<int64_t>::lowest()), "-9223372036854775808"},
        TextCase{"uint64 max", Scalar(std::numeric_limits<uint64_t>::max()), "18446744073709551615"},
        TextCase{"double", Scalar(-1.5), "-1.500000"},
        TextCase{"float third", Scalar(1.0f / 3.0f), "0.333333"},
        TextCase{"large", Scalar(1e20), "100000000000000000000.000000"},
        TextCase{"rounded", Scalar(2.0000005), "2.000001"}, TextCase{"tiny", Scalar(2.5e-6), "0.000003"},
        TextCase{"nan", Scalar(std::numeric_limits<double>::quiet_NaN()), "nan"},
        TextCase{"-inf", Scalar(-std::numeric_limits<double>::infinity()), "-inf"},
        TextCase{"empty list", List<int32_t>({}), "[]"},
        TextCase{"double list", List<double>({1, 2.5}), "[1.000000, 2.500000]"},
        TextCase{"int16 list", List<int16_t>({-1, 7}), "[-1, 7]"},
        TextCase{"uint16 list", List<uint16_t>({65535}), "[65535]"},
        TextCase{"uint8 list through its own interface", List<uint8_t>({200, 1}), "[200, 1]"}));

TEST(TextFormOfString, CopiesTheText)
{
    // Quotes pass through unescaped; the string is copied as it is.
    const OwnedPtr<IStringObject> text = MakeStringObjectWith("a \"quoted\" text");
    std::string out = "unset";
    EXPECT_TRUE(ToText(*text, out));
    EXPECT_EQ(out, "a \"quoted\" text");
}

} // namespace
} // namespace zu::containers
