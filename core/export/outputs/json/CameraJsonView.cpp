/*
 * Turns a take's camera samples into JSON frames. AddSample decodes each sample's header and
 * camera, labels it, and queues a record in pending_. When the queue reaches kFramesPerBlock, the
 * block goes to the document, which builds the block's lens models and serializes it. The
 * destructor flushes the last partial block and finishes the document, or reports that no data
 * came when nothing was ever written. Room for the queue is reserved once from the timecode range,
 * capped by the sample count and the block size. WriteFile is a separate, one-shot path that
 * writes a whole text atomically.
 */
#include "export/outputs/json/CameraJsonView.h"

#include "error/Error.h"
#include "error/Report.h"
#include "export/DecodeCamera.h"
#include "export/ExportErrors.h"
#include "export/FrameLabels.h"
#include "export/outputs/json/CameraJsonWriters.h"
#include "geometry/CameraArchives.h"
#include "log/Log.h"
#include "time/SampleCount.h"
#include "utility/DirectoryPreparation.h"
#include "utility/PathValidation.h"
#include "utility/WholeFile.h"
#include "json/JsonStreamWriter.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <span>

namespace zu::dlvo::exporter::json
{
namespace
{

uint64_t FramesAt(const time::Timecode* timecode, double frequency)
{
    // A range end that is absent counts as frame 0.
    return timecode != nullptr ? time::SamplesSinceMidnight(*timecode, frequency) : 0;
}

} // namespace

// fits_ is declared before document_, so the pointer handed to the document is already set; the
// view keeps the cache alive for the document's lifetime. The maximum uint64 as start label
// switches labelling to timecodes.
CameraJsonView::CameraJsonView(std::string path, const time::TimecodeRange& range, uint64_t startLabel,
                               std::size_t sampleCount, std::shared_ptr<optics::ReciprocalFitCache> fits)
    : fits_(std::move(fits)), document_(path, fits_.get()), startLabel_(startLabel),
      labelByTimecode_(startLabel == kLabelByTimecode), range_(range), sampleCount_(sampleCount)
{
}

CameraJsonView::~CameraJsonView()
{
    try
    {
        // Fewer than a block of frames may still be queued; they must be written before Finish
        // closes the array.
        if (!pending_.empty())
        {
            WritePending();
        }
        // The document starts only when some frames were written, so never starting means no
        // sample was ever accepted.
        if (!document_.IsStarted())
        {
            error::ReportIn(error::JsonCategory, error::value::kFailed, "no data is available");
            return;
        }
        // Finish reports its own failures instead of throwing them.
        document_.Finish();
    }
    catch (const std::exception& exception)
    {
        // A destructor lets nothing pass; the file is not written.
        error::ReportIn(error::JsonCategory, error::value::kFailed,
                        std::string("failed to write JSON file: ") + exception.what());
    }
}

void CameraJsonView::AddSample(const io::SampleHandle& handle)
{
    // Invalid handles are dropped before the header is read.
    if (!handle.IsValid())
    {
        error::ReportIn(error::JsonCategory, error::value::kFailed, "sample handle was invalid");
        return;
    }
    const UserHeader header = UserHeader::Decode(handle.GetUserData());
    const double frequency = header.frequency.GetValue();
    // The check and the reservation run before the data is checked, so a sample later rejected can
    // still warn or reserve.
    CheckFrequency(frequency);
    ReserveForRange(frequency);
    const auto [size, data] = handle.GetData();
    const uint64_t label = FrameLabel(header);
    if (size == 0)
    {
        error::ReportIn(error::JsonCategory, error::value::kFailed,
                        "invalid user data for frame " + std::to_string(label));
        return;
    }
    // A sample that fails to decode is reported by label and left out; earlier and later frames
    // are unaffected.
    std::optional<utility::geometry::Camera> camera = DecodeCamera(std::span<const uint8_t>(data, size));
    if (!camera)
    {
        error::ReportIn(error::JsonCategory, error::value::kFailed,
                        "failed to deserialize frame " + std::to_string(label));
        return;
    }
    CameraJsonRecord record;
    record.camera = std::move(*camera);
    record.timecode = header.timecode;
    record.frameLabel = label;
    record.frequency = frequency;
    pending_.push_back(std::move(record));
    // Only accepted samples update the last frequency, so the next warning compares against a
    // frame that was written.
    lastFrequency_ = frequency;
    // At 512 queued frames the block is written, so at most one block is held.
    if (pending_.size() >= kFramesPerBlock)
    {
        WritePending();
    }
}

void CameraJsonView::WritePending()
{
    document_.WriteFrames(pending_);
    // clear keeps the capacity, so the reservation is not repeated for later blocks.
    pending_.clear();
}

void CameraJsonView::CheckFrequency(double frequency) const
{
    // Written so that a NaN on either side counts as a change.
    if (lastFrequency_ && !(*lastFrequency_ == frequency))
    {
        WarnFrequencyChange(*lastFrequency_, frequency);
    }
}

void CameraJsonView::ReserveForRange(double frequency)
{
    // Once a block's worth of room exists, there is nothing more to reserve.
    if (pending_.capacity() >= kFramesPerBlock)
    {
        return;
    }
    const uint64_t start = FramesAt(range_.GetStart(), frequency);
    const uint64_t end = FramesAt(range_.GetEnd(), frequency);
    if (end < start)
    {
        // An end before the start gives no usable span, and nothing is reserved.
        return;
    }
    // A day-long range must not ask for gigabytes: never more room than there are samples, nor than a block.
    const uint64_t wanted = std::min<uint64_t>({end - start + 1, sampleCount_, kFramesPerBlock});
    if (wanted > pending_.capacity())
    {
        pending_.reserve(static_cast<std::size_t>(wanted));
    }
}

uint64_t CameraJsonView::FrameLabel(const UserHeader& header) const
{
    // The label rule is shared; this view supplies only its start label, mode and range.
    return ComputeFrameLabel(header, labelByTimecode_, startLabel_, range_);
}

void CameraJsonView::WarnFrequencyChange(double from, double to)
{
    char text[160];
    // snprintf cuts the message at 159 characters and always terminates it.
    std::snprintf(text, sizeof(text),
                  "The frequency has changed from %f to %f. This may lead to unexpected results", from, to);
    log::Log(log::Level::Warning, "CameraJsonView", text);
}

// The directory and path checks match the document's; their errors are reported as they come.
void CameraJsonView::WriteFile(const std::string& text, const std::string& path)
{
    std::filesystem::path jsonPath(path);
    jsonPath.replace_extension(".json");
    if (error::Error error = utility::EnsureDirectory(jsonPath, true); !error.IsSuccess())
    {
        error::Report(error);
        return;
    }
    if (error::Error error = utility::ValidatePath(jsonPath); !error.IsSuccess())
    {
        error::Report(error);
        return;
    }
    // The lambda's result is the stream's state after the text is written, so a failed insertion
    // counts as not written.
    const auto writeText = [&text](std::ostream& out) { return static_cast<bool>(out << text); };
    std::string reason;
    const utility::WholeFileWrite written = utility::WriteFileWhole(jsonPath, writeText, &reason);
    const std::string because = reason.empty() ? "" : ": " + reason;
    // Only the two failing outcomes are reported; any other result means the file is in place.
    if (written == utility::WholeFileWrite::NotOpened)
    {
        error::ReportIn(error::JsonCategory, error::value::kFailed,
                        "failed to open JSON file for writing: \"" + jsonPath.string() + "\"" + because);
        return;
    }
    if (written == utility::WholeFileWrite::NotWritten)
    {
        error::ReportIn(error::JsonCategory, error::value::kFailed,
                        "failed to write JSON file: \"" + jsonPath.string() + "\"" + because);
    }
}

} // namespace zu::dlvo::exporter::json
