/*
 * Tests of ParallelApplyView, which the tests expect to run a view's Process on every sample
 * handle across several threads, labelling each sample through the view's FrameLabel.
 * RecordingView notes labels, payload sizes and thread ids under one mutex, and can be set to
 * throw or report on chosen labels. The tests check that thrown and reported errors from any
 * worker reach the caller's reporter, that invalid handles are logged as warnings under the view's
 * Name, and that samples with empty payloads are skipped.
 */
#include "export/ParallelApplyView.h"
#include "log/Log.h"
#include "zu/testing/CameraTrackBuilder.h"
#include "zu/testing/ErrorCapture.h"
#include "zu/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace zu::dlvo::exporter
{
namespace
{

// Records every label it processes and the threads it ran on; one label makes it throw, another report.
class RecordingView
{
public:
    static const char* Name() { return "RecordingView"; }

    // At 25 fps the label is the frame count, so the sample MakeTrack builds at
    // TimecodeAtFrame(17, 25.0) gets label 17.
    uint64_t FrameLabel(const UserHeader& header) const { return header.timecode.ToFrameCount(25.0); }

    void Process(std::span<const uint8_t> payload, uint64_t label) const
    {
        // Throwing comes before the insert below, so a throwing label never appears in Labels().
        if (label == throwingLabel)
            throw std::runtime_error("map too large");
        if (label == reportingLabel)
            error::Report(error::Error(1, error::ExrCategory, "written badly"));
        // Process is const but runs on several threads at once, so every mutable container is
        // touched only under this lock.
        const std::lock_guard lock(mutex_);
        labels_.insert(label);
        sizes_.push_back(payload.size());
        threads_.insert(std::this_thread::get_id());
    }

    std::set<uint64_t> Labels() const
    {
        const std::lock_guard lock(mutex_);
        return labels_;
    }
    std::size_t ThreadCount() const
    {
        const std::lock_guard lock(mutex_);
        return threads_.size();
    }

    // All ones is beyond any label these tracks make, so by default no sample throws or reports.
    uint64_t throwingLabel = ~uint64_t{0};
    uint64_t reportingLabel = ~uint64_t{0};

private:
    mutable std::mutex mutex_;
    mutable std::set<uint64_t> labels_;
    mutable std::vector<uint64_t> sizes_;
    mutable std::set<std::thread::id> threads_;
};

// Collects what the worker threads log: they have no handler stack of their own.
class DefaultHandlerCapture
{
public:
    // The previous default handler is saved here and put back by the destructor, so the capture
    // lasts only as long as this object.
    DefaultHandlerCapture() : previous_(log::GetDefaultMessageHandler())
    {
        log::SetDefaultMessageHandler(handler_);
    }
    ~DefaultHandlerCapture() { log::SetDefaultMessageHandler(previous_); }

    std::vector<testing::CapturedLog> Records() const { return handler_->Records(); }

private:
    class Handler final : public log::MessageHandler
    {
    public:
        // Workers may log at the same moment, hence the lock around the append.
        void Handle(log::Level level, std::string_view context, std::string_view message) override
        {
            const std::lock_guard lock(mutex_);
            records_.push_back({level, std::string(context), std::string(message)});
        }
        std::vector<testing::CapturedLog> Records() const
        {
            const std::lock_guard lock(mutex_);
            return records_;
        }

    private:
        mutable std::mutex mutex_;
        std::vector<testing::CapturedLog> records_;
    };

    std::shared_ptr<Handler> handler_ = std::make_shared<Handler>();
    std::shared_ptr<log::MessageHandler> previous_;
};

// Every payload is {1, 2, 3}; sample i sits at frame i, so the labels run from 0 to count - 1.
std::vector<io::SampleHandle> MakeTrack(testing::CameraTrackBuilder& builder, int count)
{
    for (int i = 0; i < count; ++i)
        builder.AddPayload({1, 2, 3}, testing::TimecodeAtFrame(static_cast<uint64_t>(i), 25.0), 25.0);
    return builder.Handles();
}

std::set<uint64_t> LabelsUpTo(uint64_t count)
{
    std::set<uint64_t> labels;
    for (uint64_t i = 0; i < count; ++i)
        labels.insert(i);
    return labels;
}

TEST(ParallelApplyViewTest, ProcessesEverySampleOnceWithItsOwnLabel)
{
    testing::CameraTrackBuilder builder;
    const std::vector<io::SampleHandle> samples = MakeTrack(builder, 200);
    const RecordingView view;
    const testing::ErrorCapture errors;

    ParallelApplyView(view, samples, errors.Reporter());

    EXPECT_EQ(view.Labels(), LabelsUpTo(200));
    EXPECT_TRUE(errors.Records().empty());
}

TEST(ParallelApplyViewTest, RecordsOfEveryWorkerReachTheCallersReporter)
{
    testing::CameraTrackBuilder builder;
    const std::vector<io::SampleHandle> samples = MakeTrack(builder, 64);
    RecordingView view;
    view.reportingLabel = 17;
    view.throwingLabel = 40;
    const testing::ErrorCapture errors;

    ParallelApplyView(view, samples, errors.Reporter());

    std::set<uint64_t> expected = LabelsUpTo(64);
    expected.erase(40);
    EXPECT_EQ(view.Labels(), expected);
    std::vector<testing::CapturedError> records = errors.Records();
    // Workers report in no fixed order; sorting by value gives -1 (the throw) before 1 (the
    // report).
    std::sort(records.begin(), records.end(),
              [](const auto& left, const auto& right) { return left.value < right.value; });
    // The thrown exception becomes a record of value -1 in the EXR category, its message prefixed
    // by "unknown exception: ".
    EXPECT_EQ(records, (std::vector<testing::CapturedError>{{-1, "EXR", "unknown exception: map too large"},
                                                            {1, "EXR", "written badly"}}));
}

TEST(ParallelApplyViewTest, InvalidHandlesAreLoggedAndSamplesWithoutPayloadSkipped)
{
    testing::CameraTrackBuilder builder;
    builder.AddPayload({}, testing::TimecodeAtFrame(3, 25.0), 25.0);
    builder.AddPayload({9}, testing::TimecodeAtFrame(4, 25.0), 25.0);
    std::vector<io::SampleHandle> samples = builder.Handles();
    // A default-constructed handle goes between the two samples, giving one invalid handle.
    samples.insert(samples.begin() + 1, io::SampleHandle());
    const RecordingView view;
    const testing::ErrorCapture errors;
    const DefaultHandlerCapture workerLog;
    const testing::LogCapture callerLog;

    ParallelApplyView(view, samples, errors.Reporter());

    // The frame 3 sample has an empty payload, so it is skipped without a log line; only frame 4
    // is processed.
    EXPECT_EQ(view.Labels(), (std::set<uint64_t>{4}));
    std::vector<testing::CapturedLog> lines = workerLog.Records();
    const auto callerLines = callerLog.Records();
    // Worker and caller logs are joined so the check holds whichever thread wrote the warning.
    lines.insert(lines.end(), callerLines.begin(), callerLines.end());
    EXPECT_EQ(lines, (std::vector<testing::CapturedLog>{
                         {log::Level::Warning, "RecordingView", "handle has no value"}}));
}

TEST(ParallelApplyViewTest, NoSamplesRunNothing)
{
    const RecordingView view;
    // With no samples, the null reporter is never used.
    ParallelApplyView(view, {}, nullptr);
    EXPECT_TRUE(view.Labels().empty());
}

} // namespace
} // namespace zu::dlvo::exporter
