/*
 * Turns the typeless values of a take file into the take model, one reader per model type. Each
 * reader asks HeldObjectOf for the compound object or list it needs and returns its default whole
 * when there is none; otherwise it builds a new value member by member, each member falling back
 * to the default's own value. ReadTake is the entry point: it reads the root's members through the
 * member forms, which go through ReadMember. Lists pass through HeldList and ReadElements, which
 * lend each element to a value reader for that element's reading only.
 */
#include "take/ReadTake.h"

#include <cstdint>
#include <utility>

// The take model read from a take file: the take and the slate and media sources it holds.
namespace zu::dlvo::take
{

namespace
{

// A list of values with at least one element; an empty list keeps the default like a missing member.
const containers::ITypelessVectorObject* HeldList(const containers::ITypelessObject* value)
{
    // A value that is no list of values (a typed vector included) and a list with no elements both
    // give null, so `"tracks": []` keeps the default tracks rather than clearing them.
    const auto* list = HeldObjectOf<containers::ITypelessVectorObject>(value);
    return list != nullptr && list->Size() > 0 ? list : nullptr;
}

// Hands every element, shared for the time of its reading only, to the reader.
template <class T, class Reader>
std::vector<T> ReadElements(const containers::ITypelessVectorObject& list, Reader&& reader)
{
    std::vector<T> result;
    // The element handle is owned only for one loop pass, so the reader must copy out what it
    // needs and not keep the pointer; At takes an int32_t index, hence the cast.
    const uint64_t size = list.Size();
    result.reserve(size);
    for (uint64_t i = 0; i < size; ++i)
    {
        const utility::OwnedPtr<containers::ISharedTypelessObject> element(list.At(static_cast<int32_t>(i)));
        result.push_back(reader(element.get()));
    }
    return result;
}

// A null source leaves the target's metadata as the constructor made it; CopyFrom's result is not
// checked.
void CopyMetadata(MediaSource& target, const containers::ICompoundObject* source)
{
    if (source != nullptr)
    {
        target.GetMetadata()->CopyFrom(source);
    }
}

} // namespace

Slate ReadSlate(const containers::ITypelessObject* value, const Slate& defaultValue)
{
    const auto* object = HeldObjectOf<containers::ICompoundObject>(value);
    if (object == nullptr)
    {
        return defaultValue;
    }
    const auto& in = *object;
    // The take number is read as unsigned and cast back to the signed field, so a default of -1
    // goes in as 4294967295 and comes back as -1.
    const auto takeNumber = ReadConverted<uint32_t>(in, "take_number", defaultValue.GetTakeNumber());
    return Slate(
        ReadString(in, "project", defaultValue.GetProject()),
        ReadString(in, "episode", defaultValue.GetEpisode()),
        ReadString(in, "sequence", defaultValue.GetSequence()),
        ReadString(in, "shot", defaultValue.GetShot()), static_cast<int32_t>(takeNumber),
        ReadString(in, "date", defaultValue.GetDate()), ReadString(in, "company", defaultValue.GetCompany()),
        ReadString(in, "show", defaultValue.GetShow()), ReadString(in, "author", defaultValue.GetAuthor()),
        ReadString(in, "user_comment", defaultValue.GetUserComment()));
}

Slate ReadSlate(const containers::ICompoundObject& compound, const char* name, const Slate& defaultValue)
{
    // A missing member gives the default slate here; a member that is present but no object gives
    // it through ReadSlate.
    return ReadMember(compound, name, defaultValue,
                      [](const containers::ITypelessObject* value, const Slate& fallback)
                      { return ReadSlate(value, fallback); });
}

MediaSource ReadMediaSource(const containers::ITypelessObject* value, const MediaSource& defaultValue)
{
    const auto* object = HeldObjectOf<containers::ICompoundObject>(value);
    if (object == nullptr)
    {
        return defaultValue;
    }
    const auto& in = *object;
    const auto id = ReadConverted<uint32_t>(in, "id", defaultValue.GetId());
    MediaSource source(ReadString(in, "type", defaultValue.GetType()), static_cast<int32_t>(id),
                       ReadString(in, "version", defaultValue.GetVersion()),
                       ReadStringVector(in, "tracks", defaultValue.GetTracks()),
                       ReadString(in, "source.name", defaultValue.GetName()),
                       ReadString(in, "source.description", defaultValue.GetDescription()));
    // "source.metadata" is one member name with a dot in it, not a path into a nested "source"
    // object.
    const utility::OwnedPtr<containers::ISharedTypelessObject> metadata(in.Get("source.metadata"));
    const auto* metadataObject = HeldObjectOf<containers::ICompoundObject>(metadata.get());
    // Metadata comes from the file when it is an object and otherwise from the default's metadata,
    // copied into the new source in both cases.
    CopyMetadata(source, metadataObject != nullptr ? metadataObject : defaultValue.GetMetadata());
    return source;
}

std::vector<std::string> ReadStringVector(const containers::ITypelessObject* value,
                                          std::vector<std::string> defaultValue)
{
    const auto* list = HeldList(value);
    if (list == nullptr)
    {
        return defaultValue;
    }
    // An element that is no string becomes an empty text rather than being skipped, so `["a", 3]`
    // gives {"a", ""} and the count always matches the list.
    return ReadElements<std::string>(*list, [](const containers::ITypelessObject* element)
                                     { return ReadString(element, std::string()); });
}

std::vector<std::string> ReadStringVector(const containers::ICompoundObject& compound, const char* name,
                                          std::vector<std::string> defaultValue)
{
    return ReadMember(compound, name, std::move(defaultValue),
                      [](const containers::ITypelessObject* value, std::vector<std::string> fallback)
                      { return ReadStringVector(value, std::move(fallback)); });
}

std::vector<MediaSource> ReadMediaSources(const containers::ITypelessObject* value,
                                          std::vector<MediaSource> defaultValue)
{
    const auto* list = HeldList(value);
    if (list == nullptr)
    {
        return defaultValue;
    }
    // Elements fall back to a default-constructed media source, not to the defaults' elements; the
    // default list is used only when the whole list is missing, empty or of another kind.
    const MediaSource fallback;
    return ReadElements<MediaSource>(*list, [&fallback](const containers::ITypelessObject* element)
                                     { return ReadMediaSource(element, fallback); });
}

std::vector<MediaSource> ReadMediaSources(const containers::ICompoundObject& compound, const char* name,
                                          std::vector<MediaSource> defaultValue)
{
    return ReadMember(compound, name, std::move(defaultValue),
                      [](const containers::ITypelessObject* value, std::vector<MediaSource> fallback)
                      { return ReadMediaSources(value, std::move(fallback)); });
}

Take ReadTake(const containers::ITypelessObject* value, const Take& defaultTake)
{
    // Only a shared value is accepted at the root; a unique value holding a compound object casts
    // to null and gives the default take.
    const auto* shared = dynamic_cast<const containers::ISharedTypelessObject*>(value);
    const auto* root = HeldObjectOf<containers::ICompoundObject>(shared);
    if (root == nullptr)
    {
        return defaultTake;
    }
    const auto& in = *root;
    const Take& base = defaultTake;
    // The arguments follow the full Take constructor's order; the range and slate defaults
    // dereference getters that return addresses of the default take's members, so they are never
    // null.
    return Take(ReadDouble(in, "framerate", base.GetFrameRate()),
                ReadFrameMode(in, "framemode", base.GetFrameMode()),
                ReadTimePointRange(in, "timepoint_recorded", *base.GetMasterTimePointRangeRecorded()),
                ReadTimePointRange(in, "timepoint_available", *base.GetMasterTimePointRangeAvailable()),
                ReadTimecodeRange(in, "timecode_recorded", *base.GetMasterTimecodeRangeRecorded()),
                ReadTimecodeRange(in, "timecode_available", *base.GetMasterTimecodeRangeAvailable()),
                ReadMediaSources(in, "media_sources", base.GetMediaSources()),
                ReadSlate(in, "slate", *base.GetSlate()),
                static_cast<int64_t>(ReadConverted<uint64_t>(in, "session_id", base.GetSessionId())),
                ReadString(in, "project", base.GetProject()), ReadString(in, "id", base.GetId()),
                ReadTakeState(in, "state", base.GetState()));
}

} // namespace zu::dlvo::take
