// The facade object over a scripted core: what it asks the core, and what it makes of the answers.
#include "DelvoJsonAPI.h"

#include "containers/Builders.h"
#include "take/Collections.h"
#include "zu/containers/Allocators.h"
#include "json/WriteJson.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>

namespace zu::api
{
namespace
{
using namespace ::testing;
using dlvo::take::Take;
using dlvo::take::TakeCollection;

// A core whose answers each test scripts. It is wrapped in NiceMock below, so calls without an
// expectation return defaults without warnings.
class MockCore : public IDelvoAPI
{
public:
    MOCK_METHOD(void, Release, (), (override));
    MOCK_METHOD(bool, SetPreferences, (const containers::ICompoundObject*, bool), (override));
    MOCK_METHOD(const containers::ICompoundObject*, GetPreferences, (), (const, override));
    MOCK_METHOD(dlvo::take::ITakeCollection*, GetTakesByIds, (const char* const*, std::size_t), (override));
    MOCK_METHOD(dlvo::take::ITakeCollection*, GetTakes, (), (override));
    MOCK_METHOD(dlvo::take::ITakeCollection*, GetTakesByHashes,
                (const dlvo::take::TakeHash*, std::size_t, bool), (override));
    MOCK_METHOD(bool, ExportTake, (const dlvo::take::ITake*, const dlvo::take::IContext*), (override));
    MOCK_METHOD(bool, ExportTakesByIds,
                (const char* const*, std::size_t, const dlvo::take::IContextCollection*), (override));
    MOCK_METHOD(bool, ExportTakesByHashes,
                (const dlvo::take::TakeHash*, std::size_t, bool, const dlvo::take::IContextCollection*),
                (override));
    MOCK_METHOD(void, GetTakeName, (const dlvo::take::ITake*, std::size_t, char*), (override));
    MOCK_METHOD(void, GetOutputPath,
                (const dlvo::take::ITake*, const time::ITimecodeRange*, std::size_t, char*), (override));
    MOCK_METHOD(std::uint32_t, ErrorCount, (), (const, override));
    MOCK_METHOD(void, GetError, (std::uint32_t, std::int32_t*, std::size_t, char*, std::size_t, char*),
                (const, override));
};

constexpr const char* kTakeId = "5e0f2d8a-1b2c-4d3e-8f90-a1b2c3d4e5f6";

// The factory is a plain function pointer and carries no state, so the mock reaches it through
// this global, set in SetUp and cleared in TearDown.
MockCore* currentCore = nullptr;

IDelvoAPI* CreateCurrentCore()
{
    return currentCore;
}

time::Timecode MakeTimecode(int hours, int minutes, int seconds, int frames)
{
    // The timecode is non-interlaced and non-drop-frame, with field 0; frames are narrowed to 8
    // bits.
    return time::Timecode(static_cast<int32_t>(hours), static_cast<int32_t>(minutes),
                          static_cast<int64_t>(seconds), static_cast<uint8_t>(frames), 0, false, false);
}

Take RecordedTake()
{
    // Only the recorded timecode range is set, 10:00:00:00 to 10:00:02:00, and the empty-range
    // case expects exactly this range.
    Take take(1234, "Demo", kTakeId);
    const time::TimecodeRange recorded(MakeTimecode(10, 0, 0, 0), MakeTimecode(10, 0, 2, 0));
    take.SetMasterTimecodeRangeRecorded(&recorded);
    return take;
}

dlvo::take::ITakeCollection* NewCollection(std::vector<Take> takes)
{
    return new TakeCollection(std::move(takes));
}

class FacadeObjectTest : public Test
{
protected:
    void SetUp() override
    {
        currentCore = &core_;
        // With no core records by default, Errors answers "[]" unless a test scripts more.
        ON_CALL(core_, ErrorCount()).WillByDefault(Return(0));
        // Every test checks that the facade ends its core through Release exactly once.
        EXPECT_CALL(core_, Release()).Times(1);
        facade_ = DelvoJsonAPI::Create(&CreateCurrentCore);
        ASSERT_NE(nullptr, facade_);
    }

    void TearDown() override { currentCore = nullptr; }

