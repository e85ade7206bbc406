#pragma once

#include "api/OutputConfig.h"
#include "api/PointCloudFormats.h"
#include "take/Context.h"
#include "take/MediaSource.h"
#include "take/Take.h"
#include "zu/containers/ICompoundObject.h"

namespace zu::dlvo::query
{
class DirectoryNode;
}

namespace zu::dlvo::exporter
{
// What a take export hands each media source to. The core object is given one when it is made: the
// library's CreateDelvoAPI gives it the export pipeline (exporter::PipelineExportDriver, in the layer
// above), tests give it one that records what it is handed. So the API calls down to the pipeline
// without including it.
class ExportDriver
{
public:
    virtual ~ExportDriver() = default;

    // Exports every track of one media source of the take below the output naming. Failures are reported
    // as error records to the calling thread's reporter; nothing is returned. The context is the
    // export's own copy of the caller's context, or null.
    virtual void ExportMediaSourceTracks(const take::Take& take, const take::MediaSource& source,
                                         query::DirectoryNode& root, const OutputConfig& output,
                                         const containers::ICompoundObject* preferences,
                                         PointCloudFormats formats, take::Context* context) = 0;
};
} // namespace zu::dlvo::exporter
