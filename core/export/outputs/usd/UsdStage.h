#pragma once

#include "export/outputs/usd/UsdLayer.h"

#include <string>
#include <string_view>

namespace zu::dlvo::exporter::usd
{

// An in-memory stage over one root layer; the pieces of USD's stage that a camera export uses.
class Stage
{
public:
    Layer& GetRootLayer() { return rootLayer_; }
    const Layer& GetRootLayer() const { return rootLayer_; }

    void SetUpAxis(std::string axis) { rootLayer_.upAxis = std::move(axis); }
    void SetFramesPerSecond(double fps) { rootLayer_.framesPerSecond = fps; }
    void SetStartTimeCode(double time) { rootLayer_.startTimeCode = time; }
    void SetEndTimeCode(double time) { rootLayer_.endTimeCode = time; }

    // Defines a root prim at "/<name>" of that type; an existing prim of that name is returned as it is.
    // Returns null for a path that is not one root prim name.
    PrimSpec* DefinePrim(std::string_view path, std::string_view typeName);

private:
    Layer rootLayer_;
};

} // namespace zu::dlvo::exporter::usd
