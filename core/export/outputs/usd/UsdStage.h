#pragma once

#include "export/outputs/usd/UsdAttribute.h"

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zu::dlvo::exporter::usd
{

// The order in which the text format lists properties: letters compared without case (so "focusDistance"
// comes before "fStop"); names equal but for case are ordered by their bytes.
bool DictionaryLess(std::string_view left, std::string_view right);

// One prim definition ("def <typeName> "<name>"") directly under the layer's root, with its comment
// metadata and its attributes, kept in the order the text format lists them (dictionary order of names).
class PrimSpec
{
public:
    PrimSpec(std::string typeName, std::string name);

    const std::string& GetTypeName() const { return typeName_; }
    const std::string& GetName() const { return name_; }
    const std::string& GetComment() const { return comment_; }
    void SetComment(std::string comment) { comment_ = std::move(comment); }

    const std::vector<Attribute>& GetAttributes() const { return attributes_; }
    const Attribute* FindAttribute(std::string_view name) const;
    // The attribute of that name, created with the given type and variability when missing (an
    // existing attribute keeps its own).
    Attribute& GetOrCreateAttribute(std::string_view name, ValueType type, Variability variability);

private:
    std::string typeName_;
    std::string name_;
    std::string comment_;
    std::vector<Attribute> attributes_;
};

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
