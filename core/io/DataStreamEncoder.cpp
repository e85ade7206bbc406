/*
 * Queues (user data, payload) pairs under one mutex and finishes them one at a time in Pop, which
 * builds each sample header from both parts. The mutex lets Push, Pop and GetCount be called from
 * different threads.
 */
#include "io/DataStreamEncoder.h"

#include "io/SampleHeaderBuilder.h"

namespace zu::io::encode
{

std::shared_ptr<DataStreamEncoder> DataStreamEncoder::Create()
{
    // Plain new rather than make_shared, because the constructor is private.
    return std::shared_ptr<DataStreamEncoder>(new DataStreamEncoder());
}

bool DataStreamEncoder::Push(std::unique_ptr<UserDataBlock> userData, std::unique_ptr<Payload> payload)
{
    if (!userData || !payload)
    {
        return false;
    }
    const std::lock_guard lock(mutex_);
    pending_.emplace_back(std::move(userData), std::move(payload));
    return true;
}

bool DataStreamEncoder::Push(PendingSample sample)
{
    return Push(std::move(sample.first), std::move(sample.second));
}

DataStreamEncoder::EncodedSample DataStreamEncoder::Pop()
{
    PendingSample sample;
    {
        const std::lock_guard lock(mutex_);
        if (pending_.empty())
        {
            return {};
        }
        // Moved out and popped before the lock is released, so two callers of Pop never get the
        // same pair.
        sample = std::move(pending_.front());
        pending_.pop_front();
    }
    // Hashing runs outside the lock, so a producer is never held up by it.
    auto header = BuildSampleHeader(sample.first.get(), sample.second.get());
    return {std::move(header), std::move(sample.second)};
}

uint64_t DataStreamEncoder::GetCount() const
{
    const std::lock_guard lock(mutex_);
    return pending_.size();
}

} // namespace zu::io::encode
