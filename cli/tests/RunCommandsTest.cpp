/*
 * Tests RunCommands against ScriptedFacade, a facade driven by a Script the test owns. Each
 * recorded hook appends its call to Script::calls and returns the scripted text, and the
 * destructor marks the script as destroyed, so the tests can check call order and that the facade
 * was released. RunWith passes a factory lambda and captures both streams. The tests fix the exit
 * codes and the split between the two streams: standard output gets only newlines, and standard
 * error gets labelled results. They also check that an error list other than the exact text "[]"
 * replaces the result with an {"errors":...} object, and that an exception becomes one JSON error
 * line. The last tests cover EscapeJsonText, ExceptionLine and ReplaceAll.
 */
#include "RunCommands.h"
#include "JsonText.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <sstream>
#include <stdexcept>
#include <vector>

namespace zu::cli
{
namespace
{
// What the stand-in facade answers, and what it was asked.
struct Script
{
    bool acceptPreferences = true;
    std::string takes = "[TAKES]";
    std::string exported = "{EXPORT}";
    std::string errors = "[]";
    // When non-null, DoSetPreferences records its call first and then throws std::runtime_error
    // with this text.
    const char* throwOnSetPreferences = nullptr;
    // Only GetTakes, ExportTake and SetPreferences are recorded; GetPreferences and Errors are
    // not.
    std::vector<std::string> calls;
    bool destroyed = false;
};

class ScriptedFacade final : public api::IDelvoJsonAPI
{
public:
    // Holds a reference, so the Script must outlive the facade; RunWith's callers keep it on their
    // stack for the whole run.
    explicit ScriptedFacade(Script& script) : script_(script) {}
    ~ScriptedFacade() override { script_.destroyed = true; }

protected:
    std::string DoGetTakes() const override
    {
        script_.calls.push_back("GetTakes");
        return script_.takes;
    }
    std::string DoExportTake(const std::string& id, const std::string& range) override
    {
        script_.calls.push_back("ExportTake " + id + " " + range);
        return script_.exported;
    }
    std::string DoGetPreferences() const override { return "{}"; }
    bool DoSetPreferences(const std::string& preferences) override
    {
        script_.calls.push_back("SetPreferences " + preferences);
        if (script_.throwOnSetPreferences != nullptr)
        {
            throw std::runtime_error(script_.throwOnSetPreferences);
        }
        return script_.acceptPreferences;
    }
    std::string DoErrors() const override { return script_.errors; }

private:
    Script& script_;
};

struct RunResult
{
    int exitCode;
    std::string out;
    std::string err;
};

RunResult RunWith(Script& script, const CommandLineOptions& options)
{
    std::ostringstream out;
    std::ostringstream err;
    const int exitCode = RunCommands(
        options, [&script] { return std::make_unique<ScriptedFacade>(script); }, out, err);
    return {exitCode, out.str(), err.str()};
}

CommandLineOptions Options(bool takes, bool exportTake)
{
    // Fixed preferences "{}", ID "ID" and range "R", so expected call texts read "ExportTake ID
    // R".
    return CommandLineOptions{"{}", takes, exportTake, "ID", "R"};
}

TEST(RunCommandsTest, FacadeThatCannotBeMadeEndsWithOne)
{
    std::ostringstream out;
    std::ostringstream err;
    // A factory that returns null must end the run before anything reaches standard error.
    const int exitCode = RunCommands(
        Options(true, false), [] { return nullptr; }, out, err);
    EXPECT_EQ(1, exitCode);
    EXPECT_EQ("Failed to initialize the Json API. Exiting.\n", out.str());
    EXPECT_EQ("", err.str());
}

TEST(RunCommandsTest, RefusedPreferencesEndWithOneBeforeAnyCommand)
{
    Script script;
    script.acceptPreferences = false;
    const RunResult run = RunWith(script, Options(true, true));
    EXPECT_EQ(1, run.exitCode);
    EXPECT_EQ("Failed to set the settings. Exiting.\n", run.out);
    EXPECT_EQ("", run.err);
    // Only SetPreferences was called, so no command ran, yet the facade was still destroyed on
    // this early exit.
    EXPECT_EQ(std::vector<std::string>{"SetPreferences {}"}, script.calls);
    EXPECT_TRUE(script.destroyed);
}

TEST(RunCommandsTest, ListingPrintsTheTakesOnStandardError)
{
    Script script;
    const RunResult run = RunWith(script, Options(true, false));
    EXPECT_EQ(0, run.exitCode);
    EXPECT_EQ("\n\n", run.out);
    EXPECT_EQ("Recorded takes:\n[TAKES]\n", run.err);
}

TEST(RunCommandsTest, WithBothCommandsOnlyTheExportIsPrinted)
{
    Script script;
    const RunResult run = RunWith(script, Options(true, true));
    EXPECT_EQ(0, run.exitCode);
    EXPECT_EQ("\n\n\n", run.out);
    // GetTakes is still called, but with both commands its text is dropped and only the "Recorded
    // takes:" label stays before the export output.
    EXPECT_EQ("Recorded takes:\nExporting take with ID \"ID\":\n{EXPORT}\n", run.err);
    EXPECT_EQ((std::vector<std::string>{"SetPreferences {}", "GetTakes", "ExportTake ID R"}), script.calls);
}

TEST(RunCommandsTest, ErrorRecordsReplaceTheResult)
{
    Script script;
    // Any error text other than "[]" is put verbatim after "errors": in place of the command's own
    // result.
    script.errors = R"([{"value": 6}])";
    const RunResult run = RunWith(script, Options(false, true));
    EXPECT_EQ(0, run.exitCode);
    EXPECT_EQ("Exporting take with ID \"ID\":\n{\"errors\":[{\"value\": 6}]}\n", run.err);
}

TEST(RunCommandsTest, OnlyTheExactEmptyArrayMeansNoErrors)
{
    Script script;
    // The error list is compared as text, not parsed, so "[ ]" with a space still counts as
    // errors.
    script.errors = "[ ]";
    const RunResult run = RunWith(script, Options(true, false));
    EXPECT_EQ("Recorded takes:\n{\"errors\":[ ]}\n", run.err);
}

TEST(RunCommandsTest, NoCommandWritesOneEmptyLineOnEachStream)
{
    Script script;
    const RunResult run = RunWith(script, Options(false, false));
    EXPECT_EQ(0, run.exitCode);
    EXPECT_EQ("\n", run.out);
    EXPECT_EQ("\n", run.err);
}

TEST(RunCommandsTest, ExceptionIsPrintedAsErrorObjectAndEndsWithZero)
{
    Script script;
    script.throwOnSetPreferences = "a \"b\" \\ c\n";
    const RunResult run = RunWith(script, Options(true, false));
    EXPECT_EQ(0, run.exitCode);
    EXPECT_EQ("", run.out);
    // The quote, backslash and newline are escaped inside the message. The record carries value 1
    // and category "Exception", nothing goes to standard output, and the exit code stays 0.
    EXPECT_EQ(R"({"errors":[{"value":1,"category":"Exception","message":"a \"b\" \\ c\n"}]})"
              "\n",
              run.err);
    EXPECT_TRUE(script.destroyed);
}

