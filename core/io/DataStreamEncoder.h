#pragma once

#include "io/SampleLayout.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace zu::io::encode
{

// Turns (user data, payload) pairs into finished samples, first in, first out.
class DataStreamEncoder
{
public:
    using Payload = std::vector<uint8_t>;
    using PendingSample = std::pair<std::unique_ptr<UserDataBlock>, std::unique_ptr<Payload>>;
    using EncodedSample = std::pair<std::unique_ptr<SampleHeaderBlock>, std::unique_ptr<Payload>>;

    static std::shared_ptr<DataStreamEncoder> Create();

    // Queues the pair; false, taking nothing, when either part is missing.
    bool Push(std::unique_ptr<UserDataBlock> userData, std::unique_ptr<Payload> payload);
    bool Push(PendingSample sample);

    // The oldest pair as (finished header, payload as pushed); (null, null) when nothing is queued.
    EncodedSample Pop();

    uint64_t GetCount() const;

private:
    DataStreamEncoder() = default;

    mutable std::mutex mutex_;
    std::deque<PendingSample> pending_;
};

} // namespace zu::io::encode