    // The core holds one record of its latest call.
    void GiveCoreOneRecord()
    {
        ON_CALL(core_, ErrorCount()).WillByDefault(Return(1));
        // Only index 0 is scripted; the lambda writes into the buffers the facade passes, whose
        // sizes another test checks.
        ON_CALL(core_, GetError(0, _, _, _, _, _))
            .WillByDefault(
                [](std::uint32_t, std::int32_t* value, std::size_t, char* category, std::size_t,
                   char* message)
                {
                    *value = 1;
                    std::strcpy(category, "FileSystem");
                    std::strcpy(message, "Harrowen root path is invalid (/nowhere)");
                });
    }

    // The timecode range of the context that reaches the core's export, or nothing when none is set.
    std::optional<time::TimecodeRange> ExportedRange(const std::string& rangeText)
    {
        // Stays empty when the context holds no timecode range, or one of another type; the caller
        // asserts on this.
        std::optional<time::TimecodeRange> exported;
        EXPECT_CALL(core_, GetTakesByIds(_, 1)).WillOnce(Return(NewCollection({RecordedTake()})));
        EXPECT_CALL(core_, ExportTake(_, NotNull()))
            .WillOnce(
                [&](const dlvo::take::ITake*, const dlvo::take::IContext* context)
                {
                    if (const auto* range =
                            dynamic_cast<const time::TimecodeRange*>(context->GetTimecodeRange()))
                    {
                        exported = *range;
                    }
                    // Returning false makes the export fail, so the facade answers "{}" and never
                    // asks for the output path.
                    return false;
                });
        EXPECT_EQ("{}", facade_->ExportTake(kTakeId, rangeText));
        return exported;
    }

    // core_ is declared before facade_, so the facade is destroyed first and its Release reaches a
    // live mock.
    NiceMock<MockCore> core_;
    std::unique_ptr<IDelvoJsonAPI> facade_;
};

TEST(FacadeCreationTest, CoreThatCannotBeMadeGivesNoFacade)
{
    // A captureless lambda converts to the CoreFactory function pointer.
    EXPECT_EQ(nullptr, DelvoJsonAPI::Create([]() -> IDelvoAPI* { return nullptr; }));
}

TEST_F(FacadeObjectTest, ListsTheCoresTakes)
{
    EXPECT_CALL(core_, GetTakes()).WillOnce(Return(NewCollection({RecordedTake()})));
    const std::string takes = facade_->GetTakes();
    // A leading "[{" shows that the Take passed the downcast and was written as an object.
    EXPECT_THAT(takes, StartsWith("[{"));
    EXPECT_THAT(takes, HasSubstr(kTakeId));
}

TEST_F(FacadeObjectTest, NoCollectionIsAnEmptyArray)
{
    // A null collection from the core still gives a valid empty array.
    EXPECT_CALL(core_, GetTakes()).WillOnce(Return(nullptr));
    EXPECT_EQ("[]", facade_->GetTakes());
}

TEST_F(FacadeObjectTest, UnknownIdGivesRecordSixAfterTheCoresRecords)
{
    GiveCoreOneRecord();
    EXPECT_CALL(core_, GetTakesByIds(_, 1))
        .WillOnce(
            [](const char* const* ids, std::size_t)
            {
                // The facade passes the id text unchanged as the only element of the id array.
                EXPECT_STREQ("not-a-take", ids[0]);
                return new TakeCollection();
            });
    // An empty collection ends the export before the core's ExportTake is called.
    EXPECT_CALL(core_, ExportTake(_, _)).Times(0);
    // The buffers of 128 and 512 bytes hold the 127 and 511 byte limits of ReadCoreError plus a
    // terminator.
    EXPECT_CALL(core_, GetError(0, _, 128, _, 512, _));

    EXPECT_EQ("{}", facade_->ExportTake("not-a-take", ""));
    // The core's records come first, and the facade's own record 6 follows them.
    EXPECT_EQ(R"json([{
        "value": 1,
        "category": "FileSystem",
        "message": "Harrowen root path is invalid (/nowhere)"
    }, {
        "value": 6,
        "category": "Export",
        "message": "no Takes were found to export"
    }])json",
              facade_->Errors());
}

