/*
 * Tests the individual predicates and the two query factories without running a whole query. Name
 * predicates are checked on a directory_entry built from a made-up path, since they only look at
 * the last path component. Take predicates load a take file written into a temporary folder and
 * compare its id or its hash. The factory tests read back each factory's default component list
 * and check how SetPredicate overrides replace or keep a level's defaults.
 */
#include "QueryFixtures.h"

#include "query/Predicates.h"
#include "query/QueryFactory.h"
#include "query/TakeHandle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace zu::dlvo::query
{
namespace
{

using ::testing::ElementsAre;

// The id that TakeJson writes into the take file and that TakeIDPredicate compares against.
constexpr const char* kId = "0b1c2d3e-4f50-6172-8394-a5b6c7d8e9f0";

// The entry's path need not exist; only its last component is matched, so the "/any/folder/"
// prefix cannot change the result.
bool NameMatches(std::string_view pattern, const std::string& name)
{
    return DirectoryEntryPredicate(pattern).Evaluate(std::filesystem::directory_entry("/any/folder/" + name));
}

// One row of the parameterised table: a pattern, an entry name, and whether the predicate must
// accept that name.
struct NameCase
{
    const char* pattern;
    const char* name;
    bool accepted;
};

class NamePredicateTest : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(NamePredicateTest, SearchesTheLastPathComponent)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(NameMatches(c.pattern, c.name), c.accepted) << c.pattern << " on " << c.name;
}

// The rows show search rather than full-match semantics: "Take" accepts "Takes", an unescaped "."
// lets "xjson" pass, and the empty pattern accepts anything. kTakeFilePattern accepts upper-case
// hex digits but not an upper-case extension, and it rejects a leading extra character or a name
// that is one digit short.
INSTANTIATE_TEST_SUITE_P(
    Names, NamePredicateTest,
    ::testing::Values(NameCase{kTakeFilePattern.data(), "0b1c2d3e-4f50-6172-8394-a5b6c7d8e9f0.json", true},
                      NameCase{kTakeFilePattern.data(), "0B1C2D3E-4F50-6172-8394-A5B6C7D8E9F0.json", true},
                      NameCase{kTakeFilePattern.data(), "0b1c2d3e-4f50-6172-8394-a5b6c7d8e9f0xjson", true},
                      NameCase{kTakeFilePattern.data(), "0b1c2d3e-4f50-6172-8394-a5b6c7d8e9f0.JSON", false},
                      NameCase{kTakeFilePattern.data(), "x0b1c2d3e-4f50-6172-8394-a5b6c7d8e9f0.json", false},
                      NameCase{kTakeFilePattern.data(), "0b1c2d3e-4f50-6172-8394-a5b6c7d8e9f.json", false},
                      NameCase{"Take", "Take", true}, NameCase{"Take", "Takes", true},
                      NameCase{"Take", "take", false}, NameCase{".*.herd", "Camera.herd", true},
                      NameCase{".*.herd", "herd", false}, NameCase{"", "anything", true},
                      NameCase{"folder", "name", false}));

// "Shot (1" has an unbalanced parenthesis, so the constructor throws boost::regex_error and a bad
// pattern fails before any Evaluate call.
TEST(NamePredicate, InvalidExpressionThrowsFromConstructor)
{
    EXPECT_THROW(DirectoryEntryPredicate("Shot (1"), boost::regex_error);
}

TEST(NamePredicate, EscapedTextMatchesItself)
{
    // Every text contains regex metacharacters, and once escaped each one must match itself
    // literally.
    for (const std::string text : {"Shot (1)", "a.b", "x+y*z?", "[1]{2}", "back\\slash", "^$|"})
    {
        EXPECT_TRUE(NameMatches(EscapeRegex(text), text)) << text;
    }
    // An escaped "." no longer matches an arbitrary character, and escaping adds no anchors, so
    // "Demo" is still found inside "Demo2".
    EXPECT_FALSE(NameMatches(EscapeRegex("a.b"), "axb"));
    EXPECT_TRUE(NameMatches(EscapeRegex("Demo"), "Demo2"));
}

TEST(NamePredicate, DescriptionsAndNames)
{
    // The description is compared verbatim, including its run of internal spaces.
    EXPECT_EQ(DirectoryEntryPredicate(".*").GetDescription(),
              "Filters directories or files    based on a regular expression");
    EXPECT_EQ(TakeHashPredicate(false).GetName(), "TakeHashPredicate");
    EXPECT_EQ(TakeIDPredicate(false).GetDescription(), "Filters takes using their ID");
}

class TakePredicateTest : public ::testing::Test
{
protected:
    // Writes the content into the temporary root and wraps the path in a TakeHandle; calls that
    // use the default name write to the same file.
    TakeHandle WriteHandle(std::string_view content, const char* name = "take.json")
    {
        return TakeHandle(root_.WriteFile(name, content).string());
    }

    testing::TemporaryDirectory root_;
};

TEST_F(TakePredicateTest, IdsCompareByteForByte)
{
    const TakeHandle handle = WriteHandle(testing::TakeJson(kId, "Demo", 1));
    std::string upper = kId;
    // The upper-cased copy differs from kId only in letter case.
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);

    // An exact id matches and the upper-cased one does not; a list accepts if any entry matches,
    // an empty list accepts nothing, and the disabled form accepts any take that loads.
    EXPECT_TRUE(TakeIDPredicate(kId).Evaluate(handle));
    EXPECT_FALSE(TakeIDPredicate(upper).Evaluate(handle));
    EXPECT_TRUE(TakeIDPredicate(std::vector<std::string_view>{"other", kId}).Evaluate(handle));
    EXPECT_FALSE(TakeIDPredicate(std::vector<std::string_view>{}).Evaluate(handle));
    EXPECT_TRUE(TakeIDPredicate(false).Evaluate(handle));
}

