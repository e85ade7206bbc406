/*
 * Edits recorded takes at the byte level for the end-to-end tests. A track file is read as a list
 * of header and payload pairs, changed in memory, and written back through the recording writer's
 * own file writer, so the edits keep the sample layout the exporter reads. SampleOffsets works out
 * where each sample starts from that same layout. CutShort and OverwriteBytes damage a file in
 * place, and AddTrack lists an extra track in a take's JSON.
 */
#include "RecordingEdits.h"

#include "HerdFileWriter.h"
#include "io/SampleLayout.h"
#include "zu/testing/Files.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <fstream>
#include <stdexcept>

namespace zu::dlvo::endtoend
{

std::vector<RecordedSample> ReadRecordedSamples(const std::filesystem::path& trackFile)
{
    const std::string bytes = zu::testing::ReadWholeFile(trackFile);
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const auto length = static_cast<int64_t>(bytes.size());
    std::vector<RecordedSample> samples;
    // Each sample is a fixed-size header, which holds the payload size and the user header,
    // followed by its payload. NextSamplePosition gives nothing when that span runs past the
    // file's end, and the loop then throws instead of reading outside the bytes.
    for (int64_t position = 0; position < length;)
    {
        const int64_t payloadSize = io::ReadPayloadSize(data + position);
        const auto next = io::NextSamplePosition(position, payloadSize, length);
        if (!next)
            throw std::runtime_error("a sample of " + trackFile.string() + " does not fit the file");
        const uint8_t* payload = data + position + io::kSampleHeaderSize;
        samples.push_back(
            {UserHeader::Decode(data + position + io::kUserDataOffset), {payload, payload + payloadSize}});
        position = *next;
    }
    return samples;
}

void RewriteTrack(const std::filesystem::path& trackFile, const std::vector<RecordedSample>& samples)
{
    recwriter::HerdFileWriter writer(trackFile);
    for (const RecordedSample& sample : samples)
        writer.Append(sample.userHeader, sample.payload);
}

void DuplicateFrame(const std::filesystem::path& trackFile, std::size_t index, int64_t lateByMs)
{
    std::vector<RecordedSample> samples = ReadRecordedSamples(trackFile);
    // The resend takes its payload from the next sample, so with three samples index 1 works and
    // index 2 throws.
    if (index + 1 >= samples.size())
        throw std::invalid_argument("no sample after the one to duplicate");
    RecordedSample resend{samples[index].userHeader, samples[index + 1].payload};
    resend.userHeader.arrivalTime += lateByMs;
    // Inserted at index + 1, so it falls between the original and the sample whose payload it
    // carries.
    samples.insert(samples.begin() + static_cast<std::ptrdiff_t>(index) + 1, resend);
    RewriteTrack(trackFile, samples);
}

void AddTrack(const std::filesystem::path& takeFile, const std::filesystem::path& samplesFrom,
              const std::string& trackName)
{
    rapidjson::Document take;
    take.Parse(zu::testing::ReadWholeFile(takeFile).c_str());
    auto& allocator = take.GetAllocator();
    auto& tracks = take["media_sources"][0]["tracks"];
    rapidjson::Value reordered(rapidjson::kArrayType);
    // Each track is deep-copied into the new array with the document's allocator, and the new name
    // goes right after the first, so [A, B] becomes [A, name, B].
    for (rapidjson::SizeType i = 0; i < tracks.Size(); ++i)
    {
        reordered.PushBack(rapidjson::Value(tracks[i], allocator), allocator);
        if (i == 0)
            reordered.PushBack(rapidjson::Value(trackName.c_str(), allocator), allocator);
    }
    tracks = reordered;
    rapidjson::StringBuffer text;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(text);
    take.Accept(writer);
    zu::testing::WriteWholeFile(takeFile, text.GetString());
    // The track file lands beside samplesFrom, named after the track, and replaces any file
    // already there.
    std::filesystem::copy_file(samplesFrom, samplesFrom.parent_path() / (trackName + ".herd"),
                               std::filesystem::copy_options::overwrite_existing);
}

void CutShort(const std::filesystem::path& file, std::uintmax_t bytes)
{
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - bytes);
}

std::vector<int64_t> SampleOffsets(const std::vector<RecordedSample>& samples)
{
    std::vector<int64_t> offsets;
    int64_t offset = 0;
    for (const RecordedSample& sample : samples)
    {
        offsets.push_back(offset);
        // Follows the layout the reader walks, header then payload with nothing between. Payloads
        // of 100 and 50 bytes give offsets 0, H + 100 and 2H + 150, where H is the header size.
        offset += io::kSampleHeaderSize + static_cast<int64_t>(sample.payload.size());
    }
    return offsets;
}

void OverwriteBytes(const std::filesystem::path& file, int64_t offset, const std::vector<uint8_t>& bytes)
{
    // Opening for both reading and writing keeps the rest of the file. The single check after the
    // write also catches a file that would not open.
    std::fstream stream(file, std::ios::binary | std::ios::in | std::ios::out);
    stream.seekp(offset);
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!stream)
        throw std::runtime_error("cannot write into " + file.string());
}

} // namespace zu::dlvo::endtoend