TEST_F(FacadeObjectTest, OwnRecordsLastUntilTheNextCallButErrors)
{
    EXPECT_CALL(core_, GetTakesByIds(_, 1)).WillOnce(Return(NewCollection({})));
    facade_->ExportTake(kTakeId, "");
    const std::string errors = facade_->Errors();
    EXPECT_THAT(errors, HasSubstr("\"value\": 6"));
    // Errors does not clear the records, so a second call returns the same array.
    EXPECT_EQ(errors, facade_->Errors());

    // Any other call starts a new latest call and clears the facade's records; ErrorCount stays 0,
    // so no core record replaces them.
    facade_->GetPreferences();
    EXPECT_EQ("[]", facade_->Errors());
}

class RejectedRangeTest : public FacadeObjectTest, public WithParamInterface<const char*>
{
};

TEST_P(RejectedRangeTest, RangeThatIsNoObjectExportsNothing)
{
    EXPECT_CALL(core_, GetTakesByIds(_, 1)).WillOnce(Return(NewCollection({RecordedTake()})));
    EXPECT_CALL(core_, ExportTake(_, _)).Times(0);
    EXPECT_EQ("{}", facade_->ExportTake(kTakeId, GetParam()));
    EXPECT_EQ(R"([{
        "value": 3,
        "category": "Export",
        "message": "invalid timecode range JSON string"
    }])",
              facade_->Errors());
}

// None of these texts is a JSON object: a number, an array, a string, an unfinished object and a
// bare word.
INSTANTIATE_TEST_SUITE_P(Texts, RejectedRangeTest, Values("42", "[1,2]", "\"text\"", "{", "start"));

struct RangeCase
{
    const char* text;
    time::TimecodeRange expected;
};

class AcceptedRangeTest : public FacadeObjectTest, public WithParamInterface<RangeCase>
{
};

TEST_P(AcceptedRangeTest, RangeReachesTheCoresContext)
{
    const std::optional<time::TimecodeRange> exported = ExportedRange(GetParam().text);
    ASSERT_TRUE(exported);
    // The ranges are compared with ==; the message prints only hours and minutes, which is enough
    // to tell the cases apart.
    EXPECT_TRUE(*exported == GetParam().expected)
        << exported->GetStart()->GetHours() << ":" << exported->GetStart()->GetMinutes() << " - "
        << exported->GetEnd()->GetHours() << ":" << exported->GetEnd()->GetMinutes();
}

// In the fourth case, seconds 75 come out as 1 minute 15 seconds, and frames "x" does not convert
// and becomes 0; members that are not named are 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, AcceptedRangeTest,
    Values(
        // No text: the take's recorded range.
        RangeCase{"", {MakeTimecode(10, 0, 0, 0), MakeTimecode(10, 0, 2, 0)}},
        RangeCase{"{}", {MakeTimecode(0, 0, 0, 0), MakeTimecode(0, 0, 0, 0)}},
        // A start alone runs past midnight to 00:00:00:00.
        RangeCase{R"({"start": {"hours": 23, "minutes": 59}})",
                  {MakeTimecode(23, 59, 0, 0), MakeTimecode(0, 0, 0, 0)}},
        RangeCase{
            R"({"start": {"hours": 1, "seconds": 75, "frames": 3}, "end": {"hours": 2, "frames": "x"}})",
            {MakeTimecode(1, 1, 15, 3), MakeTimecode(2, 0, 0, 0)}},
        // Text after the object and other members are ignored.
        RangeCase{R"({"end": {"hours": 5}, "other": [1]} junk)",
                  {MakeTimecode(0, 0, 0, 0), MakeTimecode(5, 0, 0, 0)}}));

TEST_F(FacadeObjectTest, SuccessAnswersTheAbsoluteOutputFolder)
{
    EXPECT_CALL(core_, GetTakesByIds(_, 1)).WillOnce(Return(NewCollection({RecordedTake()})));
    EXPECT_CALL(core_, ExportTake(_, _)).WillOnce(Return(true));
    // The facade asks for the path only after a successful export, passing a buffer of 4096 bytes.
    EXPECT_CALL(core_, GetOutputPath(NotNull(), NotNull(), 4096, NotNull()))
        .WillOnce([](const dlvo::take::ITake*, const time::ITimecodeRange*, std::size_t, char* buffer)
                  { std::strcpy(buffer, "relative/out/../Demo/S1_3"); });

    // The core's text is relative and holds "..": it is resolved against the working directory,
    // and weakly_canonical folds out/.. away, leaving relative/Demo/S1_3.
    const std::filesystem::path expected =
        std::filesystem::weakly_canonical(std::filesystem::current_path() / "relative/Demo/S1_3");
    // The answer is the path object indented by four spaces, holding the absolute folder.
    EXPECT_EQ("{\n    \"path\": \"" + expected.string() + "\"\n}", facade_->ExportTake(kTakeId, ""));
    EXPECT_EQ("[]", facade_->Errors());
}

