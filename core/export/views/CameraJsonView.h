#pragma once

#include "export/views/CameraJsonRecord.h"
#include "export/views/CameraJsonWriters.h"
#include "io/SampleHandle.h"
#include "io/UserHeader.h"
#include "time/TimecodeRange.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace zu::dlvo::view
{

// Writes the camera track of one take as one JSON document ("<base path>.json"): every decodable camera
// sample becomes a frame with its timecode, label, frequency, transform, optics, lens encoders and lens
// model. Samples are added in recording order; the destructor writes the file. Failures are error records
// of the category "JSON"; a failing sample is left out. One thread at a time.
class CameraJsonView
{
public:
    // The start label that means: label every sample by its timecode.
    static constexpr uint64_t kLabelByTimecode = std::numeric_limits<uint64_t>::max();

    // sampleCount bounds the room reserved for records: never more than there are samples, however wide
    // the range.
    CameraJsonView(std::string path, const time::TimecodeRange& range, uint64_t startLabel,
                   std::size_t sampleCount);
    ~CameraJsonView();
    CameraJsonView(const CameraJsonView&) = delete;
    CameraJsonView& operator=(const CameraJsonView&) = delete;

    void AddSample(const io::SampleHandle& handle);

    // The document; after an exception while writing it (a non-finite number among them) the failure is
    // reported and the text written so far is returned.
    std::string ToJson() const;
    // Writes the text to the path with its extension replaced by ".json", whole or not at all.
    static void WriteFile(const std::string& text, const std::string& path);
    static void WarnFrequencyChange(double from, double to);

    void CheckFrequency(double frequency) const;
    void ReserveForRange(double frequency);
    uint64_t FrameLabel(const UserHeader& header) const;

    const std::vector<CameraJsonRecord>& Records() const { return records_; }

private:
    // The document through the writer; a failure is reported and leaves what was written so far.
    void WriteDocument(json::Writer writer) const;
    // ToJson's text written to the path's ".json" file, with WriteFile's checks and records.
    void WriteTrack() const;

    std::vector<CameraJsonRecord> records_;
    std::string path_;
    uint64_t startLabel_;
    bool labelByTimecode_;
    time::TimecodeRange range_;
    std::size_t sampleCount_;
};

} // namespace zu::dlvo::view
