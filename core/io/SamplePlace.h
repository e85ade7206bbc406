#pragma once

#include <cstdint>

namespace zu::io
{

// Where a walk of a recording file found a sample: its byte offset and its number in file order, counted
// from 1. Records of lost samples name both.
struct SamplePlace
{
    int64_t offset = 0;
    uint64_t number = 0;
};

} // namespace zu::io
