/*
 * Tests for the level helpers: LevelFromString parsing, LevelName, and the "LEVEL : context :
 * message" line built by FormatLogLine.
 */
#include "log/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace zu::log
{
namespace
{

TEST(LevelFromString, ParsesDigitsWordsAndRejectsEverythingElse)
{
    struct Case
    {
        std::string text;
        Level expected;
    };
    // The single digits 0 to 3 map to Error through Debug. Larger digits, multi-digit or signed
    // text, padding, abbreviations and unknown words all give Off, while the five full words match
    // in any letter case.
    const Case cases[] = {
        {"0", Level::Error},
        {"3", Level::Debug},
        {"4", Level::Off},
        {"7", Level::Off},
        {"9", Level::Off},
        {"x", Level::Off},
        {"", Level::Off},
        {"warn", Level::Off},
        {" info", Level::Off},
        {"info ", Level::Off},
        {"10", Level::Off},
        {"Warning", Level::Warning},
        {"WARNING", Level::Warning},
        {"error", Level::Error},
        {"DeBuG", Level::Debug},
        {"info", Level::Info},
        {"off", Level::Off},
        {"-1", Level::Off},
    };
    for (const auto& [text, expected] : cases)
    {
        SCOPED_TRACE("text \"" + text + "\"");
        EXPECT_EQ(LevelFromString(text), expected);
    }
}

TEST(LevelName, NamesTheFourLevelsAndNothingElse)
{
    EXPECT_EQ(LevelName(Level::Error), "ERROR");
    EXPECT_EQ(LevelName(Level::Warning), "WARNING");
    EXPECT_EQ(LevelName(Level::Info), "INFO");
    EXPECT_EQ(LevelName(Level::Debug), "DEBUG");
    // Off has no printed name of its own and shows as INVALID, like any out-of-range value.
    EXPECT_EQ(LevelName(Level::Off), "INVALID");
    EXPECT_EQ(LevelName(static_cast<Level>(200)), "INVALID");
}

TEST(FormatLogLine, JoinsLevelContextAndMessageUnescaped)
{
    EXPECT_EQ(FormatLogLine(Level::Warning, "C", "M"), "WARNING : C : M\n");
    EXPECT_EQ(FormatLogLine(static_cast<Level>(9), "C", "M"), "INVALID : C : M\n");
    EXPECT_EQ(FormatLogLine(Level::Error, "", ""), "ERROR :  : \n");
    // Quotes and embedded line feeds go through unchanged, so one record can span several output
    // lines.
    EXPECT_EQ(FormatLogLine(Level::Info, "a \"b\"", "one\ntwo"), "INFO : a \"b\" : one\ntwo\n");
}

TEST(FormatLogLine, UsesOnlyTheViewedPartOfUnterminatedTexts)
{
    const std::string text = "ContextMessageTail";
    const std::string_view all(text);
    // The views point into one string with no terminator after each part. Offsets 0 and 7 with
    // length 7 select Context and Message, and Tail must not appear.
    EXPECT_EQ(FormatLogLine(Level::Debug, all.substr(0, 7), all.substr(7, 7)), "DEBUG : Context : Message\n");
}

} // namespace
} // namespace zu::log
