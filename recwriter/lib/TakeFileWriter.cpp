/*
 * Serializes a take to its JSON take file. WriteTakeFile writes the take's members in a fixed
 * order and hands the ranges, the slate and each media source to helpers that all write into one
 * JsonStreamWriter. Helpers that write only an object expect their key to be written already. The
 * take's ranges, their ends and the slate are dereferenced directly, so they must be present.
 * TakeFilePath places the file by project, session id and take id.
 */
#include "TakeFileWriter.h"

#include "TakePlan.h"
#include "json/JsonStreamWriter.h"

namespace zu::recwriter
{

namespace
{

// Maps the frame-mode byte to its text. Any value other than 0, 1 or 2 writes Undefined instead of
// failing.
const char* FrameModeText(uint8_t mode)
{
    switch (mode)
    {
    case 0:
        return "Progressive";
    case 1:
        return "Interlaced";
    case 2:
        return "PSF";
    default:
        return "Undefined";
    }
}

// Writes a bare object, so the caller writes the key first. Field and both flags are always
// written, even for progressive non-drop timecodes.
void WriteTimecode(json::JsonStreamWriter& writer, const time::Timecode& timecode)
{
    writer.BeginObject();
    writer.WriteKey("hours").WriteUInt(timecode.GetHours());
    writer.WriteKey("minutes").WriteUInt(timecode.GetMinutes());
    writer.WriteKey("seconds").WriteUInt(timecode.GetSeconds());
    writer.WriteKey("frames").WriteUInt(timecode.GetFrames());
    writer.WriteKey("field").WriteUInt(timecode.GetField());
    writer.WriteKey("is_drop_frame").WriteBool(timecode.IsDropFrame());
    writer.WriteKey("is_interlaced").WriteBool(timecode.IsInterlaced());
    writer.EndObject();
}

void WriteTimecodeRange(json::JsonStreamWriter& writer, const char* key, const time::TimecodeRange& range)
{
    // WriteKey returns the writer, so the range object opens under its key in one chain.
    writer.WriteKey(key).BeginObject();
    writer.WriteKey("start");
    WriteTimecode(writer, *range.GetStart());
    writer.WriteKey("end");
    WriteTimecode(writer, *range.GetEnd());
    writer.EndObject();
}

void WriteTimePointRange(json::JsonStreamWriter& writer, const char* key, const time::TimePointRange& range)
{
    writer.WriteKey(key).BeginObject();
    // Both ends are written as UTC text from TimePointText with millisecond precision, not as raw
    // numbers.
    writer.WriteKey("start").WriteString(TimePointText(range.GetStart()->GetMillisecondsSinceEpoch()));
    writer.WriteKey("end").WriteString(TimePointText(range.GetEnd()->GetMillisecondsSinceEpoch()));
    writer.EndObject();
}

void WriteSlate(json::JsonStreamWriter& writer, const dlvo::take::Slate& slate)
{
    // Text members are written as C strings, while the take number is written as an integer.
    writer.WriteKey("slate").BeginObject();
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

void WriteMediaSource(json::JsonStreamWriter& writer, const dlvo::take::MediaSource& source,
                      const std::map<std::string, std::string>& metadata)
{
    writer.BeginObject();
    writer.WriteKey("type").WriteCString(source.GetType());
    writer.WriteKey("id").WriteInt(source.GetId());
    writer.WriteKey("version").WriteCString(source.GetVersion());
    writer.WriteKey("tracks").BeginArray();
    // Track names are written as plain strings in the order the media source holds them.
    for (const std::string& track : source.GetTracks())
    {
        writer.WriteString(track);
    }
    writer.EndArray();
    writer.WriteKey("source.name").WriteCString(source.GetName());
    writer.WriteKey("source.description").WriteCString(source.GetDescription());
    // The metadata comes from the caller's map, not from the source's own metadata object, so
    // every value is written as a string. Keys appear in the map's sorted order.
    writer.WriteKey("source.metadata").BeginObject();
    for (const auto& [name, value] : metadata)
    {
        writer.WriteKey(name).WriteString(value);
    }
    writer.EndObject();
    writer.EndObject();
}

} // namespace

void WriteTakeFile(const dlvo::take::Take& take, const std::map<std::string, std::string>& metadata,
                   std::ostream& stream)
{
    json::JsonStreamWriter writer(stream);
    writer.BeginObject();
    writer.WriteKey("id").WriteCString(take.GetId());
    // The state is always written as noerror, whatever the take holds.
    writer.WriteKey("state").WriteString("noerror");
    writer.WriteKey("project").WriteCString(take.GetProject());
    writer.WriteKey("session_id").WriteInt64(take.GetSessionId());
    writer.WriteKey("framerate").WriteDouble(take.GetFrameRate());
    writer.WriteKey("framemode").WriteCString(FrameModeText(take.GetFrameMode()));
    // The recorded ranges come before the available ones. When planned by PlanTake, the available
    // range reaches one margin further on each side.
    WriteTimecodeRange(writer, "timecode_recorded", *take.GetMasterTimecodeRangeRecorded());
    WriteTimecodeRange(writer, "timecode_available", *take.GetMasterTimecodeRangeAvailable());
    WriteTimePointRange(writer, "timepoint_recorded", *take.GetMasterTimePointRangeRecorded());
    WriteTimePointRange(writer, "timepoint_available", *take.GetMasterTimePointRangeAvailable());
    WriteSlate(writer, *take.GetSlate());
    writer.WriteKey("media_sources").BeginArray();
    for (const dlvo::take::MediaSource& source : take.GetMediaSources())
    {
        // Every media source gets the same metadata map.
        WriteMediaSource(writer, source, metadata);
    }
    writer.EndArray();
    writer.EndObject();
}

std::filesystem::path TakeFilePath(const std::filesystem::path& root, const dlvo::take::Take& take)
{
    // The id is wrapped in std::string so that the .json suffix can be appended.
    return root / take.GetProject() / std::to_string(take.GetSessionId()) / "Take" /
           (std::string(take.GetId()) + ".json");
}

} // namespace zu::recwriter
