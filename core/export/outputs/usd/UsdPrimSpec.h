#pragma once

#include "export/outputs/usd/UsdAttribute.h"

#include <string>
#include <string_view>
#include <vector>

namespace zu::dlvo::exporter::usd
{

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

} // namespace zu::dlvo::exporter::usd
