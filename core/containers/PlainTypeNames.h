#pragma once

#include "zu/utility/TypeInfo.h"

#include <cstdint>

// Identity names of the plain types and of pointers to them. The names are the fixed-width typedefs'
// standard names, written out, so that every library computes the same ids (int64_t is `long` here;
// `long long` deliberately has no name).
ZU_DEFINE_TYPE_NAME(bool, "bool");
ZU_DEFINE_TYPE_NAME(std::int8_t, "int8_t");
ZU_DEFINE_TYPE_NAME(std::uint8_t, "uint8_t");
ZU_DEFINE_TYPE_NAME(std::int16_t, "int16_t");
ZU_DEFINE_TYPE_NAME(std::uint16_t, "uint16_t");
ZU_DEFINE_TYPE_NAME(std::int32_t, "int32_t");
ZU_DEFINE_TYPE_NAME(std::uint32_t, "uint32_t");
ZU_DEFINE_TYPE_NAME(std::int64_t, "int64_t");
ZU_DEFINE_TYPE_NAME(std::uint64_t, "uint64_t");
ZU_DEFINE_TYPE_NAME(float, "float");
ZU_DEFINE_TYPE_NAME(double, "double");

ZU_DEFINE_TYPE_NAME(bool*, "bool*");
ZU_DEFINE_TYPE_NAME(std::int8_t*, "int8_t*");
ZU_DEFINE_TYPE_NAME(std::uint8_t*, "uint8_t*");
ZU_DEFINE_TYPE_NAME(std::int16_t*, "int16_t*");
ZU_DEFINE_TYPE_NAME(std::uint16_t*, "uint16_t*");
ZU_DEFINE_TYPE_NAME(std::int32_t*, "int32_t*");
ZU_DEFINE_TYPE_NAME(std::uint32_t*, "uint32_t*");
ZU_DEFINE_TYPE_NAME(std::int64_t*, "int64_t*");
ZU_DEFINE_TYPE_NAME(std::uint64_t*, "uint64_t*");
ZU_DEFINE_TYPE_NAME(float*, "float*");
ZU_DEFINE_TYPE_NAME(double*, "double*");
