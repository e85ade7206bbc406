#pragma once

#include "ArchiveTree.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace zu::dlvo::alembic
{

// Samples in the archive's byte form (little-endian values; strings with their NUL).
PropertySample EncodeDoubles(std::span<const double> values);
PropertySample EncodeFloat(float value);
PropertySample EncodeBool(bool value);
PropertySample EncodeUInt8(uint8_t value);
PropertySample EncodeString(std::string_view text);
// An array sample of `values`, one value per element.
PropertySample EncodeUInt32Array(std::span<const uint32_t> values);
// An array sample without elements.
PropertySample EncodeEmptyArray();

} // namespace zu::dlvo::alembic
