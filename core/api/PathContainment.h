#pragma once

#include <string_view>

namespace zu::dlvo
{
// True when the path, lexically normalised, lies below the root, lexically normalised (the root itself
// does not count). An empty root stands for "wherever the path starts": the path then only must not
// begin by climbing up with "..". Links are not followed; nothing is read from the file system.
bool IsPathBelowRoot(std::string_view path, std::string_view root);

// As above, but the root itself counts as well.
bool IsPathAtOrBelowRoot(std::string_view path, std::string_view root);
} // namespace zu::dlvo