TEST_F(FacadeObjectTest, PreferencesAreReadOverTheCurrentOnesAndSaved)
{
    utility::OwnedPtr<containers::ICompoundObject> current(ZuCompoundObjectAllocator());
    current->Set("LogLevel", containers::MakeStringValue("info").get(), true);
    current->Set("TakeNameFormat", containers::MakeStringValue("<shot>").get(), true);
    // ON_CALL instead of EXPECT_CALL lets the facade read the current preferences any number of
    // times.
    ON_CALL(core_, GetPreferences()).WillByDefault(Return(current.get()));
    EXPECT_CALL(core_, SetPreferences(NotNull(), true))
        .WillOnce(
            [&](const containers::ICompoundObject* merged, bool)
            {
                // The core receives a new merged object rather than the one it returned, so the
                // current preferences are not changed in place.
                EXPECT_NE(current.get(), merged);
                // LogLevel takes the text's value, while TakeNameFormat, absent from the text,
                // keeps its current value.
                EXPECT_EQ(R"({
    "LogLevel": "debug",
    "TakeNameFormat": "<shot>"
})",
                          [&]
                          {
                              std::ostringstream text;
                              containers::WriteJson(*merged, text);
                              return text.str();
                          }());
                return true;
            });

    internal::CaptureStderr();
    EXPECT_TRUE(facade_->SetPreferences(R"({"LogLevel": "debug"})"));
    const std::string log = internal::GetCapturedStderr();
    // The key missing from the text is warned about; the key present in it is read without a
    // warning.
    EXPECT_THAT(
        log,
        HasSubstr("WARNING : zu::utility::ReadJson : Failed to find and load property \"TakeNameFormat\""));
    EXPECT_THAT(log, Not(HasSubstr("\"LogLevel\"")));
}

TEST_F(FacadeObjectTest, TextThatIsNoObjectNeverReachesTheCore)
{
    utility::OwnedPtr<containers::ICompoundObject> current(ZuCompoundObjectAllocator());
    ON_CALL(core_, GetPreferences()).WillByDefault(Return(current.get()));
    EXPECT_CALL(core_, SetPreferences(_, _)).Times(0);
    EXPECT_FALSE(facade_->SetPreferences("no json"));
    // "" and "[]" are refused like unparsable text: only a JSON object reaches the core.
    EXPECT_FALSE(facade_->SetPreferences(""));
    EXPECT_FALSE(facade_->SetPreferences("[]"));
}

TEST_F(FacadeObjectTest, RefusalOfTheCoreIsTheAnswer)
{
    utility::OwnedPtr<containers::ICompoundObject> current(ZuCompoundObjectAllocator());
    ON_CALL(core_, GetPreferences()).WillByDefault(Return(current.get()));
    // The facade passes the core's false straight back as its own answer.
    EXPECT_CALL(core_, SetPreferences(_, true)).WillOnce(Return(false));
    EXPECT_FALSE(facade_->SetPreferences("{}"));
}

TEST_F(FacadeObjectTest, PreferencesAsOneObject)
{
    // A null preferences object from the core gives "{}".
    EXPECT_CALL(core_, GetPreferences()).WillOnce(Return(nullptr));
    EXPECT_EQ("{}", facade_->GetPreferences());

    utility::OwnedPtr<containers::ICompoundObject> current(ZuCompoundObjectAllocator());
    current->Set("B", containers::MakeStringValue("2").get(), true);
    current->Set("A", containers::MakeStringValue("1").get(), true);
    EXPECT_CALL(core_, GetPreferences()).WillOnce(Return(current.get()));
    // B is set before A but written after it, because the compound writes its members in key
    // order.
    EXPECT_EQ("{\n    \"A\": \"1\",\n    \"B\": \"2\"\n}", facade_->GetPreferences());
}
} // namespace
} // namespace zu::api