TEST_F(TakePredicateTest, UnloadableTakeIsRejectedEvenWhenDisabled)
{
    // No file is ever written at this path, so every take predicate must reject it, including the
    // disabled forms that otherwise accept any loaded take.
    const TakeHandle missing((root_.Path() / "missing.json").string());
    EXPECT_FALSE(TakeIDPredicate(false).Evaluate(missing));
    EXPECT_FALSE(TakeHashPredicate(false).Evaluate(missing));
    EXPECT_FALSE(TakeHashPredicate({}, false).Evaluate(missing));
}

// include selects include or exclude mode, listed adds the take's own hash to the list, empty
// leaves the list empty, and accepted is the expected result.
struct HashCase
{
    bool include;
    bool listed;
    bool empty;
    bool accepted;
};

class TakeHashPredicateTest : public TakePredicateTest, public ::testing::WithParamInterface<HashCase>
{
};

TEST_P(TakeHashPredicateTest, IncludeAndExclude)
{
    const HashCase& c = GetParam();
    const TakeHandle handle = WriteHandle(testing::TakeJson(kId, "Demo", 1234));
    const auto loaded = handle.Load();
    ASSERT_TRUE(loaded);
    take::TakeHash other{};
    // The first byte is the take's first byte plus one, wrapping in uint8_t, so this hash can
    // never equal the take's hash.
    other[0] = static_cast<uint8_t>(loaded->GetHash()[0] + 1);

    std::vector<take::TakeHash> hashes;
    if (!c.empty)
    {
        hashes = {other};
        if (c.listed)
        {
            hashes.push_back(loaded->GetHash());
        }
    }
    EXPECT_EQ(TakeHashPredicate(hashes, c.include).Evaluate(handle), c.accepted);
    // The pointer-and-count constructor must agree with the vector constructor in every case.
    EXPECT_EQ(TakeHashPredicate(hashes.data(), hashes.size(), c.include).Evaluate(handle), c.accepted);
}

// Include mode accepts only when the take's hash is listed, and an empty list rejects; exclude
// mode rejects only when it is listed, and an empty list accepts.
INSTANTIATE_TEST_SUITE_P(
    Hashes, TakeHashPredicateTest,
    ::testing::Values(HashCase{true, false, true, false}, HashCase{false, false, true, true},
                      HashCase{true, true, false, true}, HashCase{true, false, false, false},
                      HashCase{false, true, false, false}, HashCase{false, false, false, true}));

TEST(QueryFactories, DefaultLevelsAndSharedPredicates)
{
    const auto sample = QueryFactory().Create();
    std::vector<std::string> levels;
    for (const auto& component : sample)
    {
        levels.push_back(component.level);
    }
    EXPECT_THAT(levels, ElementsAre("Project", "Session", "MediaSourceType", "MediaId", "File", "Data"));
    // These compare shared pointers, so the factory hands out the same shared predicate objects
    // rather than new ones.
    EXPECT_EQ(sample.front().predicates.at(0), AnyNamePredicate());
    EXPECT_EQ(sample.back().predicates.at(0), AnySamplePredicate());

    levels.clear();
    for (const auto& component : TakeQueryFactory().Create())
    {
        levels.push_back(component.level);
    }
    // The take factory has a single Take level where the sample factory has MediaSourceType and
    // MediaId.
    EXPECT_THAT(levels, ElementsAre("Project", "Session", "Take", "File", "Data"));
}

TEST(QueryFactories, OverridesReplaceWholeLevelAndEmptyPointerKeepsDefault)
{
    QueryFactory factory;
    const PredicatePtr first = std::make_shared<DirectoryEntryPredicate>("a");
    const PredicatePtr second = std::make_shared<DirectoryEntryPredicate>("b");
    // A second SetPredicate for the same level replaces the first one rather than adding to it.
    factory.SetPredicate("Session", first).SetPredicate("Session", second);
    // A null pointer, in either spelling, leaves the level's default predicate in place.
    factory.SetPredicate("Project", PredicatePtr()).SetPredicate("MediaId", nullptr);
    // "Shot" is not a level, so this override is dropped and the list still has six components.
    factory.SetPredicate("Shot", first);

    const auto components = factory.Create();
    ASSERT_EQ(components.size(), 6u);
    auto level = components.begin();
    EXPECT_EQ(level->predicates, std::vector<PredicatePtr>{AnyNamePredicate()});
    ++level;
    EXPECT_EQ(level->predicates, std::vector<PredicatePtr>{second});
    // Two steps past Session is MediaId, whose null override kept the default.
    std::advance(level, 2);
    EXPECT_EQ(level->predicates, std::vector<PredicatePtr>{AnyNamePredicate()});
}

} // namespace
} // namespace zu::dlvo::query
