// Every text the JSON writer writes is valid UTF-8, whatever bytes the string or key held.
#include "json/JsonStreamWriter.h"
#include "json/Utf8Text.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <sstream>
#include <string>

namespace zu::json
{
namespace
{

// name gives the test's suffix, bytes is the raw input, and written is the text expected after
// parsing the writer's output.
struct Utf8Case
{
    const char* name;
    std::string bytes;
    std::string written;
};

// U+FFFD, the replacement character, in UTF-8.
const std::string kReplacement = "\xEF\xBF\xBD";

class JsonWriterUtf8Test : public ::testing::TestWithParam<Utf8Case>
{
};

TEST_P(JsonWriterUtf8Test, WritesValidUtf8ForKeysAndValues)
{
    std::ostringstream out;
    JsonStreamWriter writer(out);
    // The same bytes pass through WriteKey, WriteString and WriteCString. The output must parse
    // with encoding validation, and the key is then found under its repaired form.
    writer.BeginObject().WriteKey(GetParam().bytes).WriteString(GetParam().bytes);
    writer.WriteKey("c").WriteCString(GetParam().bytes.c_str()).EndObject();

    rapidjson::Document document;
    document.Parse<rapidjson::kParseValidateEncodingFlag>(out.str().c_str());
    ASSERT_FALSE(document.HasParseError()) << out.str();
    EXPECT_EQ(GetParam().written, document[GetParam().written.c_str()].GetString());
    EXPECT_EQ(GetParam().written, document["c"].GetString());
}

// In these cases each invalid byte becomes one replacement: a cut three-byte sequence gives two,
// an overlong form two, a surrogate three, and a code point above U+10FFFF four. Valid two-,
// three- and four-byte forms pass unchanged.
INSTANTIATE_TEST_SUITE_P(
    Bytes, JsonWriterUtf8Test,
    ::testing::Values(Utf8Case{"Ascii", "plain", "plain"},
                      Utf8Case{"TwoThreeAndFourByteForms", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xA5",
                               "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xA5"},
                      Utf8Case{"Latin1Byte", "Caf\xE9", "Caf" + kReplacement},
                      Utf8Case{"StrayContinuation", "a\x80z", "a" + kReplacement + "z"},
                      Utf8Case{"CutSequenceAtTheEnd", "a\xE2\x82", "a" + kReplacement + kReplacement},
                      Utf8Case{"Overlong", "\xC0\xAF", kReplacement + kReplacement},
                      Utf8Case{"Surrogate", "\xED\xA0\x80", kReplacement + kReplacement + kReplacement},
                      Utf8Case{"AboveTheLastCodePoint", "\xF4\x90\x80\x80",
                               kReplacement + kReplacement + kReplacement + kReplacement}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RepairUtf8, LeavesValidTextAlone)
{
    // RepairUtf8 gives no value when nothing needs changing, empty text included, and the repaired
    // text otherwise.
    EXPECT_FALSE(RepairUtf8("").has_value());
    EXPECT_FALSE(RepairUtf8("\xC3\xA9t\xC3\xA9").has_value());
    EXPECT_EQ(RepairUtf8("\xE9t\xE9"), kReplacement + "t" + kReplacement);
}

} // namespace
} // namespace zu::json
