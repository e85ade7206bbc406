#include "probe/TakeProbe.h"
#include "take/Context.h"
#include "take/Slate.h"
#include "take/Take.h"
#include "zu/testing/LogCapture.h"
#include "zu/utility/OwnedPtr.h"

#include <gtest/gtest.h>

namespace zu::dlvo::take
{
namespace
{

// The probe's objects come from another library with its own hidden copy of the same classes: the
// setters must accept them as their own class, as the facade's objects reach the core.
TEST(CrossLibraryTest, ProbeSlateIsAcceptedByThisLibrarysTake)
{
    const utility::OwnedPtr<ISlate> slate(ZuTakeProbe_CreateSlate("P", 7));
    Take take;
    zu::testing::LogCapture recorder;
    take.SetSlate(slate.get());
    EXPECT_STREQ(take.GetSlate()->GetProject(), "P");
    EXPECT_EQ(take.GetSlate()->GetTakeNumber(), 7);
    EXPECT_TRUE(take.GetSlate()->Equals(slate.get()));
    EXPECT_TRUE(recorder.Records().empty());
}

TEST(CrossLibraryTest, ThisLibrarysSlateIsAcceptedByTheProbesTake)
{
    const utility::OwnedPtr<ITake> take(ZuTakeProbe_CreateTake());
    const Slate slate("Q", "", "", "", 3, "", "", "", "", "");
    take->SetSlate(&slate);
    EXPECT_STREQ(take->GetSlate()->GetProject(), "Q");

    Take copy;
    EXPECT_TRUE(copy.CopyFrom(take.get()));
    EXPECT_EQ(copy.GetSlate()->GetTakeNumber(), 3);
}

TEST(CrossLibraryTest, ProbeTimecodeRangeIsAcceptedByTakeAndContext)
{
    const utility::OwnedPtr<time::ITimecodeRange> range(ZuTakeProbe_CreateTimecodeRange(10, 11));
    Take take;
    take.SetMasterTimecodeRangeRecorded(range.get());
    EXPECT_EQ(take.GetMasterTimecodeRangeRecorded()->GetStart()->GetHours(), 10);
    Context context;
    context.SetTimecodeRange(range.get());
    ASSERT_NE(context.GetTimecodeRange(), nullptr);
    EXPECT_EQ(context.GetTimecodeRange()->GetEnd()->GetHours(), 11);
}

} // namespace
} // namespace zu::dlvo::take
