/*
 * Tests ParseCommandLine through Parse, which captures into a string whatever the parser writes. A
 * refused input must give no options and exactly one message line. An accepted input must give
 * options equal field by field, with nothing written. The tables fix the parser's ordering rules:
 * a later --preferences overrides an earlier one, and --export takes the next argument as the ID
 * and the one after as the range, even when they look like options. Neither preferences nor a
 * command is required.
 */
#include "ParseCommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace zu::cli
{
namespace
{
struct Parsed
{
    std::optional<CommandLineOptions> options;
    std::string out;
};

Parsed Parse(std::vector<const char*> arguments)
{
    // Puts a program path first, where argv[0] would be, so the table entries hold only the real
    // arguments.
    arguments.insert(arguments.begin(), "/opt/zu/bin/ZuDelvoCli");
    std::ostringstream out;
    auto options = ParseCommandLine(static_cast<int>(arguments.size()), arguments.data(), out);
    return {std::move(options), out.str()};
}

TEST(ParseCommandLineTest, NoArgumentWritesTheUsage)
{
    const Parsed parsed = Parse({});
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(
        "Usage:\n"
        "  ZuDelvoCli --preferences <JSON> <COMMAND>\n"
        "Commands:\n"
        "  --takes                          - Lists all takes stored under \"HarrowenRecordingsRootPath\".\n"
        "  --export <ID> [<TIMECODE_RANGE>] - Exports the take with the given ID under "
        "\"DelvoOutputRootPath\".\n",
        parsed.out);
}

struct RefusedCase
{
    std::vector<const char*> arguments;
    const char* message;
};

class RefusedArgumentsTest : public ::testing::TestWithParam<RefusedCase>
{
};

TEST_P(RefusedArgumentsTest, WritesOneMessageAndGivesNoOptions)
{
    const Parsed parsed = Parse(GetParam().arguments);
    EXPECT_FALSE(parsed.options);
    // The appended newline makes the check demand exactly one line and nothing after it.
    EXPECT_EQ(std::string(GetParam().message) + "\n", parsed.out);
}

// A missing --preferences value is an Error even when it follows a command, while a missing export
// ID is only a Warning. Options are matched case-sensitively, so "--TAKES" is unknown. A JSON text
// in command position is also reported as an unknown option.
INSTANTIATE_TEST_SUITE_P(
    Arguments, RefusedArgumentsTest,
    ::testing::Values(
        RefusedCase{{"--preferences"}, "Error: Missing string argument for '--preferences'"},
        RefusedCase{{"--takes", "--preferences"}, "Error: Missing string argument for '--preferences'"},
        RefusedCase{{"--preferences", "{}", "--export"}, "Warning: Missing string argument for '--export'"},
        RefusedCase{{"--bogus"}, "Warning: Unknown option '--bogus'"},
        RefusedCase{{"--preferences", "{}", "--TAKES"}, "Warning: Unknown option '--TAKES'"},
        RefusedCase{{"--preferences", "{}", R"({"start":{}})"},
                    R"(Warning: Unknown option '{"start":{}}')"}));

struct AcceptedCase
{
    std::vector<const char*> arguments;
    // Written in the tables as {preferences, takes, exportTake, exportId, timecodeRange}, the same
    // order that Options in the RunCommands tests uses.
    CommandLineOptions expected;
};

class AcceptedArgumentsTest : public ::testing::TestWithParam<AcceptedCase>
{
};

TEST_P(AcceptedArgumentsTest, GivesTheOptionsSilently)
{
    const Parsed parsed = Parse(GetParam().arguments);
    // ASSERT stops the test here, so the field checks below never dereference an empty optional.
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ("", parsed.out);
    const CommandLineOptions& expected = GetParam().expected;
    EXPECT_EQ(expected.preferences, parsed.options->preferences);
    EXPECT_EQ(expected.takes, parsed.options->takes);
    EXPECT_EQ(expected.exportTake, parsed.options->exportTake);
    EXPECT_EQ(expected.exportId, parsed.options->exportId);
    EXPECT_EQ(expected.timecodeRange, parsed.options->timecodeRange);
}

// Worked case: "--export A R1 --export B" first stores ID A with range R1, then replaces the ID
// with B, and with no second range R1 stays.
INSTANTIATE_TEST_SUITE_P(
    Arguments, AcceptedArgumentsTest,
    ::testing::Values(
        // Nothing requires the preferences or a command.
        AcceptedCase{{"--takes"}, {"", true, false, "", ""}},
        AcceptedCase{{"--preferences", "{}"}, {"{}", false, false, "", ""}},
        AcceptedCase{{"--preferences", "{}", "--export", "ID"}, {"{}", false, true, "ID", ""}},
        // The export takes the two arguments after it, whatever they are.
        AcceptedCase{{"--preferences", "{}", "--export", "ID", "--takes"},
                     {"{}", false, true, "ID", "--takes"}},
        AcceptedCase{{"--export", "--takes", "R"}, {"", false, true, "--takes", "R"}},
        AcceptedCase{{"--preferences", "a", "--takes", "--preferences", "b"}, {"b", true, false, "", ""}},
        // A later export without a range keeps the earlier range.
        AcceptedCase{{"--export", "A", "R1", "--export", "B"}, {"", false, true, "B", "R1"}}));
} // namespace
} // namespace zu::cli
