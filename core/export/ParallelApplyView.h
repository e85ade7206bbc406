#pragma once

#include "error/Error.h"
#include "error/Report.h"
#include "export/ThreadSanitizerOrdering.h"
#include "io/SampleHandle.h"
#include "io/UserHeader.h"
#include "log/Log.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/task_group.h>

#include <exception>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace zu::dlvo::exporter
{

namespace detail
{

// One sample through the view: labelled by its own header, processed when it has a payload.
template <class View>
void ApplyViewToSample(const View& view, const io::SampleHandle& sample)
{
    if (!sample.IsValid())
    {
        log::Log(log::Level::Warning, View::Name(), "handle has no value");
        return;
    }
    // A passing copy reads the sample for this step only, as the other outputs do.
    const io::SampleHandle passing(sample);
    const uint64_t label = view.FrameLabel(UserHeader::Decode(passing.GetUserData()));
    const auto [size, bytes] = passing.GetData();
    if (size != 0)
    {
        view.Process(std::span<const uint8_t>(bytes, size), label);
    }
}

// An exception of one sample ends only that sample: it is reported as an "EXR" record (the one view
// run this way writes lens maps) and the other samples are still written.
template <class View>
void ApplyViewGuarded(const View& view, const io::SampleHandle& sample)
{
    try
    {
        ApplyViewToSample(view, sample);
    }
    catch (const std::exception& exception)
    {
        error::Report(error::Error(error::value::kUnknownException, error::ExrCategory,
                                   std::string("unknown exception: ") + exception.what()));
    }
}

// The loop body. oneTBB copies it into the tasks it hands to other workers; each copy is marked for the
// thread sanitizer as published by its copier and received by its runner, which is the order oneTBB
// gives them. Each run marks its end on the join token, which the caller receives after the loop.
template <class View>
class ApplyViewBody
{
public:
    // What every copy shares: the caller's view, samples and reporter, and the join token.
    struct Loop
    {
        const View* view;
        const std::vector<io::SampleHandle>* samples;
        const std::shared_ptr<error::ErrorReporter>* reporter;
        const char* joined;
    };

    explicit ApplyViewBody(const Loop& loop) : loop_(loop) { Publish(this); }
    ApplyViewBody(const ApplyViewBody& other) : loop_(Received(other).loop_) { Publish(this); }
    ApplyViewBody& operator=(const ApplyViewBody&) = delete;

    void operator()(const tbb::blocked_range<int>& indexes) const
    {
        Receive(this);
        {
            const error::ScopedErrorReporter scope(*loop_.reporter);
            for (int index = indexes.begin(); index != indexes.end(); ++index)
            {
                ApplyViewGuarded(*loop_.view, (*loop_.samples)[static_cast<std::size_t>(index)]);
            }
        }
        Publish(loop_.joined);
    }

private:
    static const ApplyViewBody& Received(const ApplyViewBody& body)
    {
        Receive(&body);
        return body;
    }

    const Loop loop_;
};

} // namespace detail

// Runs the view over every sample on TBB's workers, one index per task at the finest, and returns when
// all are done. Every thread reports into the given reporter (the caller's), so records of the workers
// land in the caller's list. The view's FrameLabel and Process must be const and safe to run at once;
// each handle is read by one thread only, and file-backed sources serialise their own reads.
template <class View>
void ParallelApplyView(const View& view, const std::vector<io::SampleHandle>& samples,
                       const std::shared_ptr<error::ErrorReporter>& reporter)
{
    const int count = samples.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())
                          ? std::numeric_limits<int>::max()
                          : static_cast<int>(samples.size());
    if (count == 0)
    {
        return;
    }
    tbb::task_group_context group;
    const char joined = 0;
    tbb::parallel_for(tbb::blocked_range<int>(0, count, 1),
                      detail::ApplyViewBody<View>({&view, &samples, &reporter, &joined}),
                      tbb::auto_partitioner(), group);
    detail::Receive(&joined);
}

} // namespace zu::dlvo::exporter
