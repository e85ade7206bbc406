#pragma once

#include "UsdValue.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace zu::usd
{

// An attribute's time samples in ascending time, one per time, held side by side: a stage keyed frame
// after frame appends each sample without a search or an allocation of its own. Reads like the ordered
// map it replaces (begin/end in ascending time, upper_bound, insert_or_assign).
class TimeSamples
{
public:
    using Sample = std::pair<double, Value>;
    using const_iterator = std::vector<Sample>::const_iterator;

    const_iterator begin() const { return samples_.begin(); }
    const_iterator end() const { return samples_.end(); }
    bool empty() const { return samples_.empty(); }
    std::size_t size() const { return samples_.size(); }
    void reserve(std::size_t count) { samples_.reserve(count); }

    // The first sample after `time`.
    const_iterator upper_bound(double time) const
    {
        return std::upper_bound(samples_.begin(), samples_.end(), time,
                                [](double key, const Sample& sample) { return key < sample.first; });
    }

    // Sets the value at `time`, replacing a sample at an equal time.
    void insert_or_assign(double time, Value value)
    {
        if (samples_.empty() || samples_.back().first < time)
        {
            samples_.emplace_back(time, std::move(value));
            return;
        }
        const auto position =
            std::lower_bound(samples_.begin(), samples_.end(), time,
                             [](const Sample& sample, double key) { return sample.first < key; });
        if (position != samples_.end() && !(time < position->first))
            position->second = std::move(value);
        else
            samples_.emplace(position, time, std::move(value));
    }

private:
    std::vector<Sample> samples_;
};

} // namespace zu::usd
