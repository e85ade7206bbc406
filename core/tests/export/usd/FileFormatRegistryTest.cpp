/*
 * Checks the lookup from file extension to writer. The default shared registry finds usda and usd
 * ignoring case and one leading dot, and nothing else. A registry built from TextOnlyRegistry lets
 * Register replace or add extensions and Remove drop them, with GetExtensions showing the result
 * in order. It also checks that the default registry is a single shared instance and has no usdc
 * writer.
 */
#include "UsdTestSupport.h"
#include "export/StageFormatRegistry.h"
#include "export/outputs/usd/LayerExport.h"
#include "export/outputs/usd/UsdaText.h"

#include <gtest/gtest.h>

namespace zu::dlvo::exporter::usd
{
namespace
{

struct LookupCase
{
    const char* extension;
    const char* formatId; // null: not found
};

class DefaultRegistryLookupTest : public ::testing::TestWithParam<LookupCase>
{
};

TEST_P(DefaultRegistryLookupTest, IgnoresCaseAndTheDot)
{
    const auto format = dlvo::exporter::GetStageFormatRegistry()->FindByExtension(GetParam().extension);
    if (GetParam().formatId)
    {
        ASSERT_NE(format, nullptr);
        EXPECT_EQ(format->GetFormatId(), GetParam().formatId);
    }
    else
    {
        EXPECT_EQ(format, nullptr);
    }
}

// Matching is exact after one leading dot is stripped: "usdaa" and "..usda" find nothing. usdc
// finds nothing because there is no writer for it.
INSTANTIATE_TEST_SUITE_P(Extensions, DefaultRegistryLookupTest,
                         ::testing::Values(LookupCase{"usda", "usda"}, LookupCase{".usda", "usda"},
                                           LookupCase{"USDA", "usda"}, LookupCase{".UsDa", "usda"},
                                           LookupCase{"usd", "usd"}, LookupCase{".USD", "usd"},
                                           LookupCase{"usdc", nullptr}, LookupCase{".usdc", nullptr},
                                           LookupCase{"", nullptr}, LookupCase{".", nullptr},
                                           LookupCase{"usdaa", nullptr}, LookupCase{"..usda", nullptr}));

TEST(FileFormatRegistry, RegisterReplacesAndRemoveDrops)
{
    FileFormatRegistry registry = testing::TextOnlyRegistry();
    // The text-only registry lists usda before usd.
    EXPECT_EQ(registry.GetExtensions(), (std::vector<std::string>{"usda", "usd"}));

    const auto other = std::make_shared<UsdaFileFormat>("other");
    // ".ABC" and "Usd" are normalised to abc and usd. The existing usd entry is replaced by the
    // new format and moves behind abc, following the order of the list passed.
    registry.Register({".ABC", "Usd"}, other);
    EXPECT_EQ(registry.FindByExtension("abc"), other);
    EXPECT_EQ(registry.FindByExtension("usd"), other);
    EXPECT_EQ(registry.GetExtensions(), (std::vector<std::string>{"usda", "abc", "usd"}));

    // Remove normalises the extension the same way. An unknown extension changes nothing, so two
    // entries remain.
    registry.Remove(".Abc");
    EXPECT_EQ(registry.FindByExtension("abc"), nullptr);
    registry.Remove("nothing");
    EXPECT_EQ(registry.GetExtensions().size(), 2u);
}

TEST(FileFormatRegistry, DefaultIsSharedAndHasNoBinaryWriter)
{
    // Every call returns the same pointer. CreateStageFormatRegistry builds a separate registry,
    // which is checked for usda and the absence of usdc.
    EXPECT_EQ(dlvo::exporter::GetStageFormatRegistry(), dlvo::exporter::GetStageFormatRegistry());
    const auto extensions = dlvo::exporter::CreateStageFormatRegistry().GetExtensions();
    EXPECT_NE(std::find(extensions.begin(), extensions.end(), "usda"), extensions.end());
    EXPECT_EQ(std::find(extensions.begin(), extensions.end(), "usdc"), extensions.end());
}

} // namespace
} // namespace zu::dlvo::exporter::usd
