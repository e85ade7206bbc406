/*
 * Drives ConvertUnique and ConvertShared, the switches that choose a conversion from a source's
 * type id, through one table of scalar targets and one of vector targets. Each case builds a fresh
 * unique source. RunCase converts that source directly or wraps it in a shared value first, and
 * the parameter grid runs every case both ways, so the two switches must agree. Outcomes are a
 * true return with the value written, a std::bad_cast throw, or a false return; the last two must
 * leave the destination as it was. The tables fix the narrowing rules: floating values truncate
 * toward zero, NaN or out-of-range floats give 0, integers keep their low bits, and text is read
 * as a number or a word.
 */
#include "containers/ConversionSwitch.h"
#include "ValueFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <typeinfo>
#include <variant>
#include <vector>

namespace zu::containers
{
namespace
{

using namespace test;

enum class Outcome
{
    Converted,  // handled; the destination holds `expected`
    Refused,    // std::bad_cast; the destination keeps `expected`
    NotHandled, // false; the destination keeps `expected`
};

using ScalarTarget = std::variant<std::string, bool, int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t,
                                  int64_t, uint64_t, float, double>;
using VectorTarget = std::variant<std::vector<uint8_t>, std::vector<uint16_t>, std::vector<int32_t>,
                                  std::vector<uint32_t>, std::vector<float>, std::vector<double>>;

template <class Target>
struct SwitchCase
{
    const char* label;
    std::function<OwnedPtr<IUniqueTypelessObject>()> source;
    Target expected;
    Outcome outcome;
};

// Starting values for Converted cases: 99 for numbers and as the single element of vectors, and
// "unset" for text, so a conversion must overwrite them to match the expected value.
template <class T>
T Sentinel()
{
    if constexpr (std::is_same_v<T, std::string>)
        return "unset";
    else if constexpr (std::is_same_v<T, bool>)
        return false;
    else if constexpr (std::is_arithmetic_v<T>)
        return T{99};
    else
        return T{typename T::value_type{99}};
}

template <class T>
bool SameValue(const T& left, const T& right)
{
    // Scalar floating results also compare sign bits, so a conversion that gives -0.0 where 0.0 is
    // expected fails; vectors compare with == only.
    if constexpr (std::is_floating_point_v<T>)
        return left == right && std::signbit(left) == std::signbit(right);
    else
        return left == right;
}

// Runs one case through the switch of the source's kind: unique as built, or shared around it.
template <class Target>
void RunCase(const SwitchCase<Target>& testCase, bool shared)
{
    std::visit(
        [&](const auto& expected)
        {
            using T = std::decay_t<decltype(expected)>;
            // A Converted case starts from the sentinel, so a result has to be written; Refused
            // and NotHandled cases start from the expected value, which must survive unchanged.
            T out = testCase.outcome == Outcome::Converted ? Sentinel<T>() : expected;
            OwnedPtr<IUniqueTypelessObject> unique = testCase.source();
            // The id is read while `unique` still holds the value, before it may be moved into
            // Share; both switches take the id as a separate argument.
            const uint32_t id = unique->GetValueTypeInfo().id;
            OwnedPtr<ISharedTypelessObject> sharer = shared ? Share(std::move(unique)) : nullptr;
            auto convert = [&]
            { return shared ? ConvertShared(*sharer, id, out) : ConvertUnique(*unique, id, out); };
            switch (testCase.outcome)
            {
            case Outcome::Converted:
                EXPECT_TRUE(convert());
                break;
            case Outcome::Refused:
                EXPECT_THROW(convert(), std::bad_cast);
                break;
            case Outcome::NotHandled:
                EXPECT_FALSE(convert());
                break;
            }
            EXPECT_TRUE(SameValue(out, expected));
        },
        testCase.expected);
}

template <class T>
std::function<OwnedPtr<IUniqueTypelessObject>()> Plain(T value)
{
    return [value] { return MakeTrivial<T>(value); };
}

std::function<OwnedPtr<IUniqueTypelessObject>()> Text(std::string text)
{
    return [text] { return MakeText(text); };
}

template <class E>
std::function<OwnedPtr<IUniqueTypelessObject>()> Vector(std::initializer_list<E> elements)
{
    std::vector<E> copy(elements);
    return [copy]
    {
        // The typed vector is filled element by element, then MakeHolding turns it into the unique
        // typeless value the switch expects.
        OwnedPtr<ITypedVectorObject<E>> vector(AllocateVector<E>());
        for (E element : copy)
        {
            vector->PushBack(element);
        }
        return MakeHolding(std::move(vector));
    };
}

// A value of a kind that names no switch case, labelled with `type`.
std::function<OwnedPtr<IUniqueTypelessObject>()> Labelled(const utility::TypeInfo& type)
{
    // The lambda keeps a reference to `type`, so the record must outlive the case table. The
    // payload is a zero int64 whatever the label says, so the label alone chooses the branch.
    return [&type] { return MakeTrivial<int64_t>(0, type); };
}

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// Worked values: 300 as uint8 gives 300 - 256 = 44, and 70000 as int16 gives 70000 - 65536 = 4464.
// -1.0 as uint8 wraps to 255. 1e20 is above uint64's maximum of about 1.8e19 and gives 0, while
// 1e19 fits. uint32 max as float rounds to 2^32 = 4294967296. A bool label over the byte 2 reads
// as true and as 1. A uint8 vector formats as signed bytes, so 200 shows as -56. Pointer labels
// are refused, while void and other registered types go unhandled.
const SwitchCase<ScalarTarget> scalarCases[] = {
    {"true as text", Plain(true), std::string("true"), Outcome::Converted},
    {"false as text", Plain(false), std::string("false"), Outcome::Converted},
    {"true as int32", Plain(true), int32_t{1}, Outcome::Converted},
    {"true as double", Plain(true), 1.0, Outcome::Converted},
    {"false as double", Plain(false), 0.0, Outcome::Converted},
    {"stored byte 2 as bool", [] { return MakeTrivial<uint8_t>(2, utility::TypeInfoOf<bool>()); }, true,
     Outcome::Converted},
    {"stored byte 2 as int32", [] { return MakeTrivial<uint8_t>(2, utility::TypeInfoOf<bool>()); },
     int32_t{1}, Outcome::Converted},
    {"3.9 as int32", Plain(3.9), int32_t{3}, Outcome::Converted},
    {"-3.9 as int32", Plain(-3.9), int32_t{-3}, Outcome::Converted},
    {"float 3e9 as uint32", Plain(3e9f), uint32_t{3000000000u}, Outcome::Converted},
    {"1e19 as uint64", Plain(1e19), uint64_t{10000000000000000000u}, Outcome::Converted},
    {"-1.0 as uint8 keeps low bits", Plain(-1.0), uint8_t{255}, Outcome::Converted},
    {"NaN as int32", Plain(nan), int32_t{0}, Outcome::Converted},
    {"infinity as int64", Plain(infinity), int64_t{0}, Outcome::Converted},
    {"1e30 as int32", Plain(1e30), int32_t{0}, Outcome::Converted},
    {"1e20 as uint64", Plain(1e20), uint64_t{0}, Outcome::Converted},
    {"int32 300 as uint8", Plain(int32_t{300}), uint8_t{44}, Outcome::Converted},
    {"int32 -1 as uint8", Plain(int32_t{-1}), uint8_t{255}, Outcome::Converted},
    {"int32 70000 as int16", Plain(int32_t{70000}), int16_t{4464}, Outcome::Converted},
    {"int8 -1 as uint16", Plain(int8_t{-1}), uint16_t{65535}, Outcome::Converted},
    {"uint8 255 as int16", Plain(uint8_t{255}), int16_t{255}, Outcome::Converted},
    {"int64 -1 as uint64", Plain(int64_t{-1}), std::numeric_limits<uint64_t>::max(), Outcome::Converted},
    {"uint32 max as int32", Plain(uint32_t{4294967295u}), int32_t{-1}, Outcome::Converted},
    {"uint32 max as float", Plain(uint32_t{4294967295u}), 4294967296.0f, Outcome::Converted},
    {"uint32 max as double", Plain(uint32_t{4294967295u}), 4294967295.0, Outcome::Converted},
    {"uint64 2^63 as double", Plain(uint64_t{9223372036854775808u}), 9223372036854775808.0,
     Outcome::Converted},
    {"double 1e39 as float", Plain(1e39), std::numeric_limits<float>::infinity(), Outcome::Converted},
    {"NaN as bool", Plain(nan), true, Outcome::Converted},
    {"-0.0 as bool", Plain(-0.0), false, Outcome::Converted},
    {"int8 65 as text", Plain(int8_t{65}), std::string("65"), Outcome::Converted},
    {"uint64 max as text", Plain(std::numeric_limits<uint64_t>::max()), std::string("18446744073709551615"),
     Outcome::Converted},
    {"double 2.5 as text", Plain(2.5), std::string("2.500000"), Outcome::Converted},
    {"float 0.1 as text", Plain(0.1f), std::string("0.100000"), Outcome::Converted},
    {"uint8 vector as text", Vector<uint8_t>({200}), std::string("[-56]"), Outcome::Converted},
    {"int16 vector as text", Vector<int16_t>({-1, 7}), std::string("[-1, 7]"), Outcome::Converted},
    {"text 12 as int32", Text("12"), int32_t{12}, Outcome::Converted},
    {"text yes as int32", Text("yes"), int32_t{1}, Outcome::Converted},
    {"text Enabled as bool", Text("Enabled"), true, Outcome::Converted},
    {"text 2.5 as float", Text("2.5"), 2.5f, Outcome::Converted},
    {"text -1 as uint64", Text("-1"), std::numeric_limits<uint64_t>::max(), Outcome::Converted},
    {"text copied", Text("a b"), std::string("a b"), Outcome::Converted},
    {"text abc as int32", Text("abc"), int32_t{5}, Outcome::Refused},
    {"pointer kind as text", Labelled(utility::TypeInfoOf<int32_t*>()), std::string("kept"),
     Outcome::Refused},
    {"pointer kind as int32", Labelled(utility::TypeInfoOf<double*>()), int32_t{5}, Outcome::Refused},
    {"compound as text", [] { return MakeCompoundHolding(); }, std::string("kept"), Outcome::Refused},
    {"compound as bool", [] { return MakeCompoundHolding(); }, true, Outcome::Refused},
    {"vector as bool", Vector<int32_t>({1}), true, Outcome::Refused},
    {"vector as double", Vector<double>({1}), 5.0, Outcome::Refused},
    {"void as int32", Labelled(utility::TypeInfoOf<void>()), int32_t{5}, Outcome::NotHandled},
    {"typeless vector as text", [] { return MakeTypelessVectorHolding(); }, std::string("kept"),
     Outcome::NotHandled},
    {"other registered type as int64", Labelled(utility::TypeInfoOf<ISharedTypelessObject>()), int64_t{5},
     Outcome::NotHandled},
};

// Elements convert one by one under the scalar rules. 1.9 and -2.5 truncate to 1 and -2.
// 4294967297 is 2^32 + 1, so uint32 keeps 1. uint8 200 reaches int32 as -56 and uint16 as 65536 -
// 56 = 65480, so the byte is read as signed. 1e39 overflows float to infinity. Scalars, pointer
// labels and compounds are refused; typeless lists and void are left unhandled.
const SwitchCase<VectorTarget> vectorCases[] = {
    {"empty int32 vector empties", Vector<int32_t>({}), std::vector<int32_t>{}, Outcome::Converted},
    {"doubles truncate", Vector<double>({1.9, -2.5}), std::vector<int32_t>{1, -2}, Outcome::Converted},
    {"int64 keeps low bits", Vector<int64_t>({4294967297}), std::vector<uint32_t>{1}, Outcome::Converted},
    {"uint8 200 as int32", Vector<uint8_t>({200}), std::vector<int32_t>{-56}, Outcome::Converted},
    {"uint8 200 as uint8", Vector<uint8_t>({200}), std::vector<uint8_t>{200}, Outcome::Converted},
    {"uint8 200 as uint16", Vector<uint8_t>({200}), std::vector<uint16_t>{65480}, Outcome::Converted},
    {"int8 -1 as uint8", Vector<int8_t>({-1}), std::vector<uint8_t>{255}, Outcome::Converted},
    {"float widens", Vector<float>({0.5f, -0.0f}), std::vector<double>{0.5, -0.0}, Outcome::Converted},
    {"double narrows", Vector<double>({0.1, 1e39}),
     std::vector<float>{0.1f, std::numeric_limits<float>::infinity()}, Outcome::Converted},
    {"uint32 max as float", Vector<uint32_t>({4294967295u}), std::vector<float>{4294967296.0f},
     Outcome::Converted},
    {"NaN element as int32", Vector<double>({nan}), std::vector<int32_t>{0}, Outcome::Converted},
    {"list text", Text("[1, 2, 3]"), std::vector<int32_t>{1, 2, 3}, Outcome::Converted},
    {"list text of words", Text("[yes, no]"), std::vector<double>{1, 0}, Outcome::Converted},
    {"bool as vector", Plain(true), std::vector<int32_t>{5}, Outcome::Refused},
    {"number as vector", Plain(int32_t{1}), std::vector<double>{5}, Outcome::Refused},
    {"pointer kind as vector", Labelled(utility::TypeInfoOf<bool*>()), std::vector<int32_t>{5},
     Outcome::Refused},
    {"compound as vector", [] { return MakeCompoundHolding(); }, std::vector<int32_t>{5}, Outcome::Refused},
    {"typeless vector as vector", [] { return MakeTypelessVectorHolding(); }, std::vector<int32_t>{5},
     Outcome::NotHandled},
    {"void as vector", Labelled(utility::TypeInfoOf<void>()), std::vector<double>{5}, Outcome::NotHandled},
};

class ScalarSwitch : public ::testing::TestWithParam<std::tuple<SwitchCase<ScalarTarget>, bool>>
{
};

TEST_P(ScalarSwitch, UniqueAndSharedSourcesGiveTheSameResult)
{
    const auto& [testCase, shared] = GetParam();
    SCOPED_TRACE(testCase.label);
    RunCase(testCase, shared);
}

// Combine pairs every scalar case with false and with true, so each case runs once as a unique
// source and once wrapped as shared.
INSTANTIATE_TEST_SUITE_P(Cases, ScalarSwitch,
                         ::testing::Combine(::testing::ValuesIn(scalarCases), ::testing::Bool()));

class VectorSwitch : public ::testing::TestWithParam<std::tuple<SwitchCase<VectorTarget>, bool>>
{
};

TEST_P(VectorSwitch, UniqueAndSharedSourcesGiveTheSameResult)
{
    const auto& [testCase, shared] = GetParam();
    SCOPED_TRACE(testCase.label);
    RunCase(testCase, shared);
}

// The vector table gets the same unique and shared pairing.
INSTANTIATE_TEST_SUITE_P(Cases, VectorSwitch,
                         ::testing::Combine(::testing::ValuesIn(vectorCases), ::testing::Bool()));

TEST(VectorSwitchText, FailingListKeepsTheElementsReadBefore)
{
    const OwnedPtr<IUniqueTypelessObject> value = MakeText("[1, x, 3]");
    // The output is cleared before parsing: 1 is appended, then "x" throws before 3 is reached, so
    // {7, 7, 7} becomes {1}.
    std::vector<int32_t> out{7, 7, 7};
    EXPECT_THROW(ConvertUnique(*value, value->GetValueTypeInfo().id, out), std::bad_cast);
    EXPECT_EQ(out, (std::vector<int32_t>{1}));
}

} // namespace
} // namespace zu::containers
