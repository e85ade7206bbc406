/*
 * Works out where a walk over a recording file's samples stopped short, and turns each kind of
 * sample loss into a kSamplesLost record in the Export category. The losses are a damaged tail, a
 * payload that fails its digest, an undecodable user header, and a sample whose header times
 * contradict its place. FindDamagedTail needs only the last sample the walk stood on and how many
 * it stood on.
 */
#include "io/DamagedRecording.h"

#include "error/Error.h"
#include "error/Report.h"
#include "io/SampleLayout.h"
#include "log/Log.h"

#include <cryptopp/sha.h>

#include <algorithm>
#include <array>

namespace zu::io
{
namespace
{

void ReportSamplesLost(const std::string& message)
{
    error::Report(error::Error(error::value::kSamplesLost, error::ExportCategory, message));
}

} // namespace

std::optional<DamagedTail> FindDamagedTail(const std::optional<WalkedSample>& last, uint64_t count,
                                           int64_t length)
{
    // No sample at all: empty data has no tail, while any bytes at all form a tail at offset 0
    // with no samples read.
    if (!last)
    {
        return length <= 0 ? std::nullopt : std::optional<DamagedTail>(DamagedTail{0, 0});
    }
    const std::optional<int64_t> next = NextSamplePosition(last->position, last->payloadSize, length);
    // No next position means the last sample's payload does not fit the data, so it is not whole:
    // the tail starts at that sample. For example, count 5 with the last sample at byte 300 gives
    // {300, 4}.
    if (!next)
    {
        return DamagedTail{last->position, count - 1};
    }
    // Ending exactly at the data length means the whole file was read.
    if (*next == length)
    {
        return std::nullopt;
    }
    // Bytes remain after the last whole sample: all count samples were read, and the tail starts
    // where the next one would.
    return DamagedTail{*next, count};
}

void ReportDamagedTail(const std::string& file, const DamagedTail& tail)
{
    const std::string where =
        "recording file \"" + file + "\" is damaged at byte " + std::to_string(tail.offset);
    const std::string read = std::to_string(tail.samplesRead) + " samples were read";
    log::Log(log::Level::Warning, "DelvoAPI",
             "The " + where + ": " + read + ", the rest of the file is left out.");
    // The same text goes to the log and to the report, without the log's capital and closing full
    // stop.
    ReportSamplesLost(where + ": " + read + ", the rest of the file is left out");
}

bool PayloadMatchesDigest(const uint8_t* header, const uint8_t* payload, uint64_t size)
{
    std::array<uint8_t, CryptoPP::SHA512::DIGESTSIZE> digest{};
    CryptoPP::SHA512().CalculateDigest(digest.data(), payload, static_cast<std::size_t>(size));
    // The 64-byte SHA-512 digest is compared byte by byte with the digest stored at kDigestOffset
    // in the sample header.
    return std::equal(digest.begin(), digest.end(), header + kDigestOffset);
}

void ReportDigestMismatch(const std::string& file, int64_t offset)
{
    ReportSamplesLost("the payload of the sample at byte " + std::to_string(offset) +
                      " of recording file \"" + file +
                      "\" does not match its stored SHA-512 digest and is left out");
}

void ReportUndecodableUserHeader(const std::string& file, const SamplePlace& place)
{
    ReportSamplesLost("the user header of sample " + std::to_string(place.number) + " at byte " +
                      std::to_string(place.offset) + " of recording file \"" + file +
                      "\" cannot be decoded (its arrival time, frequency and timecode are unknown) and the "
                      "sample is left out");
}

void ReportSampleOutOfPlace(const std::string& file, const SamplePlace& place, const dlvo::UserHeader& header)
{
    char timecode[32] = {};
    header.timecode.ToString(false, true, timecode);
    ReportSamplesLost("the user header of sample " + std::to_string(place.number) + " at byte " +
                      std::to_string(place.offset) + " of recording file \"" + file +
                      "\" gives a time outside the exported range (arrival time " +
                      std::to_string(header.arrivalTime) + " ms, timecode " + timecode +
                      ") although the samples before and after it lie inside: the header may be damaged and "
                      "the sample is left out");
}

} // namespace zu::io
