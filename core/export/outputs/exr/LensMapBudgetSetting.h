#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zu::dlvo::exporter::exr
{

// The environment variable that sets the lens maps' memory budget, in mebibytes.
inline constexpr const char* kLensMapBudgetVariable = "ZU_DELVO_LENS_MAP_MEMORY_MIB";

// A budget setting's bytes: a whole decimal number of mebibytes above 0, digits alone, whose bytes fit 64
// bits. Nothing for anything else: "1e3", "2G", "0x400", "-5", "+5", " 12", "0", "" and too large a number.
std::optional<uint64_t> ParseLensMapBudget(std::string_view text);

// The lens maps' budget: the setting's (nothing: the variable is not set), else half of the memory the
// process can use. A setting that is refused is named in one WARNING, with the budget used instead.
uint64_t ChooseLensMapBudget(const std::optional<std::string>& setting, uint64_t usableBytes);

} // namespace zu::dlvo::exporter::exr
