/*
 * Tests ParseJsonDocument, GetParseErrorText and GetJsonValueKind. Each malformed input must fail
 * and leave exactly one error record, whose text carries the rapidjson error code, the byte offset
 * and the error message. Inputs that parse must leave no record; comments and anything after the
 * root value are accepted. Reading stops at the first NUL or at the end of the view. Nesting
 * deeper than kMaxJsonDepth ends with code 16. Records are compared against ReadJsonError entries
 * built from the local ParseError helper.
 */
#include "json/JsonParsing.h"
#include "json/JsonValueKind.h"

#include "JsonReadingSupport.h"

#include <gtest/gtest.h>

namespace zu::utility
{
namespace
{

using zu::testing::LogCapture;
using zu::testing::ReadJsonError;

// Builds the exact text the parser is expected to log. For example, ParseError(3, 3, "Invalid
// value") gives: Parse error (code 3) at position 3 because "Invalid value".
std::string ParseError(int code, int position, const std::string& text)
{
    return "Parse error (code " + std::to_string(code) + ") at position " + std::to_string(position) +
           " because \"" + text + "\"";
}

TEST(JsonParsing, ReportsEachErrorWithItsOwnText)
{
    struct Case
    {
        std::string json;
        std::string message;
    };
    // Positions are byte offsets into the input. "[1,]" fails at 3, the closing bracket where a
    // value was expected. The comment-only document fails at 23, its full length: 2 blanks, a
    // 20-byte comment and 1 blank are skipped before emptiness is reported.
    const Case cases[] = {
        {"", ParseError(1, 0, "The document is empty")},
        {"  /* only a comment */ ", ParseError(1, 23, "The document is empty")},
        {"tru", ParseError(3, 3, "Invalid value")},
        {"[NaN]", ParseError(3, 1, "Invalid value")},
        {"[1,]", ParseError(3, 3, "Invalid value")},
        {"{\"a\":1,}", ParseError(4, 7, "Missing a name for the object member")},
        {"{\"a\" 1}", ParseError(5, 5, "Missing a colon after the name of an object member")},
        {"{\"a\":1 \"b\"}", ParseError(6, 7, "Missing a comma or '}' after an object member")},
        {"[1,2", ParseError(7, 4, "Missing a comma or ']' after an array element")},
        {"[\"\\u12G4\"]", ParseError(8, 2, "Incorrect hex digit after \\u escape in string")},
        {"[\"\\uD800\\u0041\"]", ParseError(9, 2, "The surrogate pair in the string is invalid")},
        {"[\"\\x\"]", ParseError(10, 2, "Invalid escape character in string")},
        {"\"abc", ParseError(11, 4, "Missing a closing quotation mark in string")},
        {"[1e400]", ParseError(13, 1, "Number too big to be stored in double")},
        {"[1.]", ParseError(14, 3, "Missing fraction part in number")},
        {"[1e]", ParseError(15, 3, "Missing exponent in number")},
        {"/x", ParseError(17, 1, "Unspecific syntax error")},
        {"/* never closed", ParseError(17, 15, "Unspecific syntax error")},
    };
    for (const auto& [json, message] : cases)
    {
        // A fresh capture per case, so each case's records are compared on their own.
        LogCapture recorder;
        rapidjson::Document document;
        EXPECT_FALSE(ParseJsonDocument(json, document)) << json;
        EXPECT_EQ(recorder.Records(), std::vector{ReadJsonError(message)}) << json;
    }
}

TEST(JsonParsing, ErrorTextsOfEveryCode)
{
    EXPECT_STREQ(GetParseErrorText(rapidjson::kParseErrorNone), "No error");
    EXPECT_STREQ(GetParseErrorText(rapidjson::kParseErrorDocumentRootNotSingular),
                 "The document root must not be followed by other values");
    EXPECT_STREQ(GetParseErrorText(rapidjson::kParseErrorStringInvalidEncoding),
                 "Invalid encoding in string");
    EXPECT_STREQ(GetParseErrorText(rapidjson::kParseErrorTermination), "Parsing was terminated");
}

TEST(JsonParsing, AcceptsCommentsAndIgnoresWhatFollowsTheValue)
{
    // Trailing text after the root, even an unbalanced "trailing [", is accepted with no log
    // record.
    for (const std::string json : {"// line\n/* block */ {\"a\":1}", "{} trailing [", "[1] // end"})
    {
        LogCapture recorder;
        rapidjson::Document document;
        EXPECT_TRUE(ParseJsonDocument(json, document)) << json;
        EXPECT_TRUE(recorder.Records().empty()) << json;
    }
}

TEST(JsonParsing, EndsAtTheFirstNulOrTheEndOfTheView)
{
    rapidjson::Document document;
    // The view is 11 bytes with an embedded NUL at index 3; the parse succeeds because reading
    // stops there, so "garbage" is never seen.
    EXPECT_TRUE(ParseJsonDocument(std::string_view("[1]\0garbage", 11), document));
    const std::string text = "[1, 2]";
    LogCapture recorder;
    // The view holds only "[1,", and the error is at offset 3, its end, so nothing beyond the view
    // is read.
    EXPECT_FALSE(ParseJsonDocument(std::string_view(text).substr(0, 3), document)); // "[1," ends early
    EXPECT_EQ(recorder.Records(), std::vector{ReadJsonError(ParseError(3, 3, "Invalid value"))});
}

TEST(JsonParsing, StopsCleanlyAtTheNestingLimit)
{
    // For example, nested(3) gives "[[[]]]".
    const auto nested = [](unsigned depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    rapidjson::Document document;
    // Exactly kMaxJsonDepth levels is accepted; one more level fails.
    EXPECT_TRUE(ParseJsonDocument(nested(kMaxJsonDepth), document));

    LogCapture recorder;
    EXPECT_FALSE(ParseJsonDocument(nested(kMaxJsonDepth + 1), document));
    // Both over-deep bracket inputs fail at offset kMaxJsonDepth, so they produce two identical
    // records.
    EXPECT_FALSE(ParseJsonDocument(std::string(1'000'000, '['), document));
    std::string objects;
    // Each "{\"a\":" is 5 bytes and opens one level, so the brace that crosses the limit starts at
    // 5 * kMaxJsonDepth, matching the third expected record.
    for (int i = 0; i < 100'000; ++i)
    {
        objects += "{\"a\":";
    }
    EXPECT_FALSE(ParseJsonDocument(objects, document));
    // The position is that of the bracket that crosses the limit.
    const std::string terminated = ParseError(16, static_cast<int>(kMaxJsonDepth), "Parsing was terminated");
    EXPECT_EQ(recorder.Records(),
              (std::vector{ReadJsonError(terminated), ReadJsonError(terminated),
                           ReadJsonError(ParseError(16, 5 * static_cast<int>(kMaxJsonDepth),
                                                    "Parsing was terminated"))}));
}

TEST(JsonValueKind, ClassifiesEveryValue)
{
    // Any integer outside int32, such as 2147483648, classifies as Number. An integer array stays
    // Int32Array even when it holds 3000000000. Integers and fractions mixed in either order, or
    // non-numbers, give MixedArray. Both "[]" and "null" are Empty.
    const std::pair<std::string, JsonValueKind> cases[] = {
        {"true", JsonValueKind::Bool},
        {"-2147483648", JsonValueKind::Int32},
        {"2147483648", JsonValueKind::Number},
        {"3000000000", JsonValueKind::Number},
        {"1.0", JsonValueKind::Number},
        {"1e2", JsonValueKind::Number},
        {"\"5\"", JsonValueKind::String},
        {"{}", JsonValueKind::Object},
        {"[1, 2]", JsonValueKind::Int32Array},
        {"[1, 3000000000]", JsonValueKind::Int32Array},
        {"[1.5, 2.0]", JsonValueKind::NumberArray},
        {"[1, 2.5]", JsonValueKind::MixedArray},
        {"[2.5, 1]", JsonValueKind::MixedArray},
        {"[true]", JsonValueKind::MixedArray},
        {"[\"a\"]", JsonValueKind::MixedArray},
        {"[]", JsonValueKind::Empty},
        {"null", JsonValueKind::Empty},
    };
    for (const auto& [json, kind] : cases)
    {
        rapidjson::Document document;
        // ASSERT ends the test on a parse failure, since classifying an unparsed document would
        // say nothing.
        ASSERT_TRUE(ParseJsonDocument(json, document)) << json;
        EXPECT_EQ(GetJsonValueKind(document), kind) << json;
    }
}

} // namespace
} // namespace zu::utility
