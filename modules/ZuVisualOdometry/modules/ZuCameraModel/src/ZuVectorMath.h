#pragma once

#include <cstddef>

// The tangent and arc tangent of many doubles at once, through the C library's vector math functions
// (glibc's libmvec): four lanes with AVX2 where the processor has it, else two with SSE2. They are not
// promised to round as the scalar functions do; the map loops that use them are checked pixel for pixel
// against the scalar law.
void ZuVectorTan(const double* in, double* out, std::size_t count);
void ZuVectorAtan(const double* in, double* out, std::size_t count);

// While one lives, the two-lane functions run whatever the processor, on every thread (for the tests of
// both paths; not for use while maps are being computed).
class ZuScopedTwoLaneVectorMath
{
public:
    ZuScopedTwoLaneVectorMath();
    ~ZuScopedTwoLaneVectorMath();
    ZuScopedTwoLaneVectorMath(const ZuScopedTwoLaneVectorMath&) = delete;
    ZuScopedTwoLaneVectorMath& operator=(const ZuScopedTwoLaneVectorMath&) = delete;

private:
    bool previous_;
};

// While one lives, every value of the two functions is moved by the given relative amount, up and down in
// turn, on every thread (for the tests of what the map loops do with the functions' error; not for use
// while maps are being computed).
class ZuScopedVectorMathError
{
public:
    explicit ZuScopedVectorMathError(double relative);
    ~ZuScopedVectorMathError();
    ZuScopedVectorMathError(const ZuScopedVectorMathError&) = delete;
    ZuScopedVectorMathError& operator=(const ZuScopedVectorMathError&) = delete;

private:
    double previous_;
};
