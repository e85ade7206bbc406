/*
 * Trims a list reporter's map to its capacity. The map is ordered by report key, so its first
 * entry is the oldest. Ordinary records are dropped first. After that, records of lost samples are
 * folded into one counting entry, which keeps the key and context of the first record folded.
 */
#include "error/ErrorListTrim.h"

#include <algorithm>
#include <string>

namespace zu::error
{
namespace
{

using ErrorMap = ErrorListReporter::ErrorMap;

// The first match is the oldest ordinary entry; end means every entry tells of lost samples.
ErrorMap::iterator OldestWithoutLostSamples(ErrorMap& errors)
{
    return std::find_if(errors.begin(), errors.end(),
                        [](const auto& entry) { return !TellsOfLostSamples(entry.second); });
}

// The oldest record of lost samples that is not the entry counting those left out.
ErrorMap::iterator OldestLostSamplesRecord(ErrorMap& errors, const LeftOutLostSamples& leftOut)
{
    // Called only when every entry tells of lost samples. With more entries than a capacity of at
    // least 1, there is always one besides the counting entry.
    return std::find_if(errors.begin(), errors.end(),
                        [&leftOut](const auto& entry) { return entry.first != leftOut.entryKey; });
}

void LeaveOutLostSamplesRecord(ErrorMap& errors, ErrorMap::iterator record, LeftOutLostSamples& leftOut)
{
    ++leftOut.count;
    // The first fold replaces a record without shrinking the map. So 21 lost-samples entries with
    // capacity 20 end as a counting entry reading 2 plus 19 kept records.
    if (!leftOut.entryKey)
    {
        // The counting entry takes the first left-out record's place, so it sorts before the records kept.
        leftOut.entryKey = record->first;
        record->second = ReportedError(MakeLeftOutLostSamplesRecord(leftOut.count), record->second.context);
        return;
    }
    errors.erase(record);
    // The erased record was never the counting entry, so this lookup finds it.
    ReportedError& counting = errors.at(*leftOut.entryKey);
    counting = ReportedError(MakeLeftOutLostSamplesRecord(leftOut.count), counting.context);
}

} // namespace

bool TellsOfLostSamples(const Error& error)
{
    return error.Category() == ExportCategory &&
           (error.value == value::kSamplesLost || error.value == value::kSharedFrameLabel);
}

Error MakeLeftOutLostSamplesRecord(uint64_t count)
{
    const std::string records =
        count == 1 ? " more record of lost samples was" : " more records of lost samples were";
    return Error(value::kSamplesLost, ExportCategory,
                 std::to_string(count) + records + " left out of this list; the log holds them all");
}

void TrimErrorList(ErrorMap& errors, LeftOutLostSamples& leftOut, uint64_t maxErrors)
{
    // Capacity 0 also forgets the counting entry, so a later fold starts again at 1.
    if (maxErrors == 0)
    {
        errors.clear();
        leftOut = {};
        return;
    }
    while (errors.size() > maxErrors)
    {
        if (const auto ordinary = OldestWithoutLostSamples(errors); ordinary != errors.end())
        {
            errors.erase(ordinary);
            continue;
        }
        LeaveOutLostSamplesRecord(errors, OldestLostSamplesRecord(errors, leftOut), leftOut);
    }
}

} // namespace zu::error
