#pragma once

#include "api/ExportDriver.h"
#include "take/Context.h"
#include "take/Take.h"
#include "zu/containers/ICompoundObject.h"

#include <memory>

namespace zu::dlvo
{
// The export's own copy of the caller's context; null for a null context or one of another class.
std::shared_ptr<take::Context> CopyExportContext(const take::IContext* context);

// Exports every media source of the take, once both roots have been checked: builds the output naming from
// the preferences and runs the driver per media source. Reports kNoOutputContext ("Export") when the
// naming cannot be made; the driver reports its own failures.
void ExportMediaSources(const take::Take& take, const containers::ICompoundObject* preferences,
                        take::Context* context, exporter::ExportDriver& driver);
} // namespace zu::dlvo
