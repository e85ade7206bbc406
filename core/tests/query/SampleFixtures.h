#pragma once

#include "QueryFixtures.h"

#include "HerdFileWriter.h"
#include "TakeFileWriter.h"
#include "io/StreamCache.h"
#include "query/NodeKinds.h"
#include "query/TakeHandle.h"
#include "take/Take.h"

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace zu::dlvo::query::testing
{

inline time::Timecode Tc(uint16_t hours, uint16_t minutes, uint32_t seconds, uint8_t frames)
{
    return time::Timecode(hours, minutes, seconds, frames, 0, false, false);
}

struct SampleStamp
{
    time::Timecode timecode;
    int64_t arrival;
};

// Writes the samples, one per stamp, through the project's recording writer.
inline void WriteHerd(const std::filesystem::path& file, const std::vector<SampleStamp>& stamps)
{
    recwriter::HerdFileWriter writer(file);
    for (const SampleStamp& stamp : stamps)
    {
        UserHeader userHeader;
        userHeader.timecode = stamp.timecode;
        userHeader.arrivalTime = stamp.arrival;
        userHeader.frequency = time::FrameRate(25.0);
        writer.Append(userHeader, {1, 2, 3});
    }
}

// Writes the take file through the project's recording writer and reads it back as a query would.
inline take::Take WriteAndLoadTake(const std::filesystem::path& root, const take::Take& take)
{
    const auto file = recwriter::TakeFilePath(root, take);
    std::filesystem::create_directories(file.parent_path());
    {
        std::ofstream stream(file, std::ios::binary | std::ios::trunc);
        recwriter::WriteTakeFile(take, {}, stream);
    }
    auto loaded = TakeHandle(file.string()).Load();
    if (!loaded)
    {
        throw std::runtime_error("take file not readable");
    }
    return *loaded;
}

// The user headers of the samples in a query result, in result order.
inline std::vector<UserHeader> Headers(const std::list<NodePtr>& nodes)
{
    std::vector<UserHeader> headers;
    for (const auto& node : nodes)
    {
        const auto* sample = dynamic_cast<const SampleHandleNode*>(node.get());
        headers.push_back(sample != nullptr ? UserHeader::Decode(sample->GetValue().GetUserData())
                                            : UserHeader{});
    }
    return headers;
}

inline std::vector<int64_t> Arrivals(const std::list<NodePtr>& nodes)
{
    std::vector<int64_t> arrivals;
    for (const auto& header : Headers(nodes))
    {
        arrivals.push_back(header.arrivalTime);
    }
    return arrivals;
}

// Handles of every sample of a recording file; the source stays in the process-wide cache.
inline std::vector<io::SampleHandle> ReadHandles(const std::filesystem::path& file)
{
    const auto source = io::GetInputStream(file.string());
    std::vector<io::SampleHandle> handles;
    for (auto it = source->begin(); it != source->end(); ++it)
    {
        handles.push_back(it.MakeHandle());
    }
    return handles;
}

} // namespace zu::dlvo::query::testing
