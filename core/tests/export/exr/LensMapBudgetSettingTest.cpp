// The lens maps' budget setting ("ZU_DELVO_LENS_MAP_MEMORY_MIB"): a whole number of mebibytes above 0 and
// nothing else; anything else is named in one warning and the default (half the usable memory) used.
#include "export/outputs/exr/LensMapBudgetSetting.h"
#include "zu/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zu::dlvo::exporter::exr
{
namespace
{

constexpr uint64_t kMiB = uint64_t{1} << 20;

struct SettingCase
{
    std::string text;
    std::optional<uint64_t> bytes;
};

TEST(LensMapBudgetSetting, OnlyAWholePositiveNumberOfMebibytesIsTaken)
{
    const SettingCase cases[] = {
        {"1", kMiB},
        {"4096", 4096 * kMiB},
        {"007", 7 * kMiB},
        // The most whose bytes fit 64 bits, and one more.
        {"17592186044415", 17592186044415 * kMiB},
        {"17592186044416", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"1e3", std::nullopt},
        {"2G", std::nullopt},
        {"abc", std::nullopt},
        {"0", std::nullopt},
        {"000", std::nullopt},
        {"-5", std::nullopt},
        {"+5", std::nullopt},
        {"0x400", std::nullopt},
        {"1.5", std::nullopt},
        {"", std::nullopt},
        {" 12", std::nullopt},
        {"12 ", std::nullopt},
        {"12\n", std::nullopt},
    };
    for (const SettingCase& c : cases)
    {
        EXPECT_EQ(ParseLensMapBudget(c.text), c.bytes) << '"' << c.text << '"';
    }
}

TEST(LensMapBudgetSetting, ARefusedValueIsNamedOnceWithTheDefaultUsedInstead)
{
    const uint64_t usable = 8000 * kMiB + 5;
    struct Case
    {
        std::optional<std::string> setting;
        uint64_t budget;
        std::vector<std::string> lines;
    };
    const std::string refusal =
        ", not a whole number of mebibytes from 1 to 17592186044415: the lens maps use "
        "the default budget, 4000 MiB (half the memory this process can use)";
    const Case cases[] = {
        {std::nullopt, usable / 2, {}},
        {"512", 512 * kMiB, {}},
        {"2G",
         usable / 2,
         {"WARNING : DistortionMapEXRView : ZU_DELVO_LENS_MAP_MEMORY_MIB is \"2G\"" + refusal}},
        {"", usable / 2, {"WARNING : DistortionMapEXRView : ZU_DELVO_LENS_MAP_MEMORY_MIB is \"\"" + refusal}},
        // What the value holds stays on the warning's one line.
        {"1\n\"x\\",
         usable / 2,
         {"WARNING : DistortionMapEXRView : ZU_DELVO_LENS_MAP_MEMORY_MIB is \"1\\x0A\\x22x\\x5C\"" +
          refusal}},
    };
    for (const Case& c : cases)
    {
        const zu::testing::LogCapture log;
        EXPECT_EQ(ChooseLensMapBudget(c.setting, usable), c.budget) << c.setting.value_or("(not set)");
        EXPECT_EQ(log.Lines(), c.lines) << c.setting.value_or("(not set)");
    }
}

} // namespace
} // namespace zu::dlvo::exporter::exr
