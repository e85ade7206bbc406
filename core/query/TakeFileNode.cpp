/*
 * Gives a take-file node its single child, a take handle for the file's path, but only when the
 * path names an existing regular file.
 */
#include "query/TakeFileNode.h"

#include "query/NodeEnumerators.h"
#include "query/TakeHandle.h"

#include <system_error>

namespace zu::dlvo::query
{

NodeEnumeratorPtr TakeFileNode::DoGetChildren(const INode& prototype) const
{
    const auto& path = value_.path();
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // Checked before the error code, so a missing path yields no child rather than an exception.
    if (status.type() == std::filesystem::file_type::not_found)
    {
        return nullptr;
    }
    if (error)
    {
        throw std::filesystem::filesystem_error("directory_entry::status", path, error);
    }
    if (status.type() != std::filesystem::file_type::regular)
    {
        return nullptr;
    }
    return std::make_shared<FakeEnumerator<TakeHandle>>(prototype, TakeHandle(path.string()));
}

} // namespace zu::dlvo::query
