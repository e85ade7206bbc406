/*
 * Table-driven checks of IsPathBelowRoot and IsPathAtOrBelowRoot. Both compare paths after lexical
 * normalisation, so doubled slashes, "." and ".." are resolved before containment is decided. The
 * root itself counts as contained only for the at-or-below variant.
 */
#include "api/PathContainment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zu::dlvo
{
namespace
{
TEST(PathContainmentTest, JudgesNormalisedPaths)
{
    struct Case
    {
        std::string path;
        std::string root;
        bool below;
    };
    // An empty root accepts relative and absolute paths that do not climb out ("a/b" and "/a" are
    // below, "../a" is not), and an empty path is not below an empty root.
    const std::vector<Case> cases{
        {"/out//a/b", "/out", true},
        {"/out/a", "/out/", true},
        {"/out", "/out", false},
        {"/out/", "/out", false},
        {"/out/../x", "/out", false},
        {"/out/a/../../out/b", "/out", true},
        {"/outside/a", "/out", false},
        {"/out/./a", "/out/.", true},
        {"out/a", "out", true},
        {"../out/a", "../out", true},
        {"../out/../x", "../out", false},
        {"/a", "", true},
        {"a/b", "", true},
        {"../a", "", false},
        {"", "", false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(IsPathBelowRoot(c.path, c.root), c.below) << c.path << " below " << c.root;
    }
}

TEST(PathContainmentTest, RootItselfCountsOnlyWhenAsked)
{
    EXPECT_TRUE(IsPathAtOrBelowRoot("/out/", "/out"));
    EXPECT_TRUE(IsPathAtOrBelowRoot("/out/x/..", "/out"));
    EXPECT_TRUE(IsPathAtOrBelowRoot("/out/a", "/out"));
    EXPECT_FALSE(IsPathAtOrBelowRoot("/out/..", "/out"));
    EXPECT_FALSE(IsPathAtOrBelowRoot("/", "/out"));
}
} // namespace
} // namespace zu::dlvo
