#pragma once

#include "io/MemorySampleSource.h"
#include "io/StreamCache.h"
#include "io/StreamSampleSource.h"
#include "zu/testing/TemporaryFolder.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zu::io::testing
{

// Opens fixture bytes as a recording file through the process-wide cache, in a folder of its own.
class StreamFixture
{
public:
    using Source = StreamSampleSource;

    Source& Open(const std::vector<uint8_t>& bytes)
    {
        const std::string path = folder_.WriteFile("Camera.herd", bytes);
        source_ = GetInputStream(path);
        return *source_;
    }

private:
    zu::testing::TemporaryFolder folder_;
    std::shared_ptr<StreamSampleSource> source_;
};

class MemoryFixture
{
public:
    using Source = MemorySampleSource;

    Source& Open(const std::vector<uint8_t>& bytes)
    {
        source_.GetData() = bytes;
        return source_;
    }

private:
    MemorySampleSource source_;
};

// Every payload of a walk, read through a handle per sample. Stops after 1000 samples, so a walk that
// would not end fails instead of hanging.
template <class Source>
std::vector<std::vector<uint8_t>> WalkPayloads(Source& source)
{
    std::vector<std::vector<uint8_t>> payloads;
    for (auto it = source.begin(); it != source.end() && payloads.size() < 1000; ++it)
    {
        SampleHandle handle = it.MakeHandle();
        const auto [size, data] = handle.GetData();
        payloads.emplace_back(data, data + size);
    }
    return payloads;
}

} // namespace zu::io::testing
