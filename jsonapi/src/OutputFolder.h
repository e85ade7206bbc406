#pragma once

#include <filesystem>
#include <string_view>

namespace zu::api
{
// The folder text as an absolute path: the longest existing leading part resolved, the rest normalised
// lexically; empty when the file system refuses.
std::filesystem::path AbsoluteOutputFolder(std::string_view folder);
} // namespace zu::api
