#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "take/MediaSource.h"
#include "take/Slate.h"
#include "time/FrameRate.h"
#include "time/TimePoint.h"
#include "time/TimePointRange.h"
#include "time/Timecode.h"
#include "time/TimecodeRange.h"
#include "zu/take/ITake.h"
#include "zu/utility/IEnumerator.h"
#include "zu/utility/SharedImplementation.h"
#include "zu/utility/TypeInfo.h"

namespace zu::dlvo::take
{

// How the frames of a take were recorded; stored as a byte and set unchecked.
enum class FrameMode : uint8_t
{
    Progressive = 0,
    Interlaced = 1,
    PSF = 2,
    Undefined = 3,
};

// The recorder's verdict on a take: this value means it recorded without error; any other means an error.
inline constexpr int32_t kTakeStateNoError = 1;

// "noerror" for the no-error state, "error" for any other.
const char* TakeStateToString(int32_t state);

// One recorded take as a value. The state is read and written through this class only and takes no
// part in equality.
class Take : public utility::SharedImplementation<ITake>
{
public:
    static constexpr const char* kNilId = "00000000-0000-0000-0000-000000000000";

    Take();
    explicit Take(std::string id);
    Take(int64_t sessionId, std::string project, std::string id);
    Take(int64_t sessionId, std::string project);
    Take(time::FrameRate frameRate, uint8_t frameMode, const time::TimePointRange& timePointRecorded,
         const time::TimePointRange& timePointAvailable, const time::TimecodeRange& timecodeRecorded,
         const time::TimecodeRange& timecodeAvailable, std::vector<MediaSource> mediaSources, Slate slate,
         int64_t sessionId, std::string project, std::string id, int32_t state);
    Take(const Take&) = default;
    Take(Take&&) = default;
    Take& operator=(const Take&) = default;
    Take& operator=(Take&&) = default;

    const utility::TypeInfo& GetTypeInfo() const override;
    bool CopyFrom(const utility::IObject* other) override;
    bool Equals(const utility::IObject* other) const override;
    utility::IObject* NewInstance() const override;

    double GetFrameRate() const override;
    uint8_t GetFrameMode() const override;
    const time::TimePointRange* GetMasterTimePointRangeRecorded() const override;
    time::TimePointRange* GetMasterTimePointRangeRecorded() override;
    const time::TimePointRange* GetMasterTimePointRangeAvailable() const override;
    time::TimePointRange* GetMasterTimePointRangeAvailable() override;
    const time::TimecodeRange* GetMasterTimecodeRangeRecorded() const override;
    time::TimecodeRange* GetMasterTimecodeRangeRecorded() override;
    const time::TimecodeRange* GetMasterTimecodeRangeAvailable() const override;
    time::TimecodeRange* GetMasterTimecodeRangeAvailable() override;
    uint32_t GetMediaSourceCount() const override;
    const MediaSource* GetMediaSource(uint32_t index) const override;
    MediaSource* GetMediaSource(uint32_t index) override;
    const Slate* GetSlate() const override;
    Slate* GetSlate() override;
    const char* GetProject() const override;
    int64_t GetSessionId() const override;

    void SetFrameRate(double frameRate) override;
    void SetFrameMode(uint8_t frameMode) override;
    void SetMasterTimePointRangeRecorded(const time::ITimePointRange* range) override;
    void SetMasterTimePointRangeAvailable(const time::ITimePointRange* range) override;
    void SetMasterTimecodeRangeRecorded(const time::ITimecodeRange* range) override;
    void SetMasterTimecodeRangeAvailable(const time::ITimecodeRange* range) override;
    void AddMediaSource(const IMediaSource* source) override;
    void RemoveMediaSource(uint32_t index) override;
    void SetSlate(const ISlate* slate) override;

    TakeHash GetHash() const override;
    const char* GetId() const override;

    int32_t GetState() const;
    void SetState(int32_t state);
    void SetId(std::string id);
    void SetProject(std::string project);
    void SetSessionId(int64_t sessionId);
    std::vector<MediaSource>& GetMediaSources();
    const std::vector<MediaSource>& GetMediaSources() const;

    // A valid, non-nil UUID text.
    bool IsValidId() const;

    // A new enumerator over the media sources, standing on the first; valid until the list changes. The
    // caller destroys it.
    utility::IEnumerator<IMediaSource*>* CreateMediaSourceEnumerator();
    utility::IEnumerator<const IMediaSource*>* CreateMediaSourceEnumerator() const;

    // Starts the recorded ranges at the time point and timecode and the available ranges a pre-roll
    // earlier (the available timecode never reaches back past its midnight). The rate is taken when
    // valid, the mode unless Undefined.
    void SetRecordingStart(const time::TimePoint& timePoint, const time::Timecode& timecode, int64_t preRoll,
                           time::FrameRate frameRate, uint8_t frameMode);
    // Does nothing when the time point or timecode is of another class.
    void SetRecordingStart(const time::ITimePoint* timePoint, const time::ITimecode* timecode,
                           int64_t preRoll, time::FrameRate frameRate, uint8_t frameMode);
    // Ends the recorded ranges at the time point and timecode and the available ranges a post-roll later.
    void SetRecordingEnd(const time::TimePoint& timePoint, const time::Timecode& timecode, int64_t postRoll);
    void SetRecordingEnd(const time::ITimePoint* timePoint, const time::ITimecode* timecode,
                         int64_t postRoll);

    friend bool operator==(const Take& left, const Take& right);

private:
    time::FrameRate frameRate_{0.0};
    uint8_t frameMode_ = static_cast<uint8_t>(FrameMode::Undefined);
    time::TimePointRange timePointRecorded_;
    time::TimePointRange timePointAvailable_;
    time::TimecodeRange timecodeRecorded_;
    time::TimecodeRange timecodeAvailable_;
    std::vector<MediaSource> mediaSources_;
    Slate slate_;
    int64_t sessionId_ = 0;
    std::string project_;
    std::string id_ = kNilId;
    int32_t state_ = 0;
};

} // namespace zu::dlvo::take

ZU_DEFINE_TYPE_NAME(zu::dlvo::take::Take, "zu::dlvo::take::Take");
