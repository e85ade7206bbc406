/*
 * Implements the take value: frame rate, frame mode, four master ranges, media sources, slate,
 * session id, project, id and state. The interface setters for ranges, slate and media sources
 * take only this library's own classes and log a warning for anything else, while the getters hand
 * out pointers into the take's own members. CopyFrom and Equals accept only another Take, and
 * equality ignores the state.
 */
#include "take/Take.h"

#include "take/ModelSetters.h"
#include "utility/ConcreteEnumerator.h"
#include "utility/Uuid.h"

#include <tuple>
#include <utility>

namespace zu::dlvo::take
{

// Rate 0, mode Undefined, nil id, session 0, state 0 and empty ranges, list and slate.
Take::Take() = default;

Take::Take(std::string id) : id_(std::move(id)) {}

Take::Take(int64_t sessionId, std::string project, std::string id)
    : sessionId_(sessionId), project_(std::move(project)), id_(std::move(id))
{
}

// Delegates with the nil id, so IsValidId is false until an id is set.
Take::Take(int64_t sessionId, std::string project) : Take(sessionId, std::move(project), kNilId) {}

// The full constructor ReadTake fills from a take file.
Take::Take(time::FrameRate frameRate, uint8_t frameMode, const time::TimePointRange& timePointRecorded,
           const time::TimePointRange& timePointAvailable, const time::TimecodeRange& timecodeRecorded,
           const time::TimecodeRange& timecodeAvailable, std::vector<MediaSource> mediaSources, Slate slate,
           int64_t sessionId, std::string project, std::string id, int32_t state)
    : frameRate_(frameRate), frameMode_(frameMode), timePointRecorded_(timePointRecorded),
      timePointAvailable_(timePointAvailable), timecodeRecorded_(timecodeRecorded),
      timecodeAvailable_(timecodeAvailable), mediaSources_(std::move(mediaSources)), slate_(std::move(slate)),
      sessionId_(sessionId), project_(std::move(project)), id_(std::move(id)), state_(state)
{
}

const utility::TypeInfo& Take::GetTypeInfo() const
{
    // Reports the interface's type info, not that of this class.
    return utility::TypeInfoOf<ITake>();
}

bool Take::CopyFrom(const utility::IObject* other)
{
    if (other == this)
    {
        return true;
    }
    // Null or another class gives false and leaves the take unchanged.
    const auto* source = dynamic_cast<const Take*>(other);
    if (source == nullptr)
    {
        return false;
    }
    *this = *source;
    return true;
}

bool Take::Equals(const utility::IObject* other) const
{
    if (other == this)
    {
        return true;
    }
    const auto* source = dynamic_cast<const Take*>(other);
    return source != nullptr && *this == *source;
}

utility::IObject* Take::NewInstance() const
{
    // A default-constructed take, as the default constructor describes.
    return new Take();
}

double Take::GetFrameRate() const
{
    return frameRate_.GetValue();
}

uint8_t Take::GetFrameMode() const
{
    return frameMode_;
}

const time::TimePointRange* Take::GetMasterTimePointRangeRecorded() const
{
    // The addresses of members stay valid for the take's lifetime, since assignment and CopyFrom
    // change their contents in place.
    return &timePointRecorded_;
}

time::TimePointRange* Take::GetMasterTimePointRangeRecorded()
{
    return &timePointRecorded_;
}

const time::TimePointRange* Take::GetMasterTimePointRangeAvailable() const
{
    return &timePointAvailable_;
}

time::TimePointRange* Take::GetMasterTimePointRangeAvailable()
{
    return &timePointAvailable_;
}

const time::TimecodeRange* Take::GetMasterTimecodeRangeRecorded() const
{
    return &timecodeRecorded_;
}

time::TimecodeRange* Take::GetMasterTimecodeRangeRecorded()
{
    return &timecodeRecorded_;
}

const time::TimecodeRange* Take::GetMasterTimecodeRangeAvailable() const
{
    return &timecodeAvailable_;
}

time::TimecodeRange* Take::GetMasterTimecodeRangeAvailable()
{
    return &timecodeAvailable_;
}

uint32_t Take::GetMediaSourceCount() const
{
    // The count is narrowed to 32 bits.
    return static_cast<uint32_t>(mediaSources_.size());
}

const MediaSource* Take::GetMediaSource(uint32_t index) const
{
    // An index past the end gives null; the pointer is lost when the list grows or shrinks.
    return index < mediaSources_.size() ? &mediaSources_[index] : nullptr;
}

MediaSource* Take::GetMediaSource(uint32_t index)
{
    return index < mediaSources_.size() ? &mediaSources_[index] : nullptr;
}

const Slate* Take::GetSlate() const
{
    return &slate_;
}

Slate* Take::GetSlate()
{
    return &slate_;
}

const char* Take::GetProject() const
{
    return project_.c_str();
}

int64_t Take::GetSessionId() const
{
    return sessionId_;
}

void Take::SetFrameRate(double frameRate)
{
    frameRate_ = frameRate;
}

void Take::SetFrameMode(uint8_t frameMode)
{
    frameMode_ = frameMode;
}

void Take::SetMasterTimePointRangeRecorded(const time::ITimePointRange* range)
{
    // A null range or one of another class logs a warning under this setter's name and leaves the
    // field as it was.
    AssignOwnClass(timePointRecorded_, range, "zu::dlvo::take::Take::SetMasterTimePointRangeRecorded");
}

void Take::SetMasterTimePointRangeAvailable(const time::ITimePointRange* range)
{
    AssignOwnClass(timePointAvailable_, range, "zu::dlvo::take::Take::SetMasterTimePointRangeAvailable");
}

void Take::SetMasterTimecodeRangeRecorded(const time::ITimecodeRange* range)
{
    AssignOwnClass(timecodeRecorded_, range, "zu::dlvo::take::Take::SetMasterTimecodeRangeRecorded");
}

void Take::SetMasterTimecodeRangeAvailable(const time::ITimecodeRange* range)
{
    AssignOwnClass(timecodeAvailable_, range, "zu::dlvo::take::Take::SetMasterTimecodeRangeAvailable");
}

void Take::AddMediaSource(const IMediaSource* source)
{
    // The source is copied in; null or another class logs and adds nothing.
    const auto* own = dynamic_cast<const MediaSource*>(source);
    if (own == nullptr)
    {
        LogCastFailed("zu::dlvo::take::Take::AddMediaSource");
        return;
    }
    mediaSources_.push_back(*own);
}

void Take::RemoveMediaSource(uint32_t index)
{
    // An index past the end is ignored without a warning; removing index 1 of three moves the
    // third source to index 1.
    if (index < mediaSources_.size())
    {
        mediaSources_.erase(mediaSources_.begin() + index);
    }
}

void Take::SetSlate(const ISlate* slate)
{
    AssignOwnClass(slate_, slate, "zu::dlvo::take::Take::SetSlate");
}

const char* Take::GetId() const
{
    return id_.c_str();
}

const char* TakeStateToString(int32_t state)
{
    // Only 1 gives "noerror", so a default take with state 0 reports "error".
    return state == kTakeStateNoError ? "noerror" : "error";
}

int32_t Take::GetState() const
{
    return state_;
}

void Take::SetState(int32_t state)
{
    state_ = state;
}

void Take::SetId(std::string id)
{
    // The id is stored unchecked; IsValidId is the check.
    id_ = std::move(id);
}

void Take::SetProject(std::string project)
{
    project_ = std::move(project);
}

void Take::SetSessionId(int64_t sessionId)
{
    sessionId_ = sessionId;
}

std::vector<MediaSource>& Take::GetMediaSources()
{
    // Callers may change the list directly, bypassing AddMediaSource's class check.
    return mediaSources_;
}

const std::vector<MediaSource>& Take::GetMediaSources() const
{
    return mediaSources_;
}

bool Take::IsValidId() const
{
    return utility::IsValidUuid(id_);
}

utility::IEnumerator<IMediaSource*>* Take::CreateMediaSourceEnumerator()
{
    // The enumerator refers to this take's list rather than a copy of it.
    return new utility::ConcreteEnumerator<IMediaSource, std::vector<MediaSource>>(mediaSources_);
}

utility::IEnumerator<const IMediaSource*>* Take::CreateMediaSourceEnumerator() const
{
    return new utility::ConcreteEnumerator<const IMediaSource, const std::vector<MediaSource>>(mediaSources_);
}

bool operator==(const Take& left, const Take& right)
{
    // Rates compare as doubles, so a NaN rate equals nothing; the state takes no part.
    if (!(left.frameRate_.GetValue() == right.frameRate_.GetValue()))
    {
        return false;
    }
    // Every field but the rate, already compared, and the state, which takes no part.
    const auto fields = [](const Take& take)
    {
        return std::tie(take.frameMode_, take.timePointRecorded_, take.timePointAvailable_,
                        take.timecodeRecorded_, take.timecodeAvailable_, take.mediaSources_, take.slate_,
                        take.sessionId_, take.project_, take.id_);
    };
    return fields(left) == fields(right);
}

} // namespace zu::dlvo::take
