/*
 * Tests the per-thread stack of reporting contexts: what GetCurrentReportingContext merges from
 * it, how a root context is set, and how list reporters attach the current context to each entry.
 * It also checks how ReportingContext compares, copies and moves. A context pairs a description
 * with a compound of named values, and the tests build those compounds of string members through
 * MakeTextCompound.
 */
#include "error/ReportingContext.h"
#include "containers/Builders.h"
#include "error/ErrorReporters.h"
#include "error/Report.h"

#include "zu/containers/Containers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace zu::error;
using zu::containers::ICompoundObject;

using Members = std::vector<std::pair<std::string, std::string>>;

ReportingContext::CompoundPtr MakeTextCompound(const Members& members)
{
    std::vector<zu::containers::NamedValue> values;
    for (const auto& [name, text] : members)
    {
        values.push_back({zu::containers::MakeStringValue(text), name});
    }
    return zu::containers::MakeCompound(values);
}

std::shared_ptr<ReportingContext> MakeContext(std::string description, const Members& members)
{
    return std::make_shared<ReportingContext>(std::move(description), MakeTextCompound(members));
}

// Leaves the calling thread's context stack empty however a test ends.
class ReportingContextTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // Pops up to eight times; popping an empty stack does nothing, so pops beyond the stack's
        // depth have no effect.
        for (int i = 0; i < 8; ++i)
        {
            PopReportingContext();
        }
    }
};

TEST_F(ReportingContextTest, AnEmptyStackGivesTheUnknownContext)
{
    const auto context = GetCurrentReportingContext();
    EXPECT_EQ("inside an unknown context", context->GetDescription());
    ASSERT_NE(nullptr, context->GetData());
    EXPECT_TRUE(context->GetData()->IsEmpty());
}

TEST_F(ReportingContextTest, MergesTheStackOldestFirst)
{
    PushReportingContext(MakeContext("export", {{"take", "1"}}));
    PushReportingContext(MakeContext("track", {{"take", "2"}, {"track", "cam"}}));
    // A null push adds no entry, which is why the single pop below removes track and not the null.
    PushReportingContext(nullptr);
    const auto merged = GetCurrentReportingContext();
    // Descriptions are joined oldest first with "; ", and a member named in both contexts takes
    // the newer value, so take is 2.
    EXPECT_EQ("export; track", merged->GetDescription());
    const ReportingContext expected("", MakeTextCompound({{"take", "2"}, {"track", "cam"}}));
    EXPECT_TRUE(merged->GetData()->Equals(expected.GetData().get()));

    PopReportingContext();
    EXPECT_EQ("export", GetCurrentReportingContext()->GetDescription());
}

TEST_F(ReportingContextTest, MergedContextsAreIndependentCopies)
{
    auto pushed = MakeContext("export", {{"take", "1"}});
    PushReportingContext(pushed);
    const auto merged = GetCurrentReportingContext();
    // Clearing the pushed context's data after the merge leaves the merged copy with its one
    // member.
    pushed->GetData()->Clear();
    EXPECT_EQ(1u, merged->GetData()->GetCount());
}

TEST_F(ReportingContextTest, TheRootIsSetOnlyOnAnEmptyStack)
{
    SetRootReportingContext(MakeContext("root", {}));
    PushReportingContext(MakeContext("work", {}));
    // The stack is no longer empty, so this root is ignored and the first root stays at the front
    // of the description.
    SetRootReportingContext(MakeContext("ignored", {}));
    EXPECT_EQ("root; work", GetCurrentReportingContext()->GetDescription());
}

TEST_F(ReportingContextTest, PopOnAnEmptyStackDoesNothing)
{
    PopReportingContext();
    EXPECT_EQ("inside an unknown context", GetCurrentReportingContext()->GetDescription());
}

TEST_F(ReportingContextTest, ListEntriesCarryTheContextOfTheirReport)
{
    auto list = ErrorListReporter::Create();
    ScopedErrorReporter scope(list);
    Report(Error(1, GenericCategory, "unknown"));
    PushReportingContext(MakeContext("export", {{"take", "1"}}));
    Report(Error(1, GenericCategory, "known"));
    // Each entry keeps the context that was current when it was reported, so pushing a context
    // afterwards does not change the first entry.
    EXPECT_EQ("inside an unknown context", list->GetOldestError().context->GetDescription());
    EXPECT_TRUE(list->GetOldestError().context->GetData()->IsEmpty());
    EXPECT_EQ("export", list->GetLatestError().context->GetDescription());
}

TEST(ReportingContext, ComparesDescriptionsAndData)
{
    const ReportingContext a("x", MakeTextCompound({{"take", "1"}}));
    const ReportingContext b("x", MakeTextCompound({{"take", "1"}}));
    const ReportingContext other("y", MakeTextCompound({{"take", "1"}}));
    const ReportingContext differentData("x", MakeTextCompound({{"take", "2"}}));
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == other);
    EXPECT_TRUE(a != differentData);

    ReportingContext copyOfA(a);
    ReportingContext movedA(std::move(copyOfA));
    ReportingContext source1("x"), source2("x");
    ReportingContext moved1(std::move(source1)), moved2(std::move(source2));
    // A moved-from context has null data. Two such contexts with the same description compare
    // equal, but neither equals the context that took its data.
    EXPECT_EQ(nullptr, source1.GetData());
    EXPECT_TRUE(source1 == source2);
    EXPECT_FALSE(source1 == moved1);
    EXPECT_TRUE(movedA == a);
}

TEST(ReportingContext, CopiesAreDeep)
{
    const auto data = MakeTextCompound({{"take", "1"}});
    // A context built from a raw compound pointer takes a copy, so clearing the source leaves it
    // with one member.
    ReportingContext copied("x", static_cast<const ICompoundObject*>(data.get()));
    data->Clear();
    EXPECT_EQ(1u, copied.GetData()->GetCount());

    ReportingContext copy(copied);
    ReportingContext assigned("other");
    assigned = copied;
    copied.GetData()->Clear();
    EXPECT_EQ(1u, copy.GetData()->GetCount());
    EXPECT_EQ(1u, assigned.GetData()->GetCount());
    EXPECT_EQ("x", assigned.GetDescription());

    // A null compound pointer yields an empty compound, not null data.
    ReportingContext empty("e", static_cast<const ICompoundObject*>(nullptr));
    ASSERT_NE(nullptr, empty.GetData());
    EXPECT_TRUE(empty.GetData()->IsEmpty());

    ReportingContext movedFrom("m");
    ReportingContext target(std::move(movedFrom));
    // Copying a moved-from context, whose data is null, still gives non-null data.
    ReportingContext copyOfMovedFrom(movedFrom);
    ASSERT_NE(nullptr, copyOfMovedFrom.GetData());
}

} // namespace
