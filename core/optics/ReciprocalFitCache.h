#pragma once

#include "geometry/Camera.h"
#include "log/Log.h"

#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class ZuCameraModel;

namespace zu::optics
{

// The reciprocal fits of one export's lens states, kept by the exact bits of everything a camera model is
// built from, so that the outputs of a camera track (the JSON track, the lens maps) fit each state once and
// read the same coefficients. A state asked for again gets the kept result put back into its model. The
// log lines of a state's fit (a grid that left the image area, a fit that did not converge) are logged
// once per state, by the first fit of it: a lens that holds still for an hour tells them once, not once a
// frame. Safe for several threads at once: a state being fitted is waited for, never fitted twice. At
// most `capacity` states are kept; the fits of states beyond them run and are not kept, and their log
// lines are still told only once.
class ReciprocalFitCache
{
public:
    // Every value a camera model is built from (the model parameters but their transform, and the sensor
    // size), as bit patterns: -0.0 and 0.0 differ, and equal NaNs match.
    using Key = std::array<uint64_t, 41>;
    static Key KeyOf(const utility::geometry::Camera& camera);

    // About 10 MB of kept fits.
    static constexpr std::size_t kDefaultCapacity = 16384;

    explicit ReciprocalFitCache(std::size_t capacity = kDefaultCapacity);
    ReciprocalFitCache(const ReciprocalFitCache&) = delete;
    ReciprocalFitCache& operator=(const ReciprocalFitCache&) = delete;

    // The pending reciprocal fit of a model built from a camera of this key: run, or put back.
    void Fit(const Key& key, ZuCameraModel& model);

    // The fits run through the cache, kept or not.
    std::size_t FitCount() const;
    std::size_t KeptCount() const;
    // The states whose fits logged something, each told once.
    std::size_t ToldCount() const;

private:
    struct LogLine
    {
        log::Level level;
        std::string context;
        std::string message;
    };
    struct Entry
    {
        // Set once the fit is done; failed when it threw, and then left to the next asker to run.
        bool ready = false;
        bool failed = false;
        std::vector<double> parameters;
    };
    struct KeyHash
    {
        std::size_t operator()(const Key& key) const;
    };

    // The kept entry of the key (waited for while another thread fits it), a new one this thread is to
    // fill, or null when there is no room to keep one.
    std::shared_ptr<Entry> Claim(const Key& key, bool& owner);
    void RunFit(ZuCameraModel& model, std::vector<double>& parameters, std::vector<LogLine>& lines);
    void Publish(const std::shared_ptr<Entry>& entry, bool failed);
    // Logs the lines of a fit of the key unless a fit of it logged them before.
    void TellOnce(const Key& key, const std::vector<LogLine>& lines);

    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::condition_variable fitted_;
    std::unordered_map<Key, std::shared_ptr<Entry>, KeyHash> entries_;
    // Only states whose fits logged something: as many as the warnings told.
    std::unordered_set<Key, KeyHash> told_;
    std::size_t fits_ = 0;
};

} // namespace zu::optics
