/*
 * Checks ParsePointCloudJson and WithExtension. The parser turns a JSON array of objects into
 * points with id, level, x, y and z, reads missing members as zero and skips unknown ones. A root
 * that is not an array yields no points. Text that does not parse, or a member of the wrong kind,
 * makes the whole payload throw std::logic_error with "Invalid JSON syntax". One test also checks
 * that the zu::json assertion switch is back on, and its failure counter at zero, after such a
 * refusal.
 */
#include "export/outputs/pointcloud/PointCloudExporter.h"

#include "json/JsonAssertion.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace zu::dlvo::exporter::pointcloud
{
namespace
{

TEST(PointCloudJson, ReadsMembersAndDefaultsMissingOnesToZero)
{
    // The second object has no y or z, which must read as 0, and an "extra" member, which must be
    // skipped. Its id, 12345678901234, is past the 32-bit range and is compared as a double.
    const auto points = ParsePointCloudJson(
        R"([{"id":1,"level":0,"x":1.5,"y":-2,"z":0.25},{"id":12345678901234,"level":-3,"x":7,"extra":"ignored"}])");
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].id, 1.0);
    EXPECT_EQ(points[0].level, 0);
    EXPECT_EQ(points[0].x, 1.5);
    EXPECT_EQ(points[0].y, -2.0);
    EXPECT_EQ(points[0].z, 0.25);
    EXPECT_EQ(points[1].id, 12345678901234.0);
    EXPECT_EQ(points[1].level, -3);
    EXPECT_EQ(points[1].x, 7.0);
    EXPECT_EQ(points[1].y, 0.0);
    EXPECT_EQ(points[1].z, 0.0);
}

TEST(PointCloudJson, RootsOtherThanArraysHoldNoPoints)
{
    for (const char* text : {"[]", "{}", "5", "\"text\"", "null"})
    {
        EXPECT_TRUE(ParsePointCloudJson(text).empty()) << text;
    }
}

// Text that is no JSON, or points the getters cannot read, refuse the whole payload; the deep nesting
// must end in that refusal and not in a stack overflow.
TEST(PointCloudJson, MalformedPayloadsRaiseInvalidJsonSyntax)
{
    // A hundred thousand opening brackets with no closing ones: a recursive reader would go this
    // deep before it found the error.
    const std::string deep(100000, '[');
    // The cases are an unclosed array, the deep nesting, a bare number as an element, a fractional
    // level, a level above 2^31-1, a string x, a boolean id and a null z.
    for (const std::string& text :
         {std::string("not json"), std::string("[{\"x\":1}"), deep, std::string("[1]"),
          std::string("[{\"level\":1.5}]"), std::string("[{\"level\":3000000000}]"),
          std::string("[{\"x\":\"1\"}]"), std::string("[{\"id\":true}]"), std::string("[{\"z\":null}]")})
    {
        try
        {
            ParsePointCloudJson(text);
            // This is reached only when the payload was accepted without an exception.
            ADD_FAILURE() << "accepted: " << text.substr(0, 40);
        }
        catch (const std::logic_error& error)
        {
            EXPECT_STREQ(error.what(), "Invalid JSON syntax") << text.substr(0, 40);
        }
    }
}

TEST(PointCloudJson, AssertionSwitchIsRestoredAfterARefusal)
{
    // This is a precondition. If the switch were already off, the restore check below would prove
    // nothing.
    ASSERT_TRUE(zu::json::ThrowOnJsonAssertion);
    EXPECT_THROW(ParsePointCloudJson("[1]"), std::logic_error);
    EXPECT_TRUE(zu::json::ThrowOnJsonAssertion);
    // The refusal must not leave a counted assertion failure behind.
    EXPECT_EQ(zu::json::JsonAssertionFailed, 0);
    // A refused payload leaves nothing behind that would fail the next one.
    EXPECT_EQ(ParsePointCloudJson("[{\"x\":2}]").size(), 1u);
}

TEST(PointCloudJson, ExtensionReplacesTheTailAfterTheLastDot)
{
    struct Case
    {
        const char* base;
        const char* extension;
        const char* expected;
    };
    for (const Case& c :
         {Case{"/out/PointCloud/take_", ".pts", "/out/PointCloud/take_.pts"},
          Case{"/out/take.v1", ".fbx", "/out/take.fbx"}, Case{"/out/a.b/take", ".pts", "/out/a.b/take.pts"}})
    {
        // Only the last path component is searched for a dot. "take_" has none, so the extension
        // is appended. In "take.v1" the ".v1" is replaced. The dot in the folder "a.b" is not
        // used.
        EXPECT_EQ(WithExtension(c.base, c.extension), c.expected) << c.base;
    }
}

} // namespace
} // namespace zu::dlvo::exporter::pointcloud
