#pragma once

#include <filesystem>

namespace zu::usd
{

// A name for a temporary file beside `target` (same folder, so a rename replaces the target in one step)
// that no file has yet: "." + file name + "." + a random number + ".tmp".
std::filesystem::path MakeTemporarySibling(const std::filesystem::path& target);

} // namespace zu::usd
