// Take files read directly from the parsed document against the straightforward form kept here: the whole
// document into container objects, then the take readers. Every member of a full take file is given
// values of every kind in turn, and whole documents that are not plain (repeated names, names with NUL or
// "/", deep nesting, other roots, broken text) are read too; each take, its state, its rate's bits and the
// log lines must be the same.
#include "QueryFixtures.h"

#include "query/TakeHandle.h"
#include "query/TakeJsonReader.h"
#include "take/ReadTake.h"
#include "json/JsonParsing.h"
#include "json/JsonReading.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

namespace zu::dlvo::query
{
namespace
{

const std::string kFullTake = R"({
  "id": "684e9a8e-3849-4409-8010-001b6563dc99", "state": "noerror", "project": "Demo", "session_id": 1234,
  "framerate": 25.0, "framemode": "Progressive",
  "timecode_recorded": {
    "start": {"hours": 10, "minutes": 0, "seconds": 0, "frames": 0, "field": 0, "is_drop_frame": false,
              "is_interlaced": false},
    "end": {"hours": 10, "minutes": 0, "seconds": 0, "frames": 1, "field": 0, "is_drop_frame": false,
            "is_interlaced": false}},
  "timecode_available": {
    "start": {"hours": 9, "minutes": 59, "seconds": 59, "frames": 0, "field": 0, "is_drop_frame": true,
              "is_interlaced": true},
    "end": {"hours": 10, "minutes": 0, "seconds": 1, "frames": 1, "field": 1, "is_drop_frame": false,
            "is_interlaced": false}},
  "timepoint_recorded": {"start": "2024-03-05T07:08:09.045Z", "end": "2024-03-05T07:08:09.085Z"},
  "timepoint_available": {"start": "2024-03-05T07:08:08Z", "end": "2024-03-05T07:08:10.085Z"},
  "slate": {"project": "Demo", "episode": "E01", "sequence": "SEQ010", "shot": "SH0010", "take_number": 1,
            "date": "2024-03-05", "company": "Zu Studios", "show": "Demo Show", "author": "ZuRecWriter",
            "user_comment": "synthetic take"},
  "media_sources": [{"type": "ZuviCamera", "id": 2, "version": "1", "tracks": ["Camera", "Lens"],
                     "source.name": "Main camera", "source.description": "Crane camera",
                     "source.metadata": {"lens": "Zoom 18-80", "rig": "Crane A", "count": 3}},
                    {"type": "Other", "id": 3}]
})";

// Where a value is put: members by name, array elements by "#index".
const std::vector<std::vector<std::string>> kPlaces = {
    {"id"},
    {"state"},
    {"project"},
    {"session_id"},
    {"framerate"},
    {"framemode"},
    {"timecode_recorded"},
    {"timecode_recorded", "start"},
    {"timecode_recorded", "start", "hours"},
    {"timecode_recorded", "start", "minutes"},
    {"timecode_recorded", "start", "seconds"},
    {"timecode_recorded", "end", "frames"},
    {"timecode_available", "start", "field"},
    {"timecode_available", "start", "is_drop_frame"},
    {"timecode_available", "end", "is_interlaced"},
    {"timepoint_recorded"},
    {"timepoint_recorded", "start"},
    {"timepoint_available", "end"},
    {"slate"},
    {"slate", "take_number"},
    {"slate", "shot"},
    {"media_sources"},
    {"media_sources", "#0"},
    {"media_sources", "#1"},
    {"media_sources", "#0", "id"},
    {"media_sources", "#0", "type"},
    {"media_sources", "#0", "tracks"},
    {"media_sources", "#0", "tracks", "#0"},
    {"media_sources", "#0", "source.metadata"},
    {"media_sources", "#1", "source.metadata"},
    {"absent_member"},
};

const std::vector<std::string> kValues = {
    "null",
    "true",
    "false",
    "0",
    "1",
    "-1",
    "2",
    "59",
    "255",
    "256",
    "65535",
    "65536",
    "4294967295",
    "4294967296",
    "-2147483648",
    "2147483648",
    "9223372036854775807",
    "18446744073709551615",
    "-0.0",
    "0.5",
    "1.5e300",
    "4.9e-324",
    "25",
    "29.97002997002997",
    R"("")",
    R"("text")",
    R"("Interlaced")",
    R"("PSF")",
    R"("noerror")",
    R"("2024-02-29T23:59:59.999Z")",
    R"("2023-02-29T00:00:00Z")",
    R"("1-2-3T4:5:6Z")",
    R"("a\u0000b")",
    "[]",
    "[1, 2]",
    "[1.5, 2.5]",
    "[1.5, 2]",
    R"(["a", 1, null])",
    R"([null, "b"])",
    "[{}]",
    R"([{"id": 5}, 7])",
    "{}",
    R"({"hours": 1, "start": {}})",
    R"({"nested": {"deeper": [1, "x"]}})",
};

