/*
 * Checks that TryCastWithError gives the text form of a number or text status and leaves the error
 * untouched. A null value or a compound has no text form, so it gives nullopt and stores
 * bad_cast's message.
 */
#include "containers/TryCastWithError.h"
#include "app/StatusValues.h"

#include <gtest/gtest.h>

#include <string>

namespace zu::containers
{
namespace
{
using namespace zu::dlvo::app;

TEST(TryCastWithErrorTest, GivesTheTextFormAndLeavesTheErrorAlone)
{
    std::string error = "untouched";
    EXPECT_EQ(TryCastWithError(MakeUInt64Status(42).get(), error), "42");
    EXPECT_EQ(TryCastWithError(MakeTextStatus("take 7").get(), error), "take 7");
    EXPECT_EQ(error, "untouched");
}

TEST(TryCastWithErrorTest, ValueWithoutTextFormGivesTheReason)
{
    const auto group = MakeCompoundStatus(CreateDefaultStatus());
    // The null pointer and the group both have no text form and must fail the same way.
    for (const ITypelessObject* value :
         {static_cast<const ITypelessObject*>(nullptr), static_cast<const ITypelessObject*>(group.get())})
    {
        std::string error;
        EXPECT_EQ(TryCastWithError(value, error), std::nullopt);
        EXPECT_EQ(error, std::bad_cast().what());
    }
}
} // namespace
} // namespace zu::containers
