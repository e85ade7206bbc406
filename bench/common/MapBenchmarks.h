#pragma once

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>

namespace zu::bench
{

// Reports the map pixels made per second of the timed loop as "Mpx/s".
inline void SetMegapixelRate(benchmark::State& state, double pixelsPerIteration)
{
    state.counters["Mpx/s"] =
        benchmark::Counter(pixelsPerIteration * 1e-6, benchmark::Counter::kIsIterationInvariantRate);
}

// Sets OpenCV's thread count for one benchmark and puts the previous one back, so that the OpenCV
// baseline runs on as many threads as the map it is compared with.
class OpenCvThreads
{
public:
    explicit OpenCvThreads(int count) : previous_(cv::getNumThreads()) { cv::setNumThreads(count); }
    ~OpenCvThreads() { cv::setNumThreads(previous_); }
    OpenCvThreads(const OpenCvThreads&) = delete;
    OpenCvThreads& operator=(const OpenCvThreads&) = delete;

private:
    int previous_;
};

} // namespace zu::bench
