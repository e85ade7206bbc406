/*
 * Decodes a take directly from a parsed JSON document, without building container objects for the
 * whole document. ReadPlainTakeJson first requires the root to be an object and the whole tree to
 * be plain: nesting at most 64 deep, no repeated member names, no name holding a NUL or a slash;
 * otherwise it returns empty. Each field reader takes the common JSON forms directly and sends any
 * other form to the matching take:: reader, as a container value built from that member alone,
 * with the default take's field as fallback.
 */
#include "query/TakeJsonReader.h"

#include "take/ReadTake.h"
#include "time/ParseTimePoint.h"
#include "json/JsonContainerValues.h"

#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace zu::dlvo::query
{
namespace
{

using Json = rapidjson::Value;

// Deepest nesting that is still plain; the root is depth 0, so any value lying 65 levels down,
// scalars included, makes the whole document not plain.
constexpr unsigned kPlainDepth = 64;
// Objects up to this size are checked for repeated names pair by pair.
constexpr rapidjson::SizeType kPairwiseNameCheck = 32;

std::string_view NameOf(const Json::Member& member)
{
    // Uses the stored length rather than a C string, so a name with an embedded NUL is seen whole.
    return {member.name.GetString(), member.name.GetStringLength()};
}

// Names the container objects keep as they are: a NUL would end them, a "/" would nest them.
bool IsPlainName(std::string_view name)
{
    return name.find('\0') == std::string_view::npos && name.find('/') == std::string_view::npos;
}

bool HasRepeatedNames(const Json& object)
{
    const auto members = object.GetObject();
    // Small objects are scanned pair by pair without allocating; at the threshold of 32 members
    // that is 496 comparisons.
    if (object.MemberCount() <= kPairwiseNameCheck)
    {
        for (auto first = members.begin(); first != members.end(); ++first)
        {
            for (auto second = first + 1; second != members.end(); ++second)
            {
                if (NameOf(*first) == NameOf(*second))
                {
                    return true;
                }
            }
        }
        return false;
    }
    // Larger objects collect views into the document's own name strings; the first insert that
    // fails marks a repeat.
    std::unordered_set<std::string_view> seen;
    for (const auto& member : members)
    {
        if (!seen.insert(NameOf(member)).second)
        {
            return true;
        }
    }
    return false;
}

bool IsPlainValue(const Json& json, unsigned depth)
{
    if (depth > kPlainDepth)
    {
        return false;
    }
    if (json.IsObject())
    {
        // A repeated name makes the object not plain; Member below, through FindMember, would only
        // ever reach the first of them.
        if (HasRepeatedNames(json))
        {
            return false;
        }
        for (const auto& member : json.GetObject())
        {
            if (!IsPlainName(NameOf(member)) || !IsPlainValue(member.value, depth + 1))
            {
                return false;
            }
        }
    }
    else if (json.IsArray())
    {
        for (const auto& element : json.GetArray())
        {
            if (!IsPlainValue(element, depth + 1))
            {
                return false;
            }
        }
    }
    // Strings, numbers, bools and null within the depth limit are plain.
    return true;
}

const Json* Member(const Json& object, const char* name)
{
    // Null when the name is absent, which every reader below turns into its fallback.
    const auto found = object.FindMember(name);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

// The container value the document reading makes of the JSON value, read by the container reader.
template <class T, class Reader>
T ReadAsContainerValue(const Json& json, unsigned depth, T fallback, Reader&& reader)
{
    // Only this member's JSON is converted, at the depth it has in the document, and the reader is
    // handed the fallback along with it.
    const auto shared = utility::MakeSharedPayload(utility::MakeContainerValue(json, depth));
    return reader(shared.get(), std::move(fallback));
}

std::string ReadText(const Json* json, unsigned depth, std::string fallback)
{
    if (json == nullptr)
    {
        return fallback;
    }
    // A string with an embedded NUL is cut there: "ab", then a NUL, then "c" reads as "ab".
    if (json->IsString())
    {
        // Taken as a C string, as the string objects keep it.
        return std::string(json->GetString());
    }
    // Numbers, bools, objects, arrays and null are converted by take::ReadString from a container
    // value.
    return ReadAsContainerValue(*json, depth, std::move(fallback),
                                [](const containers::ITypelessObject* value, std::string text)
                                { return take::ReadString(value, std::move(text)); });
}

// Unsigned integers and bool: a JSON bool for bool and a 32-bit integer within range otherwise are
// stored as such and read back unchanged; every other value goes through the container conversions.
template <class T>
T ReadWhole(const Json* json, unsigned depth, T fallback)
{
    if (json == nullptr)
    {
        return fallback;
    }
    // A JSON bool is read as it is; 1, "true" and anything else go through the container
    // conversion.
    if constexpr (std::is_same_v<T, bool>)
    {
        if (json->IsBool())
        {
            return json->GetBool();
        }
    }
    else
    {
        static_assert(std::is_unsigned_v<T>);
        // For uint8_t, 200 is taken directly, while 300, -1 and any 64-bit or real number go to
        // take::ReadConverted.
        if (json->IsInt() && json->GetInt() >= 0 &&
            static_cast<uint64_t>(json->GetInt()) <= std::numeric_limits<T>::max())
        {
            return static_cast<T>(json->GetInt());
        }
    }
    return ReadAsContainerValue(*json, depth, fallback,
                                [](const containers::ITypelessObject* value, T whole)
                                { return take::ReadConverted<T>(value, whole); });
}

double ReadReal(const Json* json, unsigned depth, double fallback)
{
    if (json == nullptr)
    {
        return fallback;
    }
    if (json->IsNumber())
    {
        // An int32 is stored as one and widened; any other number is stored as its double.
        return json->GetDouble();
    }
    return ReadAsContainerValue(*json, depth, fallback,
                                [](const containers::ITypelessObject* value, double real)
                                { return take::ReadDouble(value, real); });
}

template <class T, class Reader>
T ReadOther(const Json* json, unsigned depth, T fallback, Reader&& reader)
{
    // A missing member keeps the fallback; a present one of any type, even null, goes through the
    // container reader.
    return json == nullptr ? fallback : ReadAsContainerValue(*json, depth, std::move(fallback), reader);
}

time::TimePoint ReadTimePoint(const Json* json, unsigned depth, const time::TimePoint& fallback)
{
    // A string time point is parsed directly; any other present value goes to take::ReadTimePoint.
    if (json != nullptr && json->IsString())
    {
        return time::ParseTimePoint(std::string_view(json->GetString()));
    }
    return ReadOther(json, depth, fallback,
                     [](const containers::ITypelessObject* value, const time::TimePoint& point)
                     { return take::ReadTimePoint(value, point); });
}

time::TimePointRange ReadTimePointRange(const Json* json, unsigned depth,
                                        const time::TimePointRange& fallback)
{
    // A missing or non-object member keeps the whole fallback range; inside an object, a missing
    // start or end keeps that end of the fallback, and a present one is read one level deeper.
    if (json == nullptr || !json->IsObject())
    {
        return fallback;
    }
    return time::TimePointRange(ReadTimePoint(Member(*json, "start"), depth + 1, *fallback.GetStart()),
                                ReadTimePoint(Member(*json, "end"), depth + 1, *fallback.GetEnd()));
}

time::Timecode ReadTimecode(const Json* json, unsigned depth, const time::Timecode& fallback)
{
    if (json == nullptr || !json->IsObject())
    {
        return fallback;
    }
    // Members of the timecode object sit one level below it.
    const unsigned inner = depth + 1;
    const auto hours = ReadWhole<uint16_t>(Member(*json, "hours"), inner, fallback.GetHours());
    const auto minutes = ReadWhole<uint16_t>(Member(*json, "minutes"), inner, fallback.GetMinutes());
    // Seconds are read as 16 bits, so the fallback's value is cast down for ReadWhole and the
    // result is widened back to the 32 bits the constructor takes.
    const auto seconds =
        ReadWhole<uint16_t>(Member(*json, "seconds"), inner, static_cast<uint16_t>(fallback.GetSeconds()));
    // Frames and field are read as uint8_t: an int of 256 or more misses the direct path and goes
    // to the container conversion.
    const auto frames = ReadWhole<uint8_t>(Member(*json, "frames"), inner, fallback.GetFrames());
    const auto field = ReadWhole<uint8_t>(Member(*json, "field"), inner, fallback.GetField());
    const auto dropFrame = ReadWhole<bool>(Member(*json, "is_drop_frame"), inner, fallback.IsDropFrame());
    const auto interlaced = ReadWhole<bool>(Member(*json, "is_interlaced"), inner, fallback.IsInterlaced());
    return time::Timecode(hours, minutes, uint32_t{seconds}, frames, field, dropFrame, interlaced);
}

time::TimecodeRange ReadTimecodeRange(const Json* json, unsigned depth, const time::TimecodeRange& fallback)
{
    if (json == nullptr || !json->IsObject())
    {
        return fallback;
    }
    // Same rules as ReadTimePointRange, with each end read as a timecode object.
    return time::TimecodeRange(ReadTimecode(Member(*json, "start"), depth + 1, *fallback.GetStart()),
                               ReadTimecode(Member(*json, "end"), depth + 1, *fallback.GetEnd()));
}

take::Slate ReadSlate(const Json* json, unsigned depth, const take::Slate& fallback)
{
    if (json == nullptr || !json->IsObject())
    {
        return fallback;
    }
    const Json& in = *json;
    const unsigned inner = depth + 1;
    // Each slate text falls back to the same field of the fallback slate when it is missing.
    const auto text = [&in, inner](const char* name, std::string otherwise)
    { return ReadText(Member(in, name), inner, std::move(otherwise)); };
    // The take number is read unsigned and cast to the int32 the slate holds, so a negative JSON
    // number such as -1 skips the direct path and goes to the container conversion.
    const auto takeNumber = ReadWhole<uint32_t>(Member(in, "take_number"), inner, fallback.GetTakeNumber());
    return take::Slate(text("project", fallback.GetProject()), text("episode", fallback.GetEpisode()),
                       text("sequence", fallback.GetSequence()), text("shot", fallback.GetShot()),
                       static_cast<int32_t>(takeNumber), text("date", fallback.GetDate()),
                       text("company", fallback.GetCompany()), text("show", fallback.GetShow()),
                       text("author", fallback.GetAuthor()), text("user_comment", fallback.GetUserComment()));
}

// A non-empty array whose first element is no number: the document reading makes a list of values of it.
bool IsListOfValues(const Json& json)
{
    return json.IsArray() && !json.Empty() && !json[0].IsNumber();
}

std::vector<std::string> ReadTracks(const Json* json, unsigned depth, std::vector<std::string> fallback)
{
    // Missing members keep the fallback; non-arrays, empty arrays and arrays starting with a
    // number, such as [] or [1, "a"], go to take::ReadStringVector.
    if (json == nullptr || !IsListOfValues(*json))
    {
        return ReadOther(json, depth, std::move(fallback),
                         [](const containers::ITypelessObject* value, std::vector<std::string> tracks)
                         { return take::ReadStringVector(value, std::move(tracks)); });
    }
    std::vector<std::string> tracks;
    tracks.reserve(json->Size());
    for (const Json& element : json->GetArray())
    {
        // A non-string element becomes an empty string; a string is cut at an embedded NUL, as in
        // ReadText.
        tracks.push_back(element.IsString() ? std::string(element.GetString()) : std::string());
    }
    return tracks;
}

take::MediaSource ReadMediaSource(const Json& json, unsigned depth, const take::MediaSource& fallback)
{
    // A non-object element yields the fallback, which ReadMediaSources passes as a default media
    // source.
    if (!json.IsObject())
    {
        return fallback;
    }
    const unsigned inner = depth + 1;
    const auto text = [&json, inner](const char* name, std::string otherwise)
    { return ReadText(Member(json, name), inner, std::move(otherwise)); };
    // The id is read unsigned and cast to the int32 the constructor takes.
    const auto id = ReadWhole<uint32_t>(Member(json, "id"), inner, fallback.GetId());
    // Dotted names such as "source.name" are looked up as single member names, not as nested
    // objects.
    take::MediaSource source(
        text("type", fallback.GetType()), static_cast<int32_t>(id), text("version", fallback.GetVersion()),
        ReadTracks(Member(json, "tracks"), inner, fallback.GetTracks()),
        text("source.name", fallback.GetName()), text("source.description", fallback.GetDescription()));
    // As the container reader: the metadata object given, else the fallback's.
    const Json* metadata = Member(json, "source.metadata");
    // Metadata is converted only when it is an object; for any other value, or none, shared stays
    // null and the fallback's metadata is used instead.
    const auto shared = metadata != nullptr && metadata->IsObject()
                            ? utility::MakeSharedPayload(utility::MakeContainerValue(*metadata, inner))
                            : nullptr;
    const auto* given = take::HeldObjectOf<containers::ICompoundObject>(shared.get());
    const containers::ICompoundObject* copied = given != nullptr ? given : fallback.GetMetadata();
    // With neither given nor fallback metadata, the source keeps the metadata object its
    // constructor made, untouched.
    if (copied != nullptr)
    {
        source.GetMetadata()->CopyFrom(copied);
    }
    return source;
}

std::vector<take::MediaSource> ReadMediaSources(const Json* json, unsigned depth,
                                                std::vector<take::MediaSource> fallback)
{
    if (json == nullptr || !IsListOfValues(*json))
    {
        return ReadOther(json, depth, std::move(fallback),
                         [](const containers::ITypelessObject* value, std::vector<take::MediaSource> sources)
                         { return take::ReadMediaSources(value, std::move(sources)); });
    }
    // Each element falls back to a default media source, never to an entry of the fallback list;
    // that list is used only when the member is missing or is not a list of values.
    const take::MediaSource elementFallback;
    std::vector<take::MediaSource> sources;
    sources.reserve(json->Size());
    for (const Json& element : json->GetArray())
    {
        sources.push_back(ReadMediaSource(element, depth + 1, elementFallback));
    }
    return sources;
}

} // namespace

std::optional<take::Take> ReadPlainTakeJson(const rapidjson::Value& root)
{
    // Empty for a non-object root or a tree that is not plain; TakeHandle::Load then decodes
    // through the container objects.
    if (!root.IsObject() || !IsPlainValue(root, 0))
    {
        return std::nullopt;
    }
    // Each missing field takes the value of a default-constructed take.
    const take::Take base;
    // The root's members sit one level below it, as in the document reading.
    constexpr unsigned kMemberDepth = 1;
    const auto member = [&root](const char* name) { return Member(root, name); };
    // Members other than these twelve are never read, though they still had to pass the plainness
    // check; session_id is read as an unsigned 64-bit value and cast to int64, and the independent
    // reads run in no fixed order.
    return take::Take(
        ReadReal(member("framerate"), kMemberDepth, base.GetFrameRate()),
        ReadOther(member("framemode"), kMemberDepth, base.GetFrameMode(),
                  [](const containers::ITypelessObject* value, uint8_t mode)
                  { return take::ReadFrameMode(value, mode); }),
        ReadTimePointRange(member("timepoint_recorded"), kMemberDepth,
                           *base.GetMasterTimePointRangeRecorded()),
        ReadTimePointRange(member("timepoint_available"), kMemberDepth,
                           *base.GetMasterTimePointRangeAvailable()),
        ReadTimecodeRange(member("timecode_recorded"), kMemberDepth, *base.GetMasterTimecodeRangeRecorded()),
        ReadTimecodeRange(member("timecode_available"), kMemberDepth,
                          *base.GetMasterTimecodeRangeAvailable()),
        ReadMediaSources(member("media_sources"), kMemberDepth, base.GetMediaSources()),
        ReadSlate(member("slate"), kMemberDepth, *base.GetSlate()),
        static_cast<int64_t>(ReadWhole<uint64_t>(member("session_id"), kMemberDepth, base.GetSessionId())),
        ReadText(member("project"), kMemberDepth, base.GetProject()),
        ReadText(member("id"), kMemberDepth, base.GetId()),
        ReadOther(member("state"), kMemberDepth, base.GetState(),
                  [](const containers::ITypelessObject* value, int32_t state)
                  { return take::ReadTakeState(value, state); }));
}

} // namespace zu::dlvo::query
