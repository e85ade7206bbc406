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
// The export driver's entry, declared here so that the take export calls down to what the export pipeline
// implements. Exports every track of one media source of the take below the output naming. Failures are
// reported as error records to the calling thread's reporter; nothing is returned. The context is the
// export's own copy of the caller's context, or null.
//
// The definition (core/export/ExportMediaSourceTracks.cpp) is weak so that a test program can link a
// recording stand-in in its place and check what a take export hands to the driver.
void ExportMediaSourceTracks(const take::Take& take, const take::MediaSource& source,
                             query::DirectoryNode& root, const OutputConfig& output,
                             const containers::ICompoundObject* preferences, PointCloudFormats formats,
                             take::Context* context);
} // namespace zu::dlvo::exporter
