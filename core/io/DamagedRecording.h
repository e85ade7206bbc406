#pragma once

#include "io/SamplePlace.h"
#include "io/UserHeader.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zu::io
{

// Where the samples of a recording file stop short of its end: the byte offset of the first sample (or
// bytes) that cannot be read, and how many whole samples lie before it.
struct DamagedTail
{
    int64_t offset = 0;
    uint64_t samplesRead = 0;
};

// The last sample a walk stood on: its position and its stored payload size.
struct WalkedSample
{
    int64_t position = 0;
    int64_t payloadSize = 0;
};

// Where a walk that stood on `count` samples, the last being `last`, ended short of data of `length`
// bytes; nothing when it ended exactly at the end. A last sample whose payload does not fit the data is
// not a whole sample.
std::optional<DamagedTail> FindDamagedTail(const std::optional<WalkedSample>& last, uint64_t count,
                                           int64_t length);

// Logs a WARNING and reports an "Export" record (value kSamplesLost) for a recording file whose samples
// stop at `tail`.
void ReportDamagedTail(const std::string& file, const DamagedTail& tail);

// Whether the payload's SHA-512 digest is the one stored in the sample header.
bool PayloadMatchesDigest(const uint8_t* header, const uint8_t* payload, uint64_t size);

// Reports an "Export" record (value kSamplesLost) for the sample at `offset` whose payload does not match
// its stored digest.
void ReportDigestMismatch(const std::string& file, int64_t offset);

// Reports an "Export" record (value kSamplesLost) for the sample whose user header cannot be decoded: it
// has no known time, so it can be placed in no range and is left out.
void ReportUndecodableUserHeader(const std::string& file, const SamplePlace& place);

// Reports an "Export" record (value kSamplesLost) for a sample that the exported range left out although
// the samples before and after it in the file lie inside: the times in its header contradict its place.
void ReportSampleOutOfPlace(const std::string& file, const SamplePlace& place,
                            const dlvo::UserHeader& header);

} // namespace zu::io
