#pragma once

#include "export/outputs/usd/UsdPrimSpec.h"

#include <deque>
#include <optional>
#include <string>

namespace zu::dlvo::exporter::usd
{

// The root layer of a stage: the layer fields and the prims. A field that was never set is not written.
struct Layer
{
    std::string documentation; // "doc"; empty means not set
    std::optional<std::string> upAxis;
    std::optional<double> framesPerSecond;
    std::optional<double> startTimeCode;
    std::optional<double> endTimeCode;
    std::deque<PrimSpec> rootPrims; // a deque keeps references to defined prims valid
};

} // namespace zu::dlvo::exporter::usd
