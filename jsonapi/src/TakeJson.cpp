/*
 * Turns the core's takes into the facade's JSON. The collection writer walks the takes by index
 * and passes each one to the ITake overload, which writes only those that downcast to the take
 * model's Take. The Take overload gathers the master ranges and media sources first, then writes
 * one object through the time and value writers, nesting media source and slate objects. The text
 * forms wrap a string stream in a writer and return what it collected.
 */
#include "TakeJson.h"

#include "TimeJson.h"
#include "ValueJson.h"
#include "take/Take.h"

#include <sstream>

namespace zu::api
{
using dlvo::take::FrameMode;

const char* FrameModeName(std::uint8_t frameMode)
{
    switch (static_cast<FrameMode>(frameMode))
    {
    case FrameMode::Progressive:
        return "Progressive";
    case FrameMode::Interlaced:
        return "Interlaced";
    case FrameMode::PSF:
        return "PSF";
    default:
        return "Undefined";
    }
}

std::string WriteTakesJson(const dlvo::take::ITakeCollection& takes)
{
    std::ostringstream text;
    json::JsonStreamWriter writer(text);
    WriteTakesJson(writer, takes);
    return text.str();
}

void WriteTakesJson(json::JsonStreamWriter& writer, const dlvo::take::ITakeCollection& takes)
{
    writer.BeginArray();
    // The count is asked again after each element.
    for (std::uint32_t index = 0; index < takes.GetCount(); ++index)
    {
        // A null element from GetAt is skipped, so the array then holds fewer objects than
        // GetCount reports.
        if (const dlvo::take::ITake* take = takes.GetAt(index))
        {
            WriteTakeJson(writer, *take);
        }
    }
    writer.EndArray();
}

void WriteTakeJson(json::JsonStreamWriter& writer, const dlvo::take::ITake& take)
{
    // When the cast gives null, nothing at all is written, not even an empty object, so the array
    // never holds a placeholder entry.
    if (const auto* concrete = dynamic_cast<const dlvo::take::Take*>(&take))
    {
        WriteTakeJson(writer, *concrete);
    }
}

void WriteTakeJson(json::JsonStreamWriter& writer, const dlvo::take::Take& take)
{
    // The four range getters are dereferenced without a check, so a take must have all four ranges
    // set before it can be written.
    const time::TimePointRange timePointRecorded = *take.GetMasterTimePointRangeRecorded();
    const time::TimePointRange timePointAvailable = *take.GetMasterTimePointRangeAvailable();
    const time::TimecodeRange timecodeRecorded = *take.GetMasterTimecodeRangeRecorded();
    const time::TimecodeRange timecodeAvailable = *take.GetMasterTimecodeRangeAvailable();
    const std::vector<dlvo::take::MediaSource> mediaSources = take.GetMediaSources();

    writer.BeginObject();
    writer.WriteKey("framerate").WriteDouble(take.GetFrameRate());
    writer.WriteKey("framemode").WriteCString(FrameModeName(take.GetFrameMode()));
    // Each named range writer emits its own key and then the {start, end} object, so no WriteKey
    // call is needed here.
    WriteTimePointRangeJson(writer, "timepoint_recorded", timePointRecorded);
    WriteTimePointRangeJson(writer, "timepoint_available", timePointAvailable);
    WriteTimecodeRangeJson(writer, "timecode_recorded", timecodeRecorded);
    WriteTimecodeRangeJson(writer, "timecode_available", timecodeAvailable);
    writer.WriteKey("media_sources");
    WriteMediaSourcesJson(writer, mediaSources);
    writer.WriteKey("slate");
    // The slate is dereferenced without a check, like the ranges above.
    WriteSlateJson(writer, *take.GetSlate());
    // The cast lets the session id go through WriteUInt64 whatever its own integer type is.
    writer.WriteKey("session_id").WriteUInt64(static_cast<std::uint64_t>(take.GetSessionId()));
    writer.WriteKey("project").WriteCString(take.GetProject());
    writer.WriteKey("id").WriteCString(take.GetId());
    // The state is written as the text TakeStateToString gives, not as a number.
    writer.WriteKey("state").WriteCString(dlvo::take::TakeStateToString(take.GetState()));
    writer.EndObject();
}

void WriteMediaSourceJson(json::JsonStreamWriter& writer, const dlvo::take::MediaSource& source)
{
    writer.BeginObject();
    writer.WriteKey("type").WriteCString(source.GetType());
    writer.WriteKey("id").WriteInt(source.GetId());
    writer.WriteKey("version").WriteCString(source.GetVersion());
    writer.WriteKey("tracks");
    WriteStringsJson(writer, source.GetTracks());
    // The key text itself contains the dot, so a reader looks up "source.name" as one flat key,
    // not as a nested member.
    writer.WriteKey("source.name").WriteCString(source.GetName());
    writer.WriteKey("source.description").WriteCString(source.GetDescription());
    writer.WriteKey("source.metadata");
    // The metadata pointer is dereferenced without a check and written as one object in key order.
    WriteCompoundJson(writer, *source.GetMetadata());
    writer.EndObject();
}

void WriteMediaSourcesJson(json::JsonStreamWriter& writer,
                           const std::vector<dlvo::take::MediaSource>& sources)
{
    writer.BeginArray();
    for (const dlvo::take::MediaSource& source : sources)
    {
        WriteMediaSourceJson(writer, source);
    }
    writer.EndArray();
}

void WriteSlateJson(json::JsonStreamWriter& writer, const dlvo::take::Slate& slate)
{
    writer.BeginObject();
    writer.WriteKey("project").WriteCString(slate.GetProject());
    writer.WriteKey("episode").WriteCString(slate.GetEpisode());
    writer.WriteKey("sequence").WriteCString(slate.GetSequence());
    writer.WriteKey("shot").WriteCString(slate.GetShot());
    writer.WriteKey("take_number").WriteInt(slate.GetTakeNumber());
    writer.WriteKey("date").WriteCString(slate.GetDate());
    writer.WriteKey("company").WriteCString(slate.GetCompany());
    writer.WriteKey("show").WriteCString(slate.GetShow());
    writer.WriteKey("author").WriteCString(slate.GetAuthor());
    writer.WriteKey("user_comment").WriteCString(slate.GetUserComment());
    writer.EndObject();
}
} // namespace zu::api
