#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>

namespace zu::containers
{

// The ten element types of typed vectors, which are also the numeric scalar targets.
template <typename T>
concept NumericElement = std::is_same_v<T, int8_t> || std::is_same_v<T, uint8_t> ||
    std::is_same_v<T, int16_t> || std::is_same_v<T, uint16_t> || std::is_same_v<T, int32_t> ||
    std::is_same_v<T, uint32_t> || std::is_same_v<T, int64_t> || std::is_same_v<T, uint64_t> ||
    std::is_same_v<T, float> || std::is_same_v<T, double>;

// The eleven plain scalar types a typeless value may hold.
template <typename T>
concept PlainScalar = NumericElement<T> || std::is_same_v<T, bool>;

namespace detail
{

// Truncates a real toward zero into an integer type without undefined behaviour: NaN and the
// infinities give 0; truncations in [-2^63, 2^64) keep the low bits of T; anything beyond gives 0.
template <typename To, typename From>
To TruncateRealToInteger(From value)
{
    if (!std::isfinite(value))
    {
        return To{0};
    }
    const long double truncated = std::trunc(static_cast<long double>(value));
    constexpr long double twoPow63 = 9223372036854775808.0L;
    constexpr long double twoPow64 = 18446744073709551616.0L;
    if (truncated >= -twoPow63 && truncated < twoPow63)
    {
        return static_cast<To>(static_cast<int64_t>(truncated));
    }
    if (truncated >= twoPow63 && truncated < twoPow64)
    {
        return static_cast<To>(static_cast<uint64_t>(truncated));
    }
    return To{0};
}

} // namespace detail

// The numeric rules of the typeless conversions: integers keep their low bits or extend by their
// own signedness, reals truncate toward zero into integers, integers round to the nearest real,
// and a boolean target is true for every value other than zero (NaN included).
template <PlainScalar To, PlainScalar From>
To ConvertNumber(From value)
{
    if constexpr (std::is_same_v<To, bool>)
    {
        return value != From{0};
    }
    else if constexpr (std::is_same_v<From, bool>)
    {
        return value ? To{1} : To{0};
    }
    else if constexpr (std::is_floating_point_v<From> && std::is_integral_v<To>)
    {
        return detail::TruncateRealToInteger<To>(value);
    }
    else
    {
        // Integer to integer is modular in C++20; the rest is the IEEE conversion of the platform.
        return static_cast<To>(value);
    }
}

} // namespace zu::containers
