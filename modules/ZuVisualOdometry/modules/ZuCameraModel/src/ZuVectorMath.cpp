#include "ZuVectorMath.h"

#include <immintrin.h>

#include <atomic>
#include <cstring>

// The vector variants of the C library (x86-64 vector function ABI: "b" SSE2 two lanes, "d" AVX2 four
// lanes, one vector argument). The four-lane ones are called from code compiled for AVX2 only.
extern "C"
{
    __m128d _ZGVbN2v_tan(__m128d);
    __m128d _ZGVbN2v_atan(__m128d);
}

// The four-lane functions take and give their vectors in AVX registers, so every function that touches one
// is compiled for AVX2 on its own (a target attribute, which GCC and clang both honour); the rest of the file
// stays portable and reaches them only after the run-time check. GCC warns that such a signature changes the
// ABI for callers without AVX; there are none.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
#endif
extern "C"
{
    __m256d _ZGVdN4v_tan(__m256d);
    __m256d _ZGVdN4v_atan(__m256d);
}

namespace
{

using FourLaneFunction = __m256d (*)(__m256d);

// A tail shorter than a vector goes through a padded copy, so every value takes the same path.
template <FourLaneFunction function>
[[gnu::target("avx2")]] void RunFourLanes(const double* in, double* out, std::size_t count)
{
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        _mm256_storeu_pd(out + i, function(_mm256_loadu_pd(in + i)));
    }
    if (i < count)
    {
        double lanes[4] = {0.0, 0.0, 0.0, 0.0};
        std::memcpy(lanes, in + i, (count - i) * sizeof(double));
        _mm256_storeu_pd(lanes, function(_mm256_loadu_pd(lanes)));
        std::memcpy(out + i, lanes, (count - i) * sizeof(double));
    }
}

[[gnu::target("avx2")]] void TanFourLanes(const double* in, double* out, std::size_t count)
{
    RunFourLanes<_ZGVdN4v_tan>(in, out, count);
}

[[gnu::target("avx2")]] void AtanFourLanes(const double* in, double* out, std::size_t count)
{
    RunFourLanes<_ZGVdN4v_atan>(in, out, count);
}

} // namespace
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace
{

template <class Function>
void RunTwoLanes(const Function& function, const double* in, double* out, std::size_t count)
{
    std::size_t i = 0;
    for (; i + 2 <= count; i += 2)
    {
        _mm_storeu_pd(out + i, function(_mm_loadu_pd(in + i)));
    }
    if (i < count)
    {
        double lanes[2] = {in[i], 0.0};
        _mm_storeu_pd(lanes, function(_mm_loadu_pd(lanes)));
        out[i] = lanes[0];
    }
}

std::atomic<bool> twoLanesOnly{false};
std::atomic<double> addedError{0.0};

bool UseFourLanes()
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2 && !twoLanesOnly.load(std::memory_order_relaxed);
}

void TanTwoLanes(const double* in, double* out, std::size_t count)
{
    RunTwoLanes([](__m128d x) { return _ZGVbN2v_tan(x); }, in, out, count);
}

void AtanTwoLanes(const double* in, double* out, std::size_t count)
{
    RunTwoLanes([](__m128d x) { return _ZGVbN2v_atan(x); }, in, out, count);
}

void AddError(double* values, std::size_t count)
{
    const double relative = addedError.load(std::memory_order_relaxed);
    if (relative == 0.0)
    {
        return;
    }
    for (std::size_t i = 0; i < count; ++i)
    {
        values[i] *= i % 2 == 0 ? 1.0 + relative : 1.0 - relative;
    }
}

} // namespace

void ZuVectorTan(const double* in, double* out, std::size_t count)
{
    if (UseFourLanes())
    {
        TanFourLanes(in, out, count);
    }
    else
    {
        TanTwoLanes(in, out, count);
    }
    AddError(out, count);
}

void ZuVectorAtan(const double* in, double* out, std::size_t count)
{
    if (UseFourLanes())
    {
        AtanFourLanes(in, out, count);
    }
    else
    {
        AtanTwoLanes(in, out, count);
    }
    AddError(out, count);
}

ZuScopedTwoLaneVectorMath::ZuScopedTwoLaneVectorMath() : previous_(twoLanesOnly.exchange(true)) {}

ZuScopedTwoLaneVectorMath::~ZuScopedTwoLaneVectorMath()
{
    twoLanesOnly.store(previous_);
}

ZuScopedVectorMathError::ZuScopedVectorMathError(double relative) : previous_(addedError.exchange(relative))
{
}

ZuScopedVectorMathError::~ZuScopedVectorMathError()
{
    addedError.store(previous_);
}
