// The output writers are not part of the library yet. Until they are, a take export says once per media
// source that nothing is written, instead of pretending that files were made.
#include "export/ExportMediaSourceTracks.h"

#include "log/Log.h"

#include <fmt/format.h>

namespace zu::dlvo::exporter
{
__attribute__((weak)) void ExportMediaSourceTracks(const take::Take& /*take*/,
                                                   const take::MediaSource& source,
                                                   query::DirectoryNode& /*root*/,
                                                   const OutputConfig& /*output*/,
                                                   const containers::ICompoundObject* /*preferences*/,
                                                   PointCloudFormats /*formats*/, take::Context* /*context*/)
{
    log::Log(log::Level::Warning, "ExportMediaSourceTracks",
             fmt::format("No output writer is built yet: nothing is written for MediaSource {} \"{}\"",
                         source.GetType(), source.GetName()));
}
} // namespace zu::dlvo::exporter
