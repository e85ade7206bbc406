// A listed take file is read once and decoded once, shared by the data predicate and the listing. The
// straightforward form kept here reads every candidate file through a stream, decodes it, applies the
// predicate's rule to that decoding and lists what passes; both must list the same takes for the same
// files, on a tree with duplicate, malformed, empty and CR LF files.
#include "QueryFixtures.h"

#include "api/TakeListing.h"
#include "query/Predicates.h"
#include "take/ReadTake.h"
#include "json/JsonReading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace zu::dlvo::query
{
namespace
{

using testing::TemporaryDirectory;
using testing::WriteTake;

using Listing = std::vector<std::pair<std::string, take::Take>>;

// Appends ".json" to the id, so the id alone becomes the file name, as in the CR LF file written
// below and in the lookup of the second Alpha take.
std::filesystem::path TakeFileName(const char* id)
{
    std::filesystem::path name(id);
    name += ".json";
    return name;
}

std::optional<take::Take> StraightDecode(const std::filesystem::path& path)
{
    // Binary mode keeps each CR LF pair as it is on disk, so the loop below is the only thing that
    // turns it into LF.
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Erasing the CR leaves the LF at `at`, so the next search from `at` starts on that LF and
    // moves past it. In "a\r\nb", the CR at 1 is removed, and the search resumes at the LF now at
    // 1, which finds nothing more.
    for (std::string::size_type at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
    {
        text.erase(at, 1);
    }
    const auto value = containers::MakeCompoundValue(utility::ReadJsonObject(text));
    return take::ReadTake(value.get(), take::Take());
}

// Every file the take query reaches, whatever its text: a data predicate that decodes nothing.
class EveryFile : public ITypedPredicate<ITakeHandle>
{
public:
    std::string_view GetName() const override { return "EveryFile"; }
    std::string_view GetDescription() const override { return "every take file"; }
    // Ignores the handle, so the query decides without reading any file, and StraightListing
    // decodes every candidate itself.
    bool Evaluate(const ITakeHandle&) const override { return true; }
};

// Takes every node the query reaches, decodes each file again through StraightDecode, keeps those
// the rule accepts, and sorts by path so that the order FindTakeNodes returns does not matter when
// it is compared with FastListing.
Listing StraightListing(const std::filesystem::path& root, const std::function<bool(const take::Take&)>& rule)
{
    Listing listing;
    for (const NodePtr& node : FindTakeNodes(root, std::make_shared<EveryFile>()))
    {
        // The cast assumes that every node FindTakeNodes returns is a TakeDataNode.
        const std::filesystem::path path = static_cast<TakeDataNode&>(*node).GetHandle().GetPath();
        if (auto take = StraightDecode(path); take && rule(*take))
        {
            listing.emplace_back(path.string(), *std::move(take));
        }
    }
    std::sort(listing.begin(), listing.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return listing;
}

// The predicate is handed to FindTakeNodes, and the listing then asks each surviving handle for
// its take. A handle whose GetTake is empty is dropped, just as StraightListing drops a failed
// StraightDecode.
Listing FastListing(const std::filesystem::path& root, const PredicatePtr& predicate)
{
    Listing listing;
    for (const NodePtr& node : FindTakeNodes(root, predicate))
    {
        auto& handle = static_cast<TakeDataNode&>(*node).GetHandle();
        if (const auto& take = handle.GetTake())
        {
            listing.emplace_back(handle.GetPath().string(), *take);
        }
    }
    // Paths are unique in the tree, so sorting on the path alone gives one order for both
    // listings.
    std::sort(listing.begin(), listing.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return listing;
}

class TakeListingFastPath : public ::testing::Test
{
protected:
    // Builds eight take files: two takes in Alpha/1, the first take again in Alpha/2, a take in
    // Beta/7, a CR LF copy of a fourth take, and three files whose text is broken, empty or an
    // array.
    TakeListingFastPath()
    {
        WriteTake(root_, "Alpha", 1, kFirst, "2024-03-05T07:08:09.045Z");
        WriteTake(root_, "Alpha", 1, kSecond, "2024-03-06T07:08:09.045Z");
        // The same take again in another session.
        WriteTake(root_, "Alpha", 2, kFirst, "2024-03-05T07:08:09.045Z");
        WriteTake(root_, "Beta", 7, kThird, "2025-01-01T00:00:00.000Z");
        std::string crlf = testing::TakeJson(kFourth, "Beta", 7);
        // Each CR is inserted before its LF, which moves the LF to at + 1, so the next search
        // starts at at + 2. For "a\nb", the CR goes in at 1, giving "a\r\nb", and the search
        // resumes at 3.
        for (std::string::size_type at = crlf.find('\n'); at != std::string::npos;
             at = crlf.find('\n', at + 2))
        {
            crlf.insert(at, "\r");
        }
        root_.WriteFile(std::filesystem::path("Beta/7/Take") / TakeFileName(kFourth), crlf);
        root_.WriteFile("Beta/7/Take/0b1c2d3e-4f50-6172-8394-a5b6c7d8e9f5.json", "{ \"id\": broken");
        root_.WriteFile("Beta/7/Take/0b1c2d3e-4f50-6172-8394-a5b6c7d8e9f6.json", "");
        root_.WriteFile("Beta/7/Take/0b1c2d3e-4f50-6172-8394-a5b6c7d8e9f7.json", "[1, 2]");
    }

    static constexpr const char* kFirst = "0b1c2d3e-4f50-6172-8394-a5b6c7d8e9f0";
    static constexpr const char* kSecond = "0b1c2d3e-4f50-6172-8394-a5b6c7d8e9f1";
    static constexpr const char* kThird = "0b1c2d3e-4f50-6172-8394-a5b6c7d8e9f2";
    static constexpr const char* kFourth = "0b1c2d3e-4f50-6172-8394-a5b6c7d8e9f3";
    TemporaryDirectory root_;
};

TEST_F(TakeListingFastPath, EveryListedTakeEqualsTheStraightDecoding)
{
    // All eight files are expected in the listing, the broken, empty and array ones too, so each
    // of them is decoded into a take.
    const Listing all = FastListing(root_.Path(), std::make_shared<TakeHashPredicate>(false));
    EXPECT_EQ(all, StraightListing(root_.Path(), [](const take::Take&) { return true; }));
    EXPECT_EQ(all.size(), 8U);
}

TEST_F(TakeListingFastPath, PredicatesDecideOnTheSameDecoding)
{
    // The ids cover the take written in two sessions and the CR LF file, so both the duplicate and
    // the line-ending handling are tested through the ID predicate.
    const std::vector<std::string_view> ids{kFirst, kFourth};
    EXPECT_EQ(
        FastListing(root_.Path(), std::make_shared<TakeIDPredicate>(std::vector<std::string_view>(ids))),
        StraightListing(root_.Path(), [&ids](const take::Take& take)
                        { return std::find(ids.begin(), ids.end(), take.GetId()) != ids.end(); }));

    // The hash comes from the second Alpha take's own straight decoding, despite the variable's
    // name.
    const auto first = StraightDecode(root_.Path() / "Alpha/1/Take" / TakeFileName(kSecond));
    ASSERT_TRUE(first);
    const std::vector<take::TakeHash> hashes{first->GetHash()};
    // With include the listing must hold only takes with that hash; without it, every other take,
    // the decodings of the broken files among them.
    for (const bool include : {true, false})
    {
        SCOPED_TRACE(include ? "include" : "exclude");
        EXPECT_EQ(FastListing(root_.Path(), std::make_shared<TakeHashPredicate>(hashes, include)),
                  StraightListing(root_.Path(), [&](const take::Take& take)
                                  { return (take.GetHash() == hashes.front()) == include; }));
    }
}

// Checks that a failed read is not kept. The file is removed so that GetTake fails, then written
// back with the same text, after which GetTake must read it again.
TEST_F(TakeListingFastPath, AFileThatCouldNotBeReadIsTriedAgainByTheListing)
{
    const auto nodes = FindTakeNodes(root_.Path(), std::make_shared<EveryFile>());
    ASSERT_FALSE(nodes.empty());
    auto& handle = static_cast<TakeDataNode&>(*nodes.front()).GetHandle();
    const std::filesystem::path path = handle.GetPath();
    const std::string text = [&path]
    {
        std::ifstream file(path, std::ios::binary);
        std::stringstream buffer;
        buffer << file.rdbuf();
        return buffer.str();
    }();
    std::filesystem::remove(path);
    EXPECT_FALSE(static_cast<const TakeHandle&>(handle).GetTake());
    // The file is rewritten at its old place, relative to the root, so the handle's path finds it.
    root_.WriteFile(std::filesystem::relative(path, root_.Path()), text);
    ASSERT_TRUE(handle.GetTake());
    EXPECT_EQ(*handle.GetTake(), *StraightDecode(path));
}

} // namespace
} // namespace zu::dlvo::query
