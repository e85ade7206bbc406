/*
 * Lists a folder node's entries lazily: the enumerator walks a directory iterator and hands each
 * entry, wrapped in std::any, to the prototype to become a child node.
 */
#include "query/DirectoryNode.h"

#include "query/NodeEnumerators.h"

#include <system_error>

namespace zu::dlvo::query
{
namespace
{

struct DirectoryEntryOf
{
    std::any operator()(const std::filesystem::directory_iterator& position) const { return *position; }
};

using DirectoryEnumerator = ConcreteEnumerator<std::filesystem::directory_iterator, DirectoryEntryOf>;

} // namespace

NodeEnumeratorPtr DirectoryNode::DoGetChildren(const INode& prototype) const
{
    try
    {
        const auto& path = value_.path();
        std::error_code error;
        // The error-code overload does not throw, so a missing or unreadable path just yields
        // null.
        if (path.empty() || !std::filesystem::is_directory(path, error) || error)
        {
            return nullptr;
        }
        // This constructor throws filesystem_error when the folder cannot be opened; the handler
        // below turns that into null.
        std::filesystem::directory_iterator listing(path);
        return std::make_shared<DirectoryEnumerator>(prototype, listing,
                                                     std::filesystem::directory_iterator());
    }
    catch (const std::filesystem::filesystem_error&)
    {
        return nullptr;
    }
}

} // namespace zu::dlvo::query
