#pragma once

#include "export/outputs/json/CameraJsonDocument.h"
#include "export/outputs/json/CameraJsonRecord.h"
#include "io/SampleHandle.h"
#include "io/UserHeader.h"
#include "time/TimecodeRange.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zu::optics
{
class ReciprocalFitCache;
}

namespace zu::dlvo::exporter::json
{

// Writes the camera track of one take as one JSON document ("<base path>.json"): every decodable camera
// sample becomes a frame with its timecode, label, frequency, transform, optics, lens encoders and lens
// model. Samples are added in recording order; their frames are written a block at a time, the lens
// models of a block built together, and the destructor writes the last block and puts the file in place.
// Failures are error records of the category "JSON"; a failing sample is left out. One thread at a time.
class CameraJsonView
{
public:
    // The start label that means: label every sample by its timecode.
    static constexpr uint64_t kLabelByTimecode = std::numeric_limits<uint64_t>::max();
    // Frames held until they are written.
    static constexpr std::size_t kFramesPerBlock = 512;

    // sampleCount bounds the room reserved for frames: never more than there are samples, however wide
    // the range. With a cache of fits, the lens models are fitted through it.
    CameraJsonView(std::string path, const time::TimecodeRange& range, uint64_t startLabel,
                   std::size_t sampleCount, std::shared_ptr<optics::ReciprocalFitCache> fits = nullptr);
    ~CameraJsonView();
    CameraJsonView(const CameraJsonView&) = delete;
    CameraJsonView& operator=(const CameraJsonView&) = delete;

    void AddSample(const io::SampleHandle& handle);

    // Writes the text to the path with its extension replaced by ".json", whole or not at all.
    static void WriteFile(const std::string& text, const std::string& path);
    static void WarnFrequencyChange(double from, double to);

    void CheckFrequency(double frequency) const;
    uint64_t FrameLabel(const UserHeader& header) const;

    // The frames decoded and not written yet.
    const std::vector<CameraJsonRecord>& PendingRecords() const { return pending_; }

private:
    void ReserveForRange(double frequency);
    void WritePending();

    std::shared_ptr<optics::ReciprocalFitCache> fits_;
    CameraJsonDocument document_;
    std::vector<CameraJsonRecord> pending_;
    // The frequency of the last frame taken.
    std::optional<double> lastFrequency_;
    uint64_t startLabel_;
    bool labelByTimecode_;
    time::TimecodeRange range_;
    std::size_t sampleCount_;
};

} // namespace zu::dlvo::exporter::json