struct EscapeCase
{
    const char* text;
    const char* escaped;
};

class EscapeJsonTextTest : public ::testing::TestWithParam<EscapeCase>
{
};

TEST_P(EscapeJsonTextTest, EscapesLikeTheJsonWriter)
{
    EXPECT_EQ(GetParam().escaped, EscapeJsonText(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EscapeJsonTextTest,
    ::testing::Values(EscapeCase{"plain /text/", "plain /text/"}, EscapeCase{"\b\t\n\f\r", R"(\b\t\n\f\r)"},
                      EscapeCase{"\x01\x1f\x7f", "\\u0001\\u001F\x7f"},
                      EscapeCase{"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xA5",
                                 "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xA5"},
                      // Stray, truncated, overlong and surrogate bytes become U+FFFD each.
                      EscapeCase{"a\xFF"
                                 "b",
                                 "a\xEF\xBF\xBD"
                                 "b"},
                      EscapeCase{"end\xC3", "end\xEF\xBF\xBD"},
                      EscapeCase{"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
                      EscapeCase{"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
                      EscapeCase{"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}));

TEST(ExceptionLineTest, IsValidJsonThatGivesTheMessageBack)
{
    const std::string message = "bad \x01\"json\"\\ \xFF\n";
    const std::string line = ExceptionLine(message.c_str());
    rapidjson::Document document;
    // The encoding-validation flag makes any invalid UTF-8 left in the line a parse error.
    document.Parse<rapidjson::kParseValidateEncodingFlag>(line.c_str());
    ASSERT_FALSE(document.HasParseError()) << rapidjson::GetParseError_En(document.GetParseError());
    const auto& record = document["errors"][0];
    EXPECT_EQ(1, record["value"].GetInt());
    EXPECT_STREQ("Exception", record["category"].GetString());
    // Only the invalid byte changes, into the three replacement bytes; the control byte, quotes
    // and backslash come back unchanged.
    EXPECT_EQ(std::string("bad \x01\"json\"\\ \xEF\xBF\xBD\n"), record["message"].GetString());
}

TEST(ReplaceAllTest, NeverSearchesInsertedText)
{
    // The search resumes after each inserted text, so "aaa" becomes six a's instead of looping
    // forever, and an empty pattern leaves the text as it is.
    EXPECT_EQ("aaaaaa", ReplaceAll("aaa", "a", "aa"));
    EXPECT_EQ(R"(a \\ b \\)", ReplaceAll(R"(a \ b \)", "\\", "\\\\"));
    EXPECT_EQ("x", ReplaceAll("x", "", "y"));
}
} // namespace
} // namespace zu::cli
