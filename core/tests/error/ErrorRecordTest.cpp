/*
 * Checks the error record types: category ids derived from names, category equality across all
 * fields, the default record, and the text ToString builds from a code, a category name and an
 * optional message.
 */
#include "error/Error.h"

#include <gtest/gtest.h>

namespace
{

using namespace zu::error;

TEST(ErrorCategory, IdsFollowTheNameRule)
{
    // A fixed short name pins the id, so any change to the name rule shows up here; the empty name
    // folds in nothing and gives zero.
    EXPECT_EQ(0x005A4346u, MakeCategoryId("FBX"));
    EXPECT_EQ(0u, MakeCategoryId(""));
    // Positions past 256 wrap in the XOR term, past 4 in the shift.
    const std::string longName(300, 'a');
    uint32_t expected = 0;
    for (std::size_t i = 0; i < longName.size(); ++i)
    {
        // Character 0 goes to the low byte, 1 to the next, and 4 back to the low byte; the lanes
        // are XORed together, so the id stays 32 bits for any name length.
        expected ^= (uint32_t('a') ^ uint32_t(i % 256)) << (8 * (i % 4));
    }
    EXPECT_EQ(expected, MakeCategoryId(longName));
}

TEST(ErrorCategory, ComparesByValueNeverByAddress)
{
    const ErrorCategory copyOfGeneric = GenericCategory;
    EXPECT_EQ(GenericCategory, copyOfGeneric);
    EXPECT_NE(FileSystemCategory, FileUtilitiesCategory);
    EXPECT_NE(FileSystemCategory, ExportCategory);
    // Equal ids alone do not make equal categories: the comparison also weighs the other fields,
    // as the hand-built category carrying Generic's name shows.
    EXPECT_EQ(FileSystemCategory.id, ExportCategory.id);
    EXPECT_NE(GenericCategory, (ErrorCategory{1, "Generic", 1}));
}

TEST(Error, DefaultsToSuccessWithoutMessage)
{
    const Error error;
    EXPECT_EQ(0, error.value);
    EXPECT_EQ(DefaultCategory, error.Category());
    EXPECT_FALSE(error.message.has_value());
    EXPECT_TRUE(error.IsSuccess());
    EXPECT_EQ("Default", error.CategoryName());
}

struct TextCase
{
    Error error;
    const char* text;
};

class ErrorToString : public testing::TestWithParam<TextCase>
{
};

TEST_P(ErrorToString, FormatsCodeCategoryAndMessage)
{
    EXPECT_EQ(GetParam().text, ToString(GetParam().error));
}

// An empty message prints the same as no message, and quotes or newlines inside a message are
// printed as they are, without escaping.
INSTANTIATE_TEST_SUITE_P(
    Records, ErrorToString,
    testing::Values(TextCase{Error(2, FileUtilitiesCategory, "x"), "code 2, FileSystem category, \"x\""},
                    TextCase{Error(2, FileUtilitiesCategory, ""), "code 2, FileSystem category"},
                    TextCase{Error(2, FileUtilitiesCategory), "code 2, FileSystem category"},
                    TextCase{Error(-1, DefaultCategory, "not implemented"),
                             "code -1, Default category, \"not implemented\""},
                    TextCase{Error(1, GenericCategory, "say \"hi\"\n"),
                             "code 1, Generic category, \"say \"hi\"\n\""}));

} // namespace
