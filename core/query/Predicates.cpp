/*
 * Implements the predicates of the query levels. Name predicates match a regular expression
 * against the entry's file name only. Sample predicates decode the sample's user header and
 * compare its arrival time or timecode with optional bounds. Take predicates first need a loaded
 * take, then look it up in a list of hashes or ids.
 */
#include "query/Predicates.h"

#include "io/UserHeader.h"
#include "time/TimecodeRange.h"

#include <algorithm>
#include <exception>

namespace zu::dlvo::query
{
namespace
{

// The characters EscapeRegex prefixes with a backslash, e.g. "a.b" becomes "a\.b".
constexpr std::string_view kMetacharacters = R"(\^$.|?*+()[]{})";

// The sample's user header, or the defaults (timecode 00:00:00:00, arrival 0) when it cannot be decoded,
// so that one bad sample never ends a whole query.
UserHeader ReadSampleUserHeader(const io::SampleHandle& sample)
{
    try
    {
        return UserHeader::Decode(sample.GetUserData());
    }
    catch (const std::exception&)
    {
        return UserHeader{};
    }
}

} // namespace

DirectoryEntryPredicate::DirectoryEntryPredicate(std::string_view expression)
    : expression_(expression.begin(), expression.end(), boost::regex::perl)
{
}

bool DirectoryEntryPredicate::Evaluate(const std::filesystem::directory_entry& entry) const
{
    const std::string name = entry.path().filename().string();
    return boost::regex_search(name, expression_);
}

std::string EscapeRegex(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size() * 2);
    for (const char c : text)
    {
        if (kMetacharacters.find(c) != std::string_view::npos)
        {
            escaped.push_back('\\');
        }
        escaped.push_back(c);
    }
    return escaped;
}

bool HeaderArrivalTimePredicate::Evaluate(const io::SampleHandle& sample) const
{
    // With no bounds the header is never decoded, so accepting all samples costs no read.
    if (!start_)
    {
        return true;
    }
    // An undecodable header reads as arrival 0, so only a range that covers 0 accepts that sample.
    const int64_t arrival = ReadSampleUserHeader(sample).arrivalTime;
    if (!end_)
    {
        return arrival == *start_;
    }
    return *start_ <= arrival && arrival <= *end_;
}

bool HeaderTCPredicate::Evaluate(const io::SampleHandle& sample) const
{
    if (!start_)
    {
        return true;
    }
    // An undecodable header reads as 00:00:00:00 and matches only bounds that include it.
    const time::Timecode timecode = ReadSampleUserHeader(sample).timecode;
    if (!end_)
    {
        return timecode == *start_;
    }
    return time::TimecodeRange(*start_, *end_).Contains(timecode);
}

bool TakeHashPredicate::Evaluate(const ITakeHandle& handle) const
{
    const auto& take = handle.GetTake();
    // A take that cannot be loaded is rejected even when the predicate is disabled.
    if (!take)
    {
        return false;
    }
    if (!enabled_)
    {
        return true;
    }
    const bool listed = std::find(hashes_.begin(), hashes_.end(), take->GetHash()) != hashes_.end();
    // With include false the list acts as an exclusion: a listed hash is rejected and any other is
    // accepted.
    return include_ ? listed : !listed;
}

bool TakeIDPredicate::Evaluate(const ITakeHandle& handle) const
{
    const auto& take = handle.GetTake();
    if (!take)
    {
        return false;
    }
    if (!enabled_)
    {
        return true;
    }
    const std::string_view id = take->GetId();
    return std::find(ids_.begin(), ids_.end(), id) != ids_.end();
}

} // namespace zu::dlvo::query
