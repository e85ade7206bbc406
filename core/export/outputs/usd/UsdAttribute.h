#pragma once

#include "export/outputs/usd/UsdTimeSamples.h"
#include "export/outputs/usd/UsdValue.h"

#include <optional>
#include <string>

namespace zu::dlvo::exporter::usd
{

// Whether an attribute may change over time ("uniform" attributes hold one value for all time).
enum class Variability
{
    Varying,
    Uniform,
};

// One attribute of a prim: its declared type, its variability, an optional default value and its time
// samples in ascending time. Every value held has the declared type.
struct Attribute
{
    std::string name;
    ValueType type = ValueType::Float;
    Variability variability = Variability::Varying;
    std::optional<Value> defaultValue;
    TimeSamples timeSamples;
};

} // namespace zu::dlvo::exporter::usd
