/*
 * Tests for FilteredMessageHandler and CompoundMessageHandler. FilteredMessageHandler forwards
 * records no more verbose than a maximum level and can drop status texts. CompoundMessageHandler
 * hands each record and status text to every distinct member. A RecordingHandler sits at the end
 * of each chain so the test can count what got through, and both factories refuse bad input by
 * returning nullptr.
 */
#include "log/BasicMessageHandlers.h"
#include "log/CompoundMessageHandler.h"

#include "zu/testing/RecordingHandler.h"

#include <gtest/gtest.h>

#include <memory>

namespace zu::log
{
namespace
{

using Record = testing::CapturedLog;
using testing::RecordingHandler;

TEST(FilteredMessageHandler, PassesRecordsNotAboveTheMaximumAndNeverOff)
{
    struct Case
    {
        Level maximum;
        Level level;
        bool passes;
    };
    // Lower levels are more severe, so with maximum Warning, Error and Warning pass while Info and
    // Debug are dropped. Off and the out-of-range 200 never pass, even under the most permissive
    // maximum, Debug.
    const Case cases[] = {
        {Level::Warning, Level::Error, true},
        {Level::Warning, Level::Warning, true},
        {Level::Warning, Level::Info, false},
        {Level::Warning, Level::Debug, false},
        {Level::Debug, Level::Debug, true},
        {Level::Debug, Level::Off, false},
        {Level::Error, Level::Error, true},
        {Level::Error, Level::Warning, false},
        {Level::Debug, static_cast<Level>(200), false},
    };
    for (const auto& [maximum, level, passes] : cases)
    {
        SCOPED_TRACE("maximum " + std::to_string(static_cast<int>(maximum)) + ", level " +
                     std::to_string(static_cast<int>(level)));
        auto recorder = std::make_shared<RecordingHandler>();
        // The third argument chooses whether status texts are suppressed; with false, only the
        // level decides what passes.
        auto filter = FilteredMessageHandler::Create(recorder, maximum, false);
        ASSERT_NE(filter, nullptr);
        filter->Handle(level, "C", "M");
        EXPECT_EQ(recorder->Count(), passes ? 1u : 0u);
    }
}

TEST(FilteredMessageHandler, SuppressesStatusTextsOnlyWhenAsked)
{
    auto recorder = std::make_shared<RecordingHandler>();
    auto suppressing = FilteredMessageHandler::Create(recorder, Level::Debug, true);
    auto passing = FilteredMessageHandler::Create(recorder, Level::Debug, false);
    // Both filters feed the same recorder, so the single expected status shows the suppressing
    // filter dropped its text while still passing records.
    suppressing->HandleStatus("dropped");
    suppressing->Handle(Level::Info, "C", "kept");
    passing->HandleStatus("forwarded");
    EXPECT_EQ(recorder->Statuses(), std::vector<std::string>{"forwarded"});
    EXPECT_EQ(recorder->Records(), (std::vector<Record>{{Level::Info, "C", "kept"}}));
}

TEST(FilteredMessageHandler, IsNotMadeForMaximumOffOrWithoutInner)
{
    // A maximum of Off and a missing inner handler are both refused at creation.
    EXPECT_EQ(FilteredMessageHandler::Create(std::make_shared<RecordingHandler>(), Level::Off, false),
              nullptr);
    EXPECT_EQ(FilteredMessageHandler::Create(nullptr, Level::Debug, false), nullptr);
}

TEST(CompoundMessageHandler, CallsAHandlerGivenTwiceOnlyOnce)
{
    auto recorder = std::make_shared<RecordingHandler>();
    // The same handler listed twice is called once per record and once per status, so duplicates
    // collapse instead of doubling output.
    auto fanOut = CompoundMessageHandler::Create({recorder, recorder});
    ASSERT_NE(fanOut, nullptr);
    fanOut->Handle(Level::Info, "C", "M");
    fanOut->HandleStatus("S");
    EXPECT_EQ(recorder->Count(), 1u);
    EXPECT_EQ(recorder->Statuses().size(), 1u);
}

TEST(CompoundMessageHandler, HandsRecordsAndStatusTextsToEveryMember)
{
    auto first = std::make_shared<RecordingHandler>();
    auto second = std::make_shared<RecordingHandler>();
    auto fanOut = CompoundMessageHandler::Create(CompoundMessageHandler::HandlerSet{first, second});
    ASSERT_NE(fanOut, nullptr);
    fanOut->Handle(Level::Error, "C", "M");
    fanOut->HandleStatus("S");
    // Each member must hold exactly the one record and the one status text.
    for (const auto& member : {first, second})
    {
        EXPECT_EQ(member->Records(), (std::vector<Record>{{Level::Error, "C", "M"}}));
        EXPECT_EQ(member->Statuses(), std::vector<std::string>{"S"});
    }
}

TEST(CompoundMessageHandler, RefusesNullMembersAndEmptyLists)
{
    auto recorder = std::make_shared<RecordingHandler>();
    // A null member refuses the whole list or set, and so does an empty list.
    EXPECT_EQ(CompoundMessageHandler::Create({recorder, nullptr}), nullptr);
    EXPECT_EQ(CompoundMessageHandler::Create(CompoundMessageHandler::HandlerList{}), nullptr);
    EXPECT_EQ(CompoundMessageHandler::Create(CompoundMessageHandler::HandlerSet{recorder, nullptr}), nullptr);
}

TEST(CompoundMessageHandler, FromAnEmptySetExistsAndDoesNothing)
{
    // Unlike an empty list, an empty set yields a working handler; the calls below pass if they
    // simply return.
    auto fanOut = CompoundMessageHandler::Create(CompoundMessageHandler::HandlerSet{});
    ASSERT_NE(fanOut, nullptr);
    fanOut->Handle(Level::Error, "C", "M");
    fanOut->HandleStatus("S");
}

} // namespace
} // namespace zu::log
