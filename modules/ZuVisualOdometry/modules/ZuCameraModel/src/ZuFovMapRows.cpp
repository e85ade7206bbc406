// The field-of-view map rows. A row is run a block of pixels at a time in four passes: the radii and the
// arguments of the tangent or arc tangent; the tangents or arc tangents through the vector math
// functions; the rest of the law, which writes the floats and marks every pixel whose floats a value
// within the vector functions' error could change; and, only where a pixel was marked, that pixel again
// with the scalar function. The first and third passes are straight-line loops the compiler vectorises,
// so every value is that of ZuFovCamera's per-pixel law at the speed of the vector functions.
#include "ZuFovMapRows.h"

#include "ZuMapLoops.h"
#include "ZuVectorMath.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{

// Pixels of a row taken at a time: their values stay in the first-level cache from pass to pass.
constexpr std::size_t kBlock = 256;

// The vector tangents and arc tangents are within a few units in the last place of the scalar ones, not
// always equal. A float is kept when every double within this relative distance of the value before its
// rounding rounds to the same float (far more than the vector functions' error carried through the few
// operations after them); otherwise its pixel is done again with the scalar function.
constexpr double kVectorMathMargin = 0x1p-40;

using RowFunction = void (*)(const double*, double*, std::size_t);

struct BlockValues
{
    alignas(32) double radius[kBlock];
    alignas(32) double argument[kBlock];
    alignas(32) double value[kBlock];
    alignas(32) std::uint8_t uncertain[kBlock];
};

// Whether the value that `value` = `product` + an offset would have with the scalar function rounds to
// the same float: `product` carries the vector function's relative error, the sum may cancel.
inline bool RoundsAlike(double product, double value)
{
    const double margin = (std::fabs(product) + std::fabs(value)) * kVectorMathMargin;
    return static_cast<float>(value - margin) == static_cast<float>(value + margin);
}

// The bits of `whenSet` where `mask` is all ones, else those of `otherwise`: both are computed, so that no
// operation is left to a branch and the loop around vectorises.
inline double Select(std::uint64_t mask, double whenSet, double otherwise)
{
    return std::bit_cast<double>((std::bit_cast<std::uint64_t>(whenSet) & mask) |
                                 (std::bit_cast<std::uint64_t>(otherwise) & ~mask));
}

template <bool kDistortion>
inline bool IsScaled(double radius)
{
    if constexpr (kDistortion)
    {
        return radius > kZuFovSmallRadius;
    }
    else
    {
        return !(radius < kZuFovSmallRadius);
    }
}

// Writes a pixel's two floats from its tangent or arc tangent and tells whether they are uncertain.
template <bool kDistortion>
inline std::uint8_t FinishPixel(const ZuFovRowLaw& law, double x, double y, double radius, double value,
                                float* out)
{
    const double factor = (value * law.lawScale) / radius;
    const std::uint64_t scaled = std::uint64_t{0} - static_cast<std::uint64_t>(IsScaled<kDistortion>(radius));
    const double mappedX = Select(scaled, factor * x, x);
    const double mappedY = Select(scaled, factor * y, y);
    const double productX = mappedX * law.outputScaleX, productY = mappedY * law.outputScaleY;
    const double valueX = productX + law.outputOffsetX, valueY = productY + law.outputOffsetY;
    out[0] = static_cast<float>(valueX);
    out[1] = static_cast<float>(valueY);
    // Both tests run, without a branch between them.
    const int uncertainX = !RoundsAlike(productX, valueX), uncertainY = !RoundsAlike(productY, valueY);
    return static_cast<std::uint8_t>(uncertainX | uncertainY);
}

template <bool kDistortion>
inline double ScalarFunction(double argument)
{
    return kDistortion ? std::tan(argument) : std::atan(argument);
}

void RadiiAndArguments(const double* __restrict columns, double y, double argumentScale, std::size_t count,
                       double* __restrict radius, double* __restrict argument)
{
    const double ySquared = y * y;
    for (std::size_t i = 0; i < count; ++i)
    {
        radius[i] = std::sqrt(columns[i] * columns[i] + ySquared);
        argument[i] = radius[i] * argumentScale;
    }
}

// Returns whether any pixel is uncertain.
template <bool kDistortion>
bool FinishBlock(const ZuFovRowLaw& law, const double* __restrict columns, double y, BlockValues& block,
                 std::size_t count, float* __restrict out)
{
    const ZuFovRowLaw local = law;
    const double* __restrict radius = block.radius;
    const double* __restrict value = block.value;
    std::uint8_t* __restrict uncertain = block.uncertain;
    std::uint8_t any = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        uncertain[i] = FinishPixel<kDistortion>(local, columns[i], y, radius[i], value[i], out + 2 * i);
        any |= uncertain[i];
    }
    return any != 0;
}

template <bool kDistortion>
void RedoUncertain(const ZuFovRowLaw& law, const double* columns, double y, const BlockValues& block,
                   std::size_t count, float* out)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        if (block.uncertain[i] != 0)
        {
            FinishPixel<kDistortion>(law, columns[i], y, block.radius[i],
                                     ScalarFunction<kDistortion>(block.argument[i]), out + 2 * i);
        }
    }
}

template <bool kDistortion>
void RunRowsHere(const ZuMapRows& rows, const ZuFovRowLaw& law, RowFunction function)
{
    std::vector<double> columns(rows.width);
    for (std::uint64_t x = 0; x < rows.width; ++x)
    {
        columns[x] = (static_cast<double>(x) * rows.du - law.inputOffsetX) / law.inputScaleX;
    }
    BlockValues block;
    for (std::uint64_t y = rows.firstRow; y < rows.endRow; ++y)
    {
        const double normalizedY = (static_cast<double>(y) * rows.dv - law.inputOffsetY) / law.inputScaleY;
        float* target = rows.out + 2 * rows.width * y;
        for (std::uint64_t first = 0; first < rows.width; first += kBlock)
        {
            const std::size_t count = std::min<std::uint64_t>(kBlock, rows.width - first);
            const double* blockColumns = columns.data() + first;
            float* blockTarget = target + 2 * first;
            RadiiAndArguments(blockColumns, normalizedY, law.argumentScale, count, block.radius,
                              block.argument);
            function(block.argument, block.value, count);
            if (FinishBlock<kDistortion>(law, blockColumns, normalizedY, block, count, blockTarget))
            {
                RedoUncertain<kDistortion>(law, blockColumns, normalizedY, block, count, blockTarget);
            }
        }
    }
}

} // namespace

void ZuFovDistortionRows(const ZuMapRows& rows, const ZuFovRowLaw& law)
{
    ZuRunVectorised([&] { RunRowsHere<true>(rows, law, ZuVectorTan); });
}

void ZuFovUndistortionRows(const ZuMapRows& rows, const ZuFovRowLaw& law)
{
    ZuRunVectorised([&] { RunRowsHere<false>(rows, law, ZuVectorAtan); });
}
