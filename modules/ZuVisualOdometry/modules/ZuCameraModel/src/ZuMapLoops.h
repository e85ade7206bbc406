#pragma once

#include "ZuCameraModel.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// Runs the pixels of a block of map rows in two steps: the part of a pixel's
// conversion that depends on its column alone is computed once per column,
// then each pixel finishes from that value and its row's value. The steps are
// the same operations as one pixel's conversion, so the values are the same;
// the inner loop is straight-line code the compiler can vectorise.
// column(u) and row(v) take the relative coordinates of a column and a row;
// pixel(columnValue, rowValue, out) writes the pixel's two floats.
template <class Column, class Row, class Pixel>
inline void ZuRunMapRowsHere(const ZuMapRows& rows, const Column& column, const Row& row, const Pixel& pixel)
{
    std::vector<double> columnValues(rows.width);
    for (std::uint64_t x = 0; x < rows.width; ++x)
    {
        columnValues[x] = column(static_cast<double>(x) * rows.du);
    }
    const double* values = columnValues.data();
    for (std::uint64_t y = rows.firstRow; y < rows.endRow; ++y)
    {
        float* target = rows.out + 2 * rows.width * y;
        const double rowValue = row(static_cast<double>(y) * rows.dv);
        for (std::uint64_t x = 0; x < rows.width; ++x)
        {
            pixel(values[x], rowValue, target + 2 * x);
        }
    }
}

// Runs body() compiled for the wider vectors of AVX2 where the processor has
// them. AVX2 brings no fused multiply-add, and the lens-model sources are
// built without contraction, so every operation rounds as in the portable
// build.
template <class Body>
[[gnu::target("avx2"), gnu::flatten]] void ZuRunForAvx2(const Body& body)
{
    body();
}

template <class Body>
[[gnu::flatten]] void ZuRunPortable(const Body& body)
{
    body();
}

template <class Body>
void ZuRunVectorised(const Body& body)
{
    if (__builtin_cpu_supports("avx2"))
    {
        ZuRunForAvx2(body);
    }
    else
    {
        ZuRunPortable(body);
    }
}

template <class Column, class Row, class Pixel>
void ZuRunMapRows(const ZuMapRows& rows, const Column& column, const Row& row, const Pixel& pixel)
{
    ZuRunVectorised([&] { ZuRunMapRowsHere(rows, column, row, pixel); });
}

// Whether every value is finite. A float is not finite when its exponent bits
// are all set; blocks of fixed length, tested without an early exit, are
// straight-line loops the compiler vectorises.
inline bool ZuAllFinite(const float* values, std::size_t count)
{
    constexpr std::uint32_t kExponent = 0x7f800000U;
    constexpr std::size_t kBlock = 1024;
    std::uint32_t nonFinite = 0;
    std::size_t i = 0;
    for (; i + kBlock <= count && nonFinite == 0; i += kBlock)
    {
        for (std::size_t k = 0; k < kBlock; ++k)
        {
            std::uint32_t bits = 0;
            std::memcpy(&bits, values + i + k, sizeof(bits));
            nonFinite |= static_cast<std::uint32_t>((bits & kExponent) == kExponent);
        }
    }
    for (; i < count && nonFinite == 0; ++i)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, values + i, sizeof(bits));
        nonFinite |= static_cast<std::uint32_t>((bits & kExponent) == kExponent);
    }
    return nonFinite == 0;
}
