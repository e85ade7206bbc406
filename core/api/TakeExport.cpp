/*
 * Runs the export of one take's media sources from the preferences. The point-cloud choices are
 * packed into one format value, and both roots are read as normalised paths. The output naming is
 * built once from the take and the two format preferences. Each media source then goes to the
 * driver with the same recordings node, naming, formats and context.
 */
#include "api/TakeExport.h"

#include "api/OutputConfig.h"
#include "api/RootPaths.h"
#include "error/Error.h"
#include "error/Report.h"
#include "log/Log.h"
#include "preferences/GetPreference.h"
#include "preferences/PreferenceKeys.h"
#include "query/NodeKinds.h"
#include "take/Context.h"

namespace zu::dlvo
{
namespace
{
exporter::PointCloudFormats ReadPointCloudFormats(const containers::ICompoundObject* preferences)
{
    return exporter::MakePointCloudFormats(GetPreference<bool>(preferences, keys::kExportPTSPointCloud),
                                           GetPreference<bool>(preferences, keys::kExportFBXPointCloud));
}
} // namespace

std::shared_ptr<take::Context> CopyExportContext(const take::IContext* context)
{
    // Only the library's own Context class is copied; a foreign implementation gives null just as
    // a null pointer does.
    const auto* own = dynamic_cast<const take::Context*>(context);
    return own != nullptr ? std::make_shared<take::Context>(*own) : nullptr;
}

void ExportMediaSources(const take::Take& take, const containers::ICompoundObject* preferences,
                        take::Context* context, exporter::ExportDriver& driver)
{
    const std::string nameFormat = GetPreference<std::string>(preferences, keys::kTakeNameFormat);
    const std::string pathFormat = GetPreference<std::string>(preferences, keys::kOutputPathFormat);
    const exporter::PointCloudFormats formats = ReadPointCloudFormats(preferences);
    // Shared, so that the driver's queries can start from it.
    const auto recordings = std::make_shared<query::DirectoryNode>(
        std::filesystem::directory_entry(ReadRootPath(preferences, keys::kHarrowenRecordingsRootPath)));
    const std::optional<OutputConfig> output = OutputConfig::Create(
        take, ReadRootPath(preferences, keys::kDelvoOutputRootPath).string(), pathFormat, nameFormat);
    // Without output naming the take is reported once and no media source is exported.
    if (!output)
    {
        error::Report(error::Error(error::value::kNoOutputContext, error::ExportCategory,
                                   "failed to create a valid output context"));
        return;
    }
    // Each source logs its type before the driver runs for it.
    for (const take::MediaSource& source : take.GetMediaSources())
    {
        log::Log(log::Level::Info, "DelvoAPI",
                 std::string("Exporting data of MediaSource ") + source.GetType() + " ...");
        driver.ExportMediaSourceTracks(take, source, *recordings, *output, preferences, formats, context);
    }
}
} // namespace zu::dlvo
