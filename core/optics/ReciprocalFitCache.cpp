/*
 * Caches the undistortion parameters that a camera model's reciprocal fit produces, keyed by the
 * exact bits of the camera's model parameters and sensor size. The first thread to claim a key
 * runs the fit while other threads with that key wait on a condition variable, then restore the
 * stored parameters instead of fitting again. A failed fit wakes the waiters, and one of them
 * retries. Log lines raised during a fit are collected and replayed once per key. Entries and told
 * keys share one mutex.
 */
#include "optics/ReciprocalFitCache.h"

#include "log/Log.h"

#include "ZuCameraModel.h"

#include <bit>
#include <string_view>
#include <utility>

namespace zu::optics
{
namespace
{

class KeyFiller
{
public:
    explicit KeyFiller(ReciprocalFitCache::Key& key) : key_(key) {}

    // bit_cast makes the key bit-exact: 0.0 and -0.0 give different keys, and NaNs with equal bits
    // give the same key. Key must have room for every word added in KeyOf, because the index is
    // not checked.
    void Add(double value) { key_[next_++] = std::bit_cast<uint64_t>(value); }
    // Going through uint32_t zero-extends the value, so -1 becomes 0xFFFFFFFF, distinct from every
    // value that is not negative.
    void Add(int32_t value) { key_[next_++] = static_cast<uint32_t>(value); }

private:
    ReciprocalFitCache::Key& key_;
    std::size_t next_ = 0;
};

} // namespace

ReciprocalFitCache::Key ReciprocalFitCache::KeyOf(const utility::geometry::Camera& camera)
{
    const utility::geometry::ZuCameraModelParams& params = camera.modelParams;
    Key key{};
    KeyFiller filler(key);
    // The order of the Add calls fixes each word's position in the key; reordering them changes
    // every key.
    filler.Add(params.distortionType);
    filler.Add(params.resolution.x());
    filler.Add(params.resolution.y());
    filler.Add(params.carriedValue1);
    filler.Add(params.carriedValue2);
    for (const Eigen::Vector2d& pair : params.sizePairs)
    {
        filler.Add(pair.x());
        filler.Add(pair.y());
    }
    for (const double parameter : params.parameters)
    {
        filler.Add(parameter);
    }
    for (const double value : params.lensValues)
    {
        filler.Add(value);
    }
    filler.Add(camera.optical.sensorSizeInMM[0]);
    filler.Add(camera.optical.sensorSizeInMM[1]);
    return key;
}

std::size_t ReciprocalFitCache::KeyHash::operator()(const Key& key) const
{
    // FNV-1a over the words: the bits are hashed, not the values.
    uint64_t hash = 14695981039346656037ull;
    for (const uint64_t word : key)
    {
        hash = (hash ^ word) * 1099511628211ull;
    }
    return static_cast<std::size_t>(hash);
}

ReciprocalFitCache::ReciprocalFitCache(std::size_t capacity) : capacity_(capacity) {}

void ReciprocalFitCache::Fit(const Key& key, ZuCameraModel& model)
{
    bool owner = false;
    const std::shared_ptr<Entry> kept = Claim(key, owner);
    // Someone else's finished fit: its parameters are restored and nothing is logged again.
    if (kept && !owner)
    {
        // Its lines were told by the fit that made it.
        model.RestoreUndistortParameters(kept->parameters);
        return;
    }
    std::vector<double> parameters;
    std::vector<LogLine> lines;
    try
    {
        // A null kept means the cache is full; the fit still runs but is not stored.
        RunFit(model, parameters, lines);
    }
    catch (...)
    {
        if (kept)
        {
            // Marking the entry failed wakes the waiters; one of them then erases it and claims
            // the key for a new fit.
            Publish(kept, true);
        }
        throw;
    }
    if (kept)
    {
        // The parameters are written before Publish sets ready under the mutex, so every waiter
        // that sees ready also sees them.
        kept->parameters = parameters;
        Publish(kept, false);
    }
    TellOnce(key, lines);
}

std::shared_ptr<ReciprocalFitCache::Entry> ReciprocalFitCache::Claim(const Key& key, bool& owner)
{
    std::unique_lock lock(mutex_);
    for (;;)
    {
        const auto found = entries_.find(key);
        if (found == entries_.end())
        {
            break;
        }
        const std::shared_ptr<Entry> entry = found->second;
        // The wait releases the mutex. The local shared_ptr keeps the entry alive even if another
        // thread erases it.
        fitted_.wait(lock, [&] { return entry->ready || entry->failed; });
        if (entry->ready)
        {
            return entry;
        }
        // Its fit threw: the first to see that fits the state again.
        const auto again = entries_.find(key);
        // Only the entry that failed is erased; a newer entry claimed by another waiter is left
        // alone.
        if (again != entries_.end() && again->second == entry)
        {
            entries_.erase(again);
        }
    }
    // When the cache is full, no entry is made and owner stays false, so the caller fits alone
    // without waiting or storing.
    if (entries_.size() >= capacity_)
    {
        return nullptr;
    }
    owner = true;
    auto entry = std::make_shared<Entry>();
    entries_.emplace(key, entry);
    return entry;
}

// The fit with its log lines kept aside, to be told once for its state.
void ReciprocalFitCache::RunFit(ZuCameraModel& model, std::vector<double>& parameters,
                                std::vector<LogLine>& lines)
{
    class Collector final : public log::MessageHandler
    {
    public:
        explicit Collector(std::vector<LogLine>& lines) : lines_(lines) {}
        void Handle(log::Level level, std::string_view context, std::string_view message) override
        {
            lines_.push_back({level, std::string(context), std::string(message)});
        }

    private:
        std::vector<LogLine>& lines_;
    };
    {
        // The collector is in force only during ComputeReciprocal; the previous handler returns
        // when the scope ends.
        const log::ScopedMessageHandler scope(std::make_shared<Collector>(lines));
        model.ComputeReciprocal();
    }
    parameters = model.GetUndistortParameters();
    const std::lock_guard lock(mutex_);
    // Counted only when ComputeReciprocal returns without throwing, including fits that are not
    // stored.
    ++fits_;
}

void ReciprocalFitCache::Publish(const std::shared_ptr<Entry>& entry, bool failed)
{
    {
        const std::lock_guard lock(mutex_);
        entry->ready = !failed;
        entry->failed = failed;
    }
    fitted_.notify_all();
}

void ReciprocalFitCache::TellOnce(const Key& key, const std::vector<LogLine>& lines)
{
    if (lines.empty())
    {
        // A fit without lines does not mark the key, so a later fit for that key can still log its
        // lines.
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        // Only the first insertion of a key logs; the lines are logged after the mutex is
        // released.
        if (!told_.insert(key).second)
        {
            return;
        }
    }
    for (const LogLine& line : lines)
    {
        log::Log(line.level, line.context, line.message);
    }
}

std::size_t ReciprocalFitCache::FitCount() const
{
    const std::lock_guard lock(mutex_);
    return fits_;
}

std::size_t ReciprocalFitCache::KeptCount() const
{
    const std::lock_guard lock(mutex_);
    return entries_.size();
}

std::size_t ReciprocalFitCache::ToldCount() const
{
    const std::lock_guard lock(mutex_);
    return told_.size();
}

} // namespace zu::optics
