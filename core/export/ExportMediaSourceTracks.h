#pragma once

#include "api/ExportDriver.h"

namespace zu::dlvo::exporter
{
// The export pipeline's entry: exports every camera and point-cloud track of one media source of the take
// below the output naming, in the source's track order; other tracks are skipped. Failures are reported
// as error records to the calling thread's reporter. The context is the export's own copy of the caller's
// context, or null.
void ExportMediaSourceTracks(const take::Take& take, const take::MediaSource& source,
                             query::DirectoryNode& root, const OutputConfig& output,
                             const containers::ICompoundObject* preferences, PointCloudFormats formats,
                             take::Context* context);

// The export pipeline as the core object's driver: the one the library's CreateDelvoAPI hands it.
class PipelineExportDriver final : public ExportDriver
{
public:
    void ExportMediaSourceTracks(const take::Take& take, const take::MediaSource& source,
                                 query::DirectoryNode& root, const OutputConfig& output,
                                 const containers::ICompoundObject* preferences, PointCloudFormats formats,
                                 take::Context* context) override;
};
} // namespace zu::dlvo::exporter
