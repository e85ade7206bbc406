// The archive reader never sizes a string or a collection from a stored number larger than the input
// left, so one damaged archive cannot exhaust memory; sound archives load as before.
#include "srz/BoundedTextIArchive.h"
#include "srz/InputStreamBuffer.h"
#include "srz/TakeBytes.h"
#include "take/MediaSource.h"
#include "take/Take.h"

#include "zu/testing/LogCapture.h"

#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <istream>
#include <sstream>
#include <string>
#include <vector>

namespace zu::srz
{
namespace
{
using namespace ::testing;

std::string TakeArchiveText()
{
    dlvo::take::Take take(1234, "PROJECTNAME", "0b7f4e1c-2d3a-4b5c-8d9e-0f1a2b3c4d5e");
    take.GetMediaSources().emplace_back("TYPEA", 2, "1", "Camera A", "first");
    take.GetMediaSources().emplace_back("TYPEB", 3, "1", "Camera B", "second");
    std::vector<uint8_t> bytes;
    WriteTakeArchive(take, bytes);
    return std::string(bytes.begin(), bytes.end());
}

// The text with the decimal token that ends right before `at` (after skipping `tokensBack` - 1 more)
// replaced by `number`.
std::string ReplaceTokenBefore(std::string text, std::size_t at, int tokensBack, const std::string& number)
{
    std::size_t end = at;
    std::size_t start = at;
    for (int token = 0; token < tokensBack; ++token)
    {
        end = text.find_last_not_of(' ', start - 1) + 1;
        start = text.find_last_of(' ', end - 1) + 1;
    }
    return text.replace(start, end - start, number);
}

dlvo::take::Take LoadTake(const std::string& text)
{
    return ReadTakeArchive(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

TEST(BoundedArchive, SoundTakeArchiveLoadsWhole)
{
    zu::testing::LogCapture log;
    const dlvo::take::Take take = LoadTake(TakeArchiveText());
    EXPECT_STREQ("PROJECTNAME", take.GetProject());
    ASSERT_EQ(2U, take.GetMediaSourceCount());
    EXPECT_STREQ("TYPEB", take.GetMediaSource(1)->GetType());
    EXPECT_THAT(log.Lines(), IsEmpty());
}

struct StoredSizeCase
{
    const char* name;
    // The number replaced is the tokensBack-th token before the anchor.
    const char* anchor;
    int tokensBack;
    const char* stored;
    const char* message;
};

class StoredSizeBeyondTheInput : public TestWithParam<StoredSizeCase>
{
};

TEST_P(StoredSizeBeyondTheInput, IsRefusedBeforeAnythingIsAllocated)
{
    std::string text = TakeArchiveText();
    const std::size_t anchor = text.find(GetParam().anchor);
    ASSERT_NE(std::string::npos, anchor);
    text = ReplaceTokenBefore(text, anchor, GetParam().tokensBack, GetParam().stored);
    zu::testing::LogCapture log;
    const dlvo::take::Take take = LoadTake(text);
    // The project comes after both; the take keeps what was read before the refusal.
    EXPECT_STREQ("", take.GetProject());
    EXPECT_THAT(log.Lines(),
                ElementsAre(AllOf(StartsWith("ERROR : LoadArchive : Loading failed with exception: "),
                                  HasSubstr(GetParam().message))));
}

// Two thousand million characters for an eleven-character project name; two million media sources, whose
// count comes before the element's item version and class information.
INSTANTIATE_TEST_SUITE_P(Take, StoredSizeBeyondTheInput,
                         Values(StoredSizeCase{"StringLength", " PROJECTNAME", 1, "2000000000",
                                               "stored string length 2000000000 exceeds"},
                                StoredSizeCase{"CollectionCount", " 5 TYPEA", 4, "2000000",
                                               "stored collection count 2000000 exceeds"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BoundedArchive, SignatureLengthBeyondTheInputFailsTheOpening)
{
    const std::string text = "2000000000 serialization::archive 19 ";
    InputStreamBuffer buffer(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    std::istream stream(&buffer);
    EXPECT_THROW(BoundedTextIArchive archive(stream), boost::archive::archive_exception);
}

TEST(BoundedArchive, LengthsAndCountsUpToTheInputLeftAreRead)
{
    std::ostringstream out;
    {
        boost::archive::text_oarchive archive(out);
        const std::vector<std::string> values{"", "a", std::string(300, 'x')};
        archive << values;
    }
    const std::string text = out.str();
    InputStreamBuffer buffer(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    std::istream stream(&buffer);
    BoundedTextIArchive archive(stream);
    std::vector<std::string> values;
    archive >> values;
    EXPECT_THAT(values, ElementsAre("", "a", std::string(300, 'x')));
}

} // namespace
} // namespace zu::srz
