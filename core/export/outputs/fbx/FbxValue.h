#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace zu::dlvo::exporter::fbx
{

// Raw bytes (type R).
struct FbxBytes
{
    std::vector<uint8_t> bytes;
};

// One property of a document node, by its stored type: C, Y, I, F, D, L, S, R and the arrays f, d, l, i.
using FbxValue =
    std::variant<bool, int16_t, int32_t, float, double, int64_t, std::string, FbxBytes, std::vector<float>,
                 std::vector<double>, std::vector<int64_t>, std::vector<int32_t>>;

// The type letter of a value.
char TypeCode(const FbxValue& value);

} // namespace zu::dlvo::exporter::fbx
