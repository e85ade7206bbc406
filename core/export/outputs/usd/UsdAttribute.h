#pragma once

#include "export/outputs/usd/UsdValue.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace zu::dlvo::exporter::usd
{

// An attribute's time samples in ascending time, one per time: the times in one vector and the values in
// a vector of their own type beside it (a matrix sample takes its 128 bytes, a float its 4, instead of a
// slot as large as the largest value). A stage keyed frame after frame appends each sample without a
// search. Values of more than one type (which a reader must be ready for) fall back to a vector of
// Values.
class TimeSamples
{
public:
    using Column = std::variant<std::vector<float>, std::vector<Float2>, std::vector<Float4Array>,
                                std::vector<Matrix4dValue>, std::vector<Token>, std::vector<TokenArray>,
                                std::vector<Value>>;

    bool empty() const { return times_.empty(); }
    std::size_t size() const { return times_.size(); }
    // Room for `count` samples; the values' vector gets it when the first value gives its type.
    void reserve(std::size_t count)
    {
        times_.reserve(count);
        reserved_ = count;
        if (!times_.empty())
        {
            std::visit([count](auto& values) { values.reserve(count); }, values_);
        }
    }

    std::span<const double> Times() const { return times_; }
    double TimeAt(std::size_t index) const { return times_[index]; }
    const Column& Values() const { return values_; }

    // The value at `index` when it is a T, else null.
    template <typename T>
    const T* Find(std::size_t index) const
    {
        if (const auto* typed = std::get_if<std::vector<T>>(&values_))
        {
            return &(*typed)[index];
        }
        if (const auto* mixed = std::get_if<std::vector<Value>>(&values_))
        {
            return std::get_if<T>(&(*mixed)[index]);
        }
        return nullptr;
    }
    Value ValueAt(std::size_t index) const
    {
        return std::visit([index](const auto& values) { return Value(values[index]); }, values_);
    }

    // The index of the first sample after `time` (size() when none).
    std::size_t upper_bound(double time) const
    {
        return static_cast<std::size_t>(std::upper_bound(times_.begin(), times_.end(), time) -
                                        times_.begin());
    }

    // Sets the value at `time`, replacing a sample at an equal time.
    template <typename T>
    void insert_or_assign(double time, T value)
    {
        if (std::vector<T>* typed = TypedValues<T>())
        {
            Place(*typed, time, std::move(value));
        }
        else
        {
            Place(*MixedValues(), time, Value(std::move(value)));
        }
    }
    void insert_or_assign(double time, Value value)
    {
        std::visit([this, time](auto&& typed) { insert_or_assign(time, std::move(typed)); },
                   std::move(value));
    }

private:
    // The values' vector when it can hold a T: switched to T's own while empty, to Values once it holds
    // another type. Null means the sample goes in as a Value.
    template <typename T>
    std::vector<T>* TypedValues()
    {
        if (auto* typed = std::get_if<std::vector<T>>(&values_))
        {
            return typed;
        }
        if (!times_.empty())
        {
            return nullptr;
        }
        auto& typed = values_.template emplace<std::vector<T>>();
        typed.reserve(reserved_);
        return &typed;
    }
    std::vector<Value>* MixedValues()
    {
        if (auto* mixed = std::get_if<std::vector<Value>>(&values_))
        {
            return mixed;
        }
        std::vector<Value> values;
        values.reserve(std::max(reserved_, times_.size() + 1));
        for (std::size_t i = 0; i < times_.size(); ++i)
        {
            values.push_back(ValueAt(i));
        }
        return &values_.template emplace<std::vector<Value>>(std::move(values));
    }

    // Puts the value at `time` into `values`: appended after the last time, over the value of an equal
    // time, else inserted where its time goes.
    template <typename T>
    void Place(std::vector<T>& values, double time, T value)
    {
        if (times_.empty() || times_.back() < time)
        {
            times_.push_back(time);
            values.push_back(std::move(value));
            return;
        }
        const auto position = std::lower_bound(times_.begin(), times_.end(), time);
        const auto index = position - times_.begin();
        if (position != times_.end() && !(time < *position))
        {
            values[static_cast<std::size_t>(index)] = std::move(value);
            return;
        }
        times_.insert(position, time);
        values.insert(values.begin() + index, std::move(value));
    }

    std::vector<double> times_;
    Column values_;
    std::size_t reserved_ = 0;
};

// Whether an attribute may change over time ("uniform" attributes hold one value for all time).
enum class Variability
{
    Varying,
    Uniform,
};

// One attribute of a prim: its declared type, its variability, an optional default value and its time
// samples in ascending time. Every value held has the declared type.
struct Attribute
{
    std::string name;
    ValueType type = ValueType::Float;
    Variability variability = Variability::Varying;
    std::optional<Value> defaultValue;
    TimeSamples timeSamples;
};

} // namespace zu::dlvo::exporter::usd
