#pragma once

#include "export/outputs/alembic/ArchiveTree.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace zu::dlvo::exporter::alembic
{

// Samples appended to a property's list in the archive's byte form (little-endian values; strings with
// their NUL).
void EncodeDoubles(SampleList& samples, std::span<const double> values);
void EncodeFloat(SampleList& samples, float value);
void EncodeBool(SampleList& samples, bool value);
void EncodeUInt8(SampleList& samples, uint8_t value);
void EncodeString(SampleList& samples, std::string_view text);
// An array sample of `values`, one value per element.
void EncodeUInt32Array(SampleList& samples, std::span<const uint32_t> values);
// An array sample without elements.
void EncodeEmptyArray(SampleList& samples);

} // namespace zu::dlvo::exporter::alembic
