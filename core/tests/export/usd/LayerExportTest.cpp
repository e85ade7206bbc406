/*
 * Checks ExportLayerToString and ExportLayer. ExportLayer picks a writer from the registry by the
 * target's extension and creates missing parent folders. It replaces an existing file only after a
 * complete write. When the writer fails or throws, it leaves neither a partial file nor any extra
 * file. BrokenFormat is a FileFormat that writes a header and then fails in one of those two ways.
 */
#include "export/outputs/usd/LayerExport.h"
#include "UsdTestSupport.h"
#include "export/outputs/usd/UsdStage.h"
#include "zu/testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zu::dlvo::exporter::usd
{
namespace
{

using zu::testing::ReadWholeFile;
using zu::testing::TemporaryFolder;

// Writes part of the layer, then fails or throws: a half-written file must never appear.
class BrokenFormat final : public FileFormat
{
public:
    explicit BrokenFormat(bool throws) : throws_(throws) {}
    std::string_view GetFormatId() const override { return "broken"; }
    // The partial header is written first, so any bytes that reach the target would show up in the
    // checks.
    bool WriteToStream(const Layer&, std::ostream& out) const override
    {
        out << "#usda 1.0\n(\n";
        if (throws_)
        {
            throw std::runtime_error("disk full");
        }
        return false;
    }

private:
    bool throws_;
};

// Returns a copy of the root layer, so it remains usable after the local stage is destroyed.
Layer SmallLayer()
{
    Stage stage;
    stage.GetRootLayer().documentation = "small";
    stage.SetUpAxis("Y");
    stage.DefinePrim("/Cam", "Camera");
    return stage.GetRootLayer();
}

// A failed export is reported at the caller's test, and the text written so far is still returned.
std::string TextOf(const Layer& layer)
{
    std::string text;
    EXPECT_TRUE(ExportLayerToString(layer, text));
    return text;
}

TEST(LayerExport, TextOfASmallLayer)
{
    // The parenthesised metadata block appears only when there is metadata. An empty layer is just
    // the header line and a blank line.
    EXPECT_EQ(TextOf(SmallLayer()), "#usda 1.0\n(\n    doc = \"small\"\n    upAxis = \"Y\"\n)\n\n"
                                    "def Camera \"Cam\"\n{\n}\n\n");
    EXPECT_EQ(TextOf(Layer{}), "#usda 1.0\n\n");
}

TEST(LayerExport, CreatesMissingParentFolders)
{
    TemporaryFolder folder("zu-usd-export");
    const auto target = folder / "a" / "b" / "c" / "stage.usda";
    ASSERT_TRUE(ExportLayer(SmallLayer(), target, testing::TextOnlyRegistry()));
    EXPECT_EQ(ReadWholeFile(target), TextOf(SmallLayer()));
    // Only the target is in the new folder, with no leftover file beside it.
    EXPECT_EQ(testing::FileNames(target.parent_path()), std::vector<std::string>{"stage.usda"});
    testing::KeepWrittenUsda(target);
}

TEST(LayerExport, ReplacesAnExistingFileWhole)
{
    TemporaryFolder folder("zu-usd-export");
    // The uppercase ".USDA" still finds the usda writer. The 10000-byte file must be replaced
    // whole, with no tail left, and the name keeps its case.
    const auto target = folder.WriteFile("stage.USDA", std::string(10000, 'x'));
    ASSERT_TRUE(ExportLayer(SmallLayer(), target, testing::TextOnlyRegistry()));
    EXPECT_EQ(ReadWholeFile(target), TextOf(SmallLayer()));
    EXPECT_EQ(testing::FileNames(folder.Path()), std::vector<std::string>{"stage.USDA"});
}

TEST(LayerExport, FailingWriterLeavesNothingBehindAndKeepsTheOldFile)
{
    // Runs both failure modes: a writer that returns false and one that throws.
    for (const bool throws : {false, true})
    {
        TemporaryFolder folder("zu-usd-export");
        FileFormatRegistry registry;
        registry.Register({"usda"}, std::make_shared<BrokenFormat>(throws));
        const auto existing = folder.WriteFile("old.usda", "earlier content");

        EXPECT_FALSE(ExportLayer(SmallLayer(), existing, registry));
        // A failed write to a new path must not create that file.
        EXPECT_FALSE(ExportLayer(SmallLayer(), folder / "new.usda", registry));
        EXPECT_EQ(ReadWholeFile(existing), "earlier content");
        EXPECT_EQ(testing::FileNames(folder.Path()), std::vector<std::string>{"old.usda"}) << throws;
    }
}

TEST(LayerExport, RefusesWithoutAFormatOrAFolder)
{
    TemporaryFolder folder("zu-usd-export");
    const auto blocker = folder.WriteFile("file", "not a folder");
    // Three refusals: usdc has no writer here, "stage" has no extension, and the parent "file" is
    // a regular file, not a folder. None of them may add anything to the folder.
    EXPECT_FALSE(ExportLayer(SmallLayer(), folder / "stage.usdc", testing::TextOnlyRegistry()));
    EXPECT_FALSE(ExportLayer(SmallLayer(), folder / "stage", testing::TextOnlyRegistry()));
    EXPECT_FALSE(ExportLayer(SmallLayer(), folder / "file" / "stage.usda", testing::TextOnlyRegistry()));
    EXPECT_EQ(testing::FileNames(folder.Path()), std::vector<std::string>{"file"});
}

} // namespace
} // namespace zu::dlvo::exporter::usd
