/*
 * Turns the lens-map budget setting into a byte count. ParseLensMapBudget accepts only a string of
 * decimal digits naming 1 to kMostMebibytes mebibytes and scales it by one mebibyte.
 * ChooseLensMapBudget uses that value when it parses, and otherwise falls back to half the usable
 * bytes. When a setting was given but refused, it logs one warning with the setting quoted and
 * escaped.
 */
#include "export/outputs/exr/LensMapBudgetSetting.h"

#include "log/Log.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace zu::dlvo::exporter::exr
{
namespace
{

constexpr uint64_t kBudgetUnit = uint64_t{1} << 20;
// The largest mebibyte count whose byte count still fits 64 bits, so no accepted value can
// overflow when multiplied by kBudgetUnit.
constexpr uint64_t kMostMebibytes = UINT64_MAX / kBudgetUnit;

// The setting as the log line shows it: in quotes, control characters, quotes and backslashes as \xHH, so
// that whatever it holds stays on one line.
std::string QuotedSetting(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '"' || c == '\\')
        {
            char escaped[5];
            // Five bytes hold the backslash, "x", two hex digits and the terminator; a tab (0x09),
            // for example, becomes \x09.
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(byte));
            quoted += escaped;
        }
        else
        {
            quoted += c;
        }
    }
    return quoted + "\"";
}

void WarnRefused(const std::string& setting, uint64_t budget)
{
    log::Log(log::Level::Warning, "DistortionMapEXRView",
             std::string(kLensMapBudgetVariable) + " is " + QuotedSetting(setting) +
                 ", not a whole number of mebibytes from 1 to " + std::to_string(kMostMebibytes) +
                 ": the lens maps use the default budget, " + std::to_string(budget / kBudgetUnit) +
                 " MiB (half the memory this process can use)");
}

} // namespace

std::optional<uint64_t> ParseLensMapBudget(std::string_view text)
{
    // from_chars alone would take "+5" (no), " 12" (no) and "2G" (as 2): only digits, all of them.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    {
        return std::nullopt;
    }
    uint64_t mebibytes = 0;
    // from_chars reports an error for digit strings too long for uint64_t, so oversized numbers
    // are refused here, as are 0 and counts above kMostMebibytes.
    if (std::from_chars(text.data(), text.data() + text.size(), mebibytes).ec != std::errc() ||
        mebibytes == 0 || mebibytes > kMostMebibytes)
    {
        return std::nullopt;
    }
    return mebibytes * kBudgetUnit;
}

uint64_t ChooseLensMapBudget(const std::optional<std::string>& setting, uint64_t usableBytes)
{
    if (setting)
    {
        if (const std::optional<uint64_t> bytes = ParseLensMapBudget(*setting))
        {
            return *bytes;
        }
    }
    // Integer halving rounds down for an odd byte count; 8 GiB usable gives a 4 GiB budget.
    const uint64_t budget = usableBytes / 2;
    // Only a setting that was present and refused is warned about; an unset variable takes the
    // default quietly.
    if (setting)
    {
        WarnRefused(*setting, budget);
    }
    return budget;
}

} // namespace zu::dlvo::exporter::exr
