#pragma once

#include <boost/serialization/serialization.hpp>
#include <boost/serialization/version.hpp>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace zu::srz
{

// An in-process form over the same serialize functions as the text archives: each number's bytes as
// this machine holds them, in the order the functions give, with no class versions (the current ones
// are written and read). It is never stored, so it needs no portable layout, and it loads without
// parsing a single digit.
class CompactOArchive
{
public:
    using is_loading = std::false_type;
    using is_saving = std::true_type;

    explicit CompactOArchive(std::vector<uint8_t>& bytes) : bytes_(bytes) {}

    template <class T>
    CompactOArchive& operator&(const T& value)
    {
        Save(value);
        return *this;
    }

    // Whether every floating-point number saved would come back with the same bits from the text
    // archive: the text form reads finite numbers only, and subnormal ones not everywhere.
    bool AllTextExact() const { return allTextExact_; }

private:
    template <class T>
    void Save(const T& value)
    {
        if constexpr (std::is_arithmetic_v<T>)
        {
            if constexpr (std::is_floating_point_v<T>)
            {
                allTextExact_ = allTextExact_ && (value == T{} || std::isnormal(value));
            }
            const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
            bytes_.insert(bytes_.end(), bytes, bytes + sizeof(T));
        }
        else if constexpr (std::is_array_v<T>)
        {
            for (const auto& element : value)
            {
                Save(element);
            }
        }
        else
        {
            // The serialize functions take the object as the text archives hand it over: not const.
            boost::serialization::serialize_adl(*this, const_cast<T&>(value),
                                                boost::serialization::version<T>::value);
        }
    }

    std::vector<uint8_t>& bytes_;
    bool allTextExact_ = true;
};

// Reads what CompactOArchive wrote; std::out_of_range when the bytes end before the object.
class CompactIArchive
{
public:
    using is_loading = std::true_type;
    using is_saving = std::false_type;

    explicit CompactIArchive(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    template <class T>
    CompactIArchive& operator&(T& value)
    {
        Load(value);
        return *this;
    }

    std::size_t Remaining() const { return bytes_.size() - read_; }

private:
    template <class T>
    void Load(T& value)
    {
        if constexpr (std::is_arithmetic_v<T>)
        {
            if (Remaining() < sizeof(T))
            {
                throw std::out_of_range("compact archive ends inside a value");
            }
            std::memcpy(&value, bytes_.data() + read_, sizeof(T));
            read_ += sizeof(T);
        }
        else if constexpr (std::is_array_v<T>)
        {
            for (auto& element : value)
            {
                Load(element);
            }
        }
        else
        {
            boost::serialization::serialize_adl(*this, value, boost::serialization::version<T>::value);
        }
    }

    std::span<const uint8_t> bytes_;
    std::size_t read_ = 0;
};

} // namespace zu::srz
