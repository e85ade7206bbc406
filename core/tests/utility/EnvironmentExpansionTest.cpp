/*
 * Tests ExpandEnvironmentVariables, which replaces ${NAME} references with environment values, and
 * FindEnvironmentReference, which locates the first reference and its name. Unset or empty
 * variables leave their reference as written. Expanded values are searched again.
 * kMaxExpansionsPerName and kMaxExpansionWorkLength bound self-referencing values. Random short
 * texts compare both functions against ExpandByRegex, a plain regex version of the same rules.
 */
#include "utility/EnvironmentExpansion.h"

#include "ScopedVariables.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>

namespace zu::utility
{
namespace
{

using zu::testing::ScopedVariables;

/// The expansion written the plain way: the standard expression, searched from the start every time.
std::string ExpandByRegex(const std::string& text)
{
    static const std::regex reference{std::string(kEnvironmentReferencePattern)};
    std::string result = text;
    std::string work = text;
    // Counts expansions per name so that a self-referencing value stops after
    // kMaxExpansionsPerName rounds.
    std::map<std::string, unsigned> expansions;
    std::smatch match;
    while (std::regex_search(work, match, reference))
    {
        const std::string token = match.str(0);
        const std::string name = match.str(1);
        const char* found = std::getenv(name.c_str());
        const std::string value = found ? found : "";
        // A reference expands only when its value is non-empty, its name is under the count, and
        // the grown work text stays within the larger of kMaxExpansionWorkLength and the input's
        // length.
        const bool expand =
            !value.empty() && expansions[name] < kMaxExpansionsPerName &&
            work.size() - token.size() + value.size() <= std::max(kMaxExpansionWorkLength, text.size());
        if (expand)
        {
            ++expansions[name];
            if (const auto at = result.find(token); at != std::string::npos)
            {
                // Replaces the first occurrence of the token's text in result, which need not be
                // where the match lies in work.
                result.replace(at, token.size(), value);
            }
        }
        // The token leaves work either way. It is replaced by its value, so nested references are
        // found again, or removed, so the same unexpanded token is not matched forever.
        work.replace(static_cast<std::size_t>(match.position(0)), token.size(), expand ? value : "");
    }
    return result;
}

TEST(EnvironmentExpansion, ExpandsSetReferencesAndKeepsOthers)
{
    ScopedVariables variables;
    variables.Set("ZU_X_HOME", "/h");
    variables.Unset("ZU_X_TEMP");
    variables.Set("ZU_X_A", "x${ZU_X_B}");
    variables.Unset("ZU_X_B");
    variables.Set("ZU_X_EMPTY", "");
    variables.Set("ZU_X_NAME", "ZU_X_HOME");
    const std::pair<std::string, std::string> cases[] = {
        {"${ZU_X_HOME}/a/${ZU_X_TEMP}/b", "/h/a/${ZU_X_TEMP}/b"},
        {"${ZU_X_A}", "x${ZU_X_B}"},
        {"${ZU_X_EMPTY}${ZU_X_HOME}", "${ZU_X_EMPTY}/h"},
        {"$ZU_X_HOME", "$ZU_X_HOME"},
        {"${}", "${}"},
        {"${ZU_X_HOME", "${ZU_X_HOME"},
        {"{ZU_X_HOME}", "{ZU_X_HOME}"},
        {"${${ZU_X_NAME}}", "/h"},
        {"${ZU_X_HOME}${ZU_X_HOME}", "/h/h"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases)
    {
        EXPECT_EQ(ExpandEnvironmentVariables(text), expected) << text;
    }
    variables.Set("ZU_X_B", "y");
    // Values are expanded when read, so setting ZU_X_B now changes what ${ZU_X_A} gives.
    EXPECT_EQ(ExpandEnvironmentVariables("${ZU_X_A}"), "xy");
}

TEST(EnvironmentExpansion, SelfReferencesTerminate)
{
    ScopedVariables variables;
    variables.Set("ZU_X_HOME", "/h");
    variables.Set("ZU_X_SELF", "${ZU_X_SELF}");
    // The self reference expands until its limit and is kept as written; the later ${ZU_X_HOME} is
    // still expanded.
    EXPECT_EQ(ExpandEnvironmentVariables("${ZU_X_SELF}-${ZU_X_HOME}"), "${ZU_X_SELF}-/h");

    variables.Set("ZU_X_SELF", "${ZU_X_SELF}${ZU_X_SELF}");
    const std::string doubled = ExpandEnvironmentVariables("${ZU_X_SELF}-${ZU_X_HOME}");
    EXPECT_TRUE(doubled.starts_with("${ZU_X_SELF}"));
    EXPECT_TRUE(doubled.ends_with("-/h"));
    EXPECT_LE(doubled.size(), (kMaxExpansionsPerName + 1) * 14 + 3);

    variables.Set("ZU_X_BIG", std::string(40 * 1024, 'x') + "${ZU_X_BIG}");
    // The value is expanded once, and its own reference is then kept as written.
    EXPECT_EQ(ExpandEnvironmentVariables("${ZU_X_BIG}"), std::string(40 * 1024, 'x') + "${ZU_X_BIG}");
}

TEST(EnvironmentExpansion, LongTextsDoNotExhaustTheStack)
{
    const std::string open = "${" + std::string(60 * 1024, 'n');
    // The unclosed reference and the 20,000 unset ones below all come back unchanged.
    EXPECT_EQ(ExpandEnvironmentVariables(open), open);
    const std::string unset = open + "}";
    EXPECT_EQ(ExpandEnvironmentVariables(unset), unset);
    std::string many;
    for (int i = 0; i < 20'000; ++i)
    {
        many += "${ZU_X_UNSET_" + std::to_string(i % 7) + "}";
    }
    EXPECT_EQ(ExpandEnvironmentVariables(many), many);
}

TEST(EnvironmentExpansion, MatchesThePatternOnEveryShortText)
{
    static const std::regex reference{std::string(kEnvironmentReferencePattern)};
    ScopedVariables variables;
    // The values are chosen so that pieces of references join into new ones after an expansion.
    variables.Set("A", "{B}");
    variables.Set("B", "$");
    variables.Set("AB", "${A");
    variables.Set("BA", "}");
    // A fixed seed makes every run test the same texts.
    std::mt19937 random(20261214);
    const std::string alphabet = "${}AB";
    for (int i = 0; i < 20'000; ++i)
    {
        // Texts are 0 to 13 characters long, drawn from the five symbols of alphabet.
        std::string text(random() % 14, ' ');
        for (char& c : text)
        {
            c = alphabet[random() % alphabet.size()];
        }
        std::smatch match;
        const bool found = std::regex_search(text, match, reference);
        const auto reference_found = FindEnvironmentReference(text);
        ASSERT_EQ(reference_found.has_value(), found) << text;
        if (found)
        {
            ASSERT_EQ(reference_found->position, static_cast<std::size_t>(match.position(0))) << text;
            ASSERT_EQ(reference_found->name, match.str(1)) << text;
        }
        ASSERT_EQ(ExpandEnvironmentVariables(text), ExpandByRegex(text)) << text;
    }
}

} // namespace
} // namespace zu::utility
