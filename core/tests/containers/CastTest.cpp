/*
 * Runs Cast, TryCast, Convert and TryConvert over one table of sources and targets, first on a
 * shared value and then on a unique clone of its payload, and expects both runs to agree. Cast
 * throws std::bad_cast where TryCast gives nullopt. Convert and TryConvert share one expected
 * outcome: a throw, a false return, or a true return with the converted value written. The target
 * type comes from the active alternative of the case's variant, so one table covers bool, int32,
 * text and int32 vector targets.
 */
#include "containers/Cast.h"
#include "ValueFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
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

enum class ConvertResult
{
    True,
    False,
    Throws,
};

using Target = std::variant<bool, int32_t, std::string, std::vector<int32_t>>;

struct EntryCase
{
    const char* label;
    // A shared value, an empty shared value, or null. Cases with a payload also run on a unique copy.
    std::function<OwnedPtr<ISharedTypelessObject>()> source;
    Target target; // the expected result when the cast succeeds, else only its type counts
    bool castSucceeds;
    ConvertResult convert;
};

template <class T>
T Kept()
{
    if constexpr (std::is_same_v<T, std::string>)
        return "kept";
    else if constexpr (std::is_same_v<T, std::vector<int32_t>>)
        return {42};
    else if constexpr (std::is_same_v<T, bool>)
        return false;
    else
        return T{42};
}

std::function<OwnedPtr<ISharedTypelessObject>()> SharedText(std::string text)
{
    return [text] { return Share(MakeText(text)); };
}

template <class T>
void CheckConvert(ConvertResult expected, const std::function<bool(T&)>& convert, const T& converted)
{
    // The Throws branch makes no claim about the output; only the False branch checks that the
    // starting value survives.
    T out = Kept<T>();
    switch (expected)
    {
    case ConvertResult::True:
        EXPECT_TRUE(convert(out));
        EXPECT_EQ(out, converted);
        break;
    case ConvertResult::False:
        EXPECT_FALSE(convert(out));
        EXPECT_EQ(out, Kept<T>());
        break;
    case ConvertResult::Throws:
        EXPECT_THROW(convert(out), std::bad_cast);
        break;
    }
}

// Runs the four entry points on one value, seen statically as unique or shared (or null of either).
template <class Value>
void RunEntryPoints(const EntryCase& testCase, const Value* value)
{
    std::visit(
        [&](const auto& expected)
        {
            using T = std::decay_t<decltype(expected)>;
            if (testCase.castSucceeds)
            {
                // A successful cast must match the variant's value, and TryCast must give that
                // same value wrapped in an optional.
                EXPECT_EQ(Cast<T>(value), expected);
                EXPECT_EQ(TryCast<T>(value), std::optional<T>(expected));
            }
            else
            {
                EXPECT_THROW(Cast<T>(value), std::bad_cast);
                EXPECT_EQ(TryCast<T>(value), std::nullopt);
            }
            CheckConvert<T>(
                testCase.convert, [&](T& out) { return Convert(value, out); }, expected);
            CheckConvert<T>(
                testCase.convert, [&](T& out) { return TryConvert(value, out); }, expected);
        },
        testCase.target);
}

// Words and list texts convert as well as cast ("Enabled" gives true, "[1, 2, 3]" three elements).
// Kind mismatches such as a vector read as a scalar throw on conversion. Nulls, empty shared
// values and typeless lists convert to false.
const EntryCase entryCases[] = {
    {"text Enabled as bool", SharedText("Enabled"), true, true, ConvertResult::True},
    {"text maybe as bool", SharedText("maybe"), true, false, ConvertResult::Throws},
    {"typeless vector as bool", [] { return Share(MakeTypelessVectorHolding()); }, true, false,
     ConvertResult::False},
    {"compound as text", [] { return Share(MakeCompoundHolding()); }, std::string(), false,
     ConvertResult::Throws},
    {"empty shared as int32",
     [] { return OwnedPtr<ISharedTypelessObject>(ZuSharedTypelessObjectAllocator()); }, int32_t{}, false,
     ConvertResult::False},
    {"null as int32", [] { return OwnedPtr<ISharedTypelessObject>(); }, int32_t{}, false,
     ConvertResult::False},
    {"null as text", [] { return OwnedPtr<ISharedTypelessObject>(); }, std::string(), false,
     ConvertResult::False},
    {"list text as int32 vector", SharedText("[1, 2, 3]"), std::vector<int32_t>{1, 2, 3}, true,
     ConvertResult::True},
    {"double as text", [] { return Share(MakeTrivial(2.5)); }, std::string("2.500000"), true,
     ConvertResult::True},
    {"int32 vector as int32", [] { return Share(MakeVector<int32_t>({1})); }, int32_t{}, false,
     ConvertResult::Throws},
    {"int32 as int32 vector", [] { return Share(MakeTrivial<int32_t>(1)); }, std::vector<int32_t>{}, false,
     ConvertResult::Throws},
};

class EntryPoints : public ::testing::TestWithParam<EntryCase>
{
};

TEST_P(EntryPoints, AgreeOnSharedAndUniqueValues)
{
    const EntryCase& testCase = GetParam();
    SCOPED_TRACE(testCase.label);
    const OwnedPtr<ISharedTypelessObject> shared = testCase.source();
    RunEntryPoints(testCase, shared.get());

    // An empty shared value has no payload to clone, so the unique run uses a null pointer
    // instead, and it must behave like the shared run.
    if (shared == nullptr || shared->GetPayload() == nullptr)
    {
        RunEntryPoints(testCase, static_cast<const IUniqueTypelessObject*>(nullptr));
        return;
    }
    // Cloning the payload gives a unique object with the same content, owned by this test, for the
    // unique overloads.
    const OwnedPtr<IUniqueTypelessObject> unique(
        utility::CloneAs<IUniqueTypelessObject>(shared->GetPayload()));
    ASSERT_NE(unique, nullptr);
    RunEntryPoints(testCase, unique.get());
}

INSTANTIATE_TEST_SUITE_P(Cases, EntryPoints, ::testing::ValuesIn(entryCases));

TEST(EntryPoints, BadCastIsTheStandardOne)
{
    const OwnedPtr<ISharedTypelessObject> compound = Share(MakeCompoundHolding());
    try
    {
        Cast<int32_t>(compound.get());
        FAIL() << "no exception";
    }
    catch (const std::bad_cast& error)
    {
        // Comparing the message checks that the thrown object reports the standard class's own
        // text rather than a derived class's.
        EXPECT_STREQ(error.what(), "std::bad_cast");
    }
}

} // namespace
} // namespace zu::containers