rapidjson::Value* Place(rapidjson::Value& root, const std::vector<std::string>& place,
                        rapidjson::Document::AllocatorType& allocator)
{
    rapidjson::Value* at = &root;
    for (const std::string& step : place)
    {
        if (step[0] == '#')
        {
            at = &(*at)[static_cast<rapidjson::SizeType>(std::stoul(step.substr(1)))];
            continue;
        }
        if (!at->HasMember(step.c_str()))
        {
            at->AddMember(rapidjson::Value(step.c_str(), allocator), rapidjson::Value(), allocator);
        }
        at = &(*at)[step.c_str()];
    }
    return at;
}

std::string WithValue(const std::vector<std::string>& place, const std::string& value)
{
    rapidjson::Document document;
    document.Parse(kFullTake.c_str());
    rapidjson::Document replacement(&document.GetAllocator());
    replacement.Parse(value.c_str());
    *Place(document, place, document.GetAllocator()) = replacement.Move();
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

struct Read
{
    take::Take take;
    std::vector<std::string> logLines;
};

Read StraightRead(const std::string& text)
{
    zu::testing::LogCapture logs;
    const auto value = containers::MakeCompoundValue(utility::ReadJsonObject(text));
    Read read{take::ReadTake(value.get(), take::Take()), {}};
    read.logLines = logs.Lines();
    return read;
}

void ExpectSame(const take::Take& actual, const take::Take& expected, const std::string& text)
{
    EXPECT_EQ(actual, expected) << text;
    EXPECT_EQ(actual.GetState(), expected.GetState()) << text;
    EXPECT_EQ(std::bit_cast<uint64_t>(actual.GetFrameRate()),
              std::bit_cast<uint64_t>(expected.GetFrameRate()))
        << text;
}

// The direct reading where the document is plain; whether it was.
bool ExpectDirectReadingAgrees(const std::string& text)
{
    const zu::testing::LogCapture quiet;
    rapidjson::Document document;
    if (!utility::ParseJsonDocument(text, document))
    {
        return false;
    }
    const auto direct = ReadPlainTakeJson(document);
    if (direct)
    {
        ExpectSame(*direct, StraightRead(text).take, text);
    }
    return direct.has_value();
}

TEST(TakeJsonFastPath, EveryValueInEveryPlaceReadsAsTheContainerReading)
{
    ASSERT_TRUE(ExpectDirectReadingAgrees(kFullTake));
    std::size_t direct = 0;
    std::size_t all = 0;
    for (const auto& place : kPlaces)
    {
        for (const std::string& value : kValues)
        {
            direct += ExpectDirectReadingAgrees(WithValue(place, value)) ? 1 : 0;
            ++all;
        }
    }
    // Only a value nested too deep or a name with NUL or "/" leaves the plain form, and none is placed.
    EXPECT_EQ(direct, all);
}

const std::vector<std::string> kOtherDocuments = {
    R"({"id": "a", "id": "b"})",
    R"({"slate": {"shot": "a", "shot": "b"}, "id": "c"})",
    R"({"session_id": 5, "session_id": "x"})",
    R"({"slate/shot": "x", "id": "y"})",
    R"({"slate": {"take/number": 3}})",
    R"({"i\u0000d": "x", "id": "y"})",
    R"({"media_sources": [{"source.metadata": {"a\u0000": 1}}]})",
    R"({"id": "x", "deep": )" + std::string(70, '[') + "1" + std::string(70, ']') + "}",
    R"([1, 2])",
    R"("text")",
    R"({"id": broken)",
    "",
    "{}",
    R"({"id": "x"} trailing)",
    "// comment\n{\"id\": \"commented\"}",
};

TEST(TakeJsonFastPath, OtherDocumentsReadAsTheContainerReading)
{
    std::size_t direct = 0;
    for (const std::string& text : kOtherDocuments)
    {
        direct += ExpectDirectReadingAgrees(text) ? 1 : 0;
    }
    // The empty object, the text after the object and the commented one.
    EXPECT_EQ(direct, 3u);
}

// Through the take handle, which chooses between both readings: the same take and the same log lines
// as the straightforward form, for every document above and some of the value variants.
TEST(TakeJsonFastPath, TakeHandleReadsEveryFileAsTheStraightForm)
{
    testing::TemporaryDirectory root;
    std::vector<std::string> texts = kOtherDocuments;
    texts.push_back(kFullTake);
    for (const std::string& value : kValues)
    {
        texts.push_back(WithValue({"timecode_recorded", "start", "hours"}, value));
        texts.push_back(WithValue({"media_sources"}, value));
    }
    for (std::size_t index = 0; index < texts.size(); ++index)
    {
        const std::string name = "take" + std::to_string(index) + ".json";
        root.WriteFile(name, texts[index]);
        zu::testing::LogCapture logs;
        const std::optional<take::Take> loaded = TakeHandle((root.Path() / name).string()).Load();
        const std::vector<std::string> lines = logs.Lines();
        const Read expected = StraightRead(texts[index]);
        ASSERT_TRUE(loaded.has_value());
        ExpectSame(*loaded, expected.take, texts[index]);
        EXPECT_EQ(lines, expected.logLines) << texts[index];
    }
}

} // namespace
} // namespace zu::dlvo::query
