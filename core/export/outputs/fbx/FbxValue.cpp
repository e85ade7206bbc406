/*
 * Gives a value's one-letter stored type by the index of its variant alternative.
 */
#include "export/outputs/fbx/FbxValue.h"

namespace zu::dlvo::exporter::fbx
{

char TypeCode(const FbxValue& value)
{
    static constexpr char kCodes[] = {'C', 'Y', 'I', 'F', 'D', 'L', 'S', 'R', 'f', 'd', 'l', 'i'};
    // Ties the table to the variant's alternative count, so adding an alternative without a letter
    // fails to compile.
    static_assert(sizeof(kCodes) == std::variant_size_v<FbxValue>);
    return kCodes[value.index()];
}

} // namespace zu::dlvo::exporter::fbx
